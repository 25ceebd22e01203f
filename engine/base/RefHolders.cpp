// The list of Ref holders and the check a dying Ref runs against them.
#include "engine/base/RefHolders.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"

namespace eng::refholders {

namespace {

// Never destroyed: Refs may die during static destruction.
std::vector<RefHolder*>& holders() {
    static auto* list = new std::vector<RefHolder*>;
    return *list;
}

}  // namespace

void add(RefHolder* holder) { holders().push_back(holder); }

void remove(RefHolder* holder) {
    auto& list = holders();
    list.erase(std::remove(list.begin(), list.end(), holder), list.end());
}

void refDestroyed(const Ref* object) {
    for (RefHolder* holder : holders()) {
        if (LIFETIME_CHECKS && holder->holdsRef(object))
            log("Ref %p destroyed while the %s still holds it", static_cast<const void*>(object),
                holder->refHolderName());
        holder->refDestroyed(object);
    }
}

}  // namespace eng::refholders
