// Kept reads of the tile layouts and their copies.
#include "world/TileLayoutCopies.h"

#include <unordered_map>

#include "engine/layout/LayoutCopy.h"
#include "engine/scene/Node.h"
#include "frame/layout/SpriteLoader.h"

namespace TileLayoutCopies {

namespace {

struct Kept {
    // Null until the first successful load, and again once copying has failed.
    eng::Node* read = nullptr;  // retained
    // Turns false when the layout cannot be copied; later reads in the same scope then load the
    // file directly.
    bool copyable = true;
};

// Number of live Scope objects. Scopes may nest, and only the end of the outermost one releases
// the kept reads.
int scopes = 0;
bool copying = true;
std::unordered_map<std::string, Kept>& keptReads() {
    static std::unordered_map<std::string, Kept> kept;
    return kept;
}

}  // namespace

Scope::Scope() { ++scopes; }

Scope::~Scope() {
    if (--scopes > 0) return;
    for (auto& [name, kept] : keptReads())
        if (kept.read) kept.read->release();
    keptReads().clear();
}

void setCopying(bool on) { copying = on; }

eng::Node* read(const std::string& fileName) {
    if (scopes == 0 || !copying) return SpriteLoader::loadLayout(fileName);
    Kept& kept = keptReads()[fileName];
    if (!kept.copyable) return SpriteLoader::loadLayout(fileName);
    if (!kept.read) {
        kept.read = SpriteLoader::loadLayout(fileName);
        // The entry stays with a null read and is still copyable, so the next call tries the file
        // again.
        if (!kept.read) return nullptr;
        // This reference belongs to the kept entry and is matched by one release, either below or
        // in ~Scope.
        kept.read->retain();
    }
    if (eng::Node* copy = eng::copyLayoutTree(*kept.read)) return copy;
    // Nothing to gain from keeping it: every tile reads this one.
    kept.copyable = false;
    kept.read->release();
    kept.read = nullptr;
    return SpriteLoader::loadLayout(fileName);
}

}  // namespace TileLayoutCopies
