// Tile layouts read once per region build: while a scope lives, the first read of each layout
// is kept and every tile is given a copy of it, made without reading the file again.
#pragma once

#include <string>

namespace eng {
class Node;
}

namespace TileLayoutCopies {

// One lives while a region builds its tiles; the kept reads go when the last one ends.
struct Scope {
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

// The layout's tree (autoreleased), as SpriteLoader::loadLayout gives it: a copy of the kept
// read while a scope lives, a read otherwise, and a read for a layout a copy cannot carry (a
// node class without copies, a timeline with callbacks, ...). A failed read is not kept, so
// the next tile tries (and logs) again.
eng::Node* read(const std::string& fileName);

// On by default. Off, every read reads the file, scope or not (to compare the two).
void setCopying(bool on);

}  // namespace TileLayoutCopies
