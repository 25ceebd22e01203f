// Drawer look-up by dynamic type, resolved once per type.
#include "engine/render/NodeDrawers.h"

namespace eng {

// Picks a drawer by a node's dynamic type: an exact entry wins, otherwise the first one added
// whose test matches. Answers are cached per type, with a shortcut for the last type asked. Adding
// an entry drops both, since they hold pointers into the vector, which may reallocate.
void NodeDrawerTable::addEntry(std::type_index type, std::function<bool(const Node&)> matches, Drawer draw) {
    _entries.push_back({type, std::move(matches), std::move(draw)});
    _resolved.clear();  // entries moved and a new kind may match what resolved before
    _lastType = nullptr;
}

const NodeDrawerTable::Drawer* NodeDrawerTable::find(const Node& node) const {
    const std::type_info& info = typeid(node);
    // Differing addresses only cost a look-up in resolve, which compares by type_index.
    if (&info == _lastType) return _lastDrawer;
    const Drawer* found = resolve(node);
    _lastType = &info;
    _lastDrawer = found;
    return found;
}

const NodeDrawerTable::Drawer* NodeDrawerTable::resolve(const Node& node) const {
    std::type_index type(typeid(node));
    auto it = _resolved.find(type);
    if (it != _resolved.end()) return it->second;
    const Drawer* found = nullptr;
    for (const Entry& e : _entries) {
        if (e.type == type) {
            found = &e.draw;
            break;
        }
    }
    if (!found) {
        for (const Entry& e : _entries) {
            if (e.matches(node)) {
                found = &e.draw;
                break;
            }
        }
    }
    // Null is stored too, so a type without a drawer is searched for once.
    _resolved.emplace(type, found);
    return found;
}

}  // namespace eng
