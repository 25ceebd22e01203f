// The makers of the item kinds built so far, by type number. A kind joins this table when it
// is built; until then the factory gives no item of its type.
#include "game/items/ItemKinds.h"

const std::vector<ItemKind>& builtItemKinds() {
    static const std::vector<ItemKind> kinds = {};
    return kinds;
}
