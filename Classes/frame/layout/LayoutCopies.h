// Layouts read many times over while a screen is built (a board's every cell, a piece's every
// square): while a scope is open, each such file is read once and every ask gets a copy.
#pragma once

#include <string>
#include <unordered_map>

#include "frame/kit/RefHolder.h"

namespace eng {
class Node;
}

class LayoutCopies {
public:
    // Open while a screen builds; scopes nest, and the kept reads go with the outermost.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // The file's tree as SpriteLoader::loadLayout gives it. Inside a scope, a copy of the one
    // read kept unchanged (the first ask's too); a tree a copy cannot carry (see copyLayoutTree)
    // is read each time, and a failed read is not kept, so it is retried and logged as before.
    static eng::Node* loadLayout(const std::string& fileName);

    // Off: every ask reads, as outside a scope (what a copy must be the same as).
    static void setCopying(bool on) { _copying = on; }

private:
    struct Kept {
        kit::RefHolder<eng::Node> tree;  // null: read each time
    };
    static int _openScopes;
    static bool _copying;
    static std::unordered_map<std::string, Kept> _kept;
};
