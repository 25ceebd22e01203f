// Keeping one read of a layout per file for the length of a scope and handing out copies.
#include "frame/layout/LayoutCopies.h"

#include "engine/layout/LayoutCopy.h"
#include "engine/scene/Node.h"
#include "frame/kit/SingleInstance.h"
#include "frame/layout/SpriteLoader.h"

GF_STATE_DEFINE(LayoutCopies, _openScopes, 0);
GF_STATE_DEFINE(LayoutCopies, _copying, true);
GF_STATE_DEFINE(LayoutCopies, _kept, );

LayoutCopies::Scope::Scope() { ++_openScopes; }

LayoutCopies::Scope::~Scope() {
    if (--_openScopes == 0) _kept.clear();
}

eng::Node* LayoutCopies::loadLayout(const std::string& fileName) {
    if (_openScopes == 0 || !_copying) return SpriteLoader::loadLayout(fileName);
    auto found = _kept.find(fileName);
    if (found == _kept.end()) {
        eng::Node* read = SpriteLoader::loadLayout(fileName);
        if (!read) return nullptr;
        eng::Node* copy = eng::copyLayoutTree(*read);
        // The read itself is kept untouched; the first ask already gets a copy.
        _kept[fileName].tree.reset(copy ? read : nullptr);
        return copy ? copy : read;
    }
    if (!found->second.tree) return SpriteLoader::loadLayout(fileName);
    if (eng::Node* copy = eng::copyLayoutTree(*found->second.tree)) return copy;
    found->second.tree.reset();
    return SpriteLoader::loadLayout(fileName);
}
