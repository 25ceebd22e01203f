// The registry of layout-binding names read by the asset test.
#include "frame/layout/LayoutBindings.h"

#include <utility>

namespace layoutbind {

namespace {
std::vector<Names>& names() {
    static std::vector<Names> all;
    return all;
}
}  // namespace

const std::vector<Names>& registry() { return names(); }

bool registerNames(Names entry) {
    names().push_back(std::move(entry));
    return true;
}

}  // namespace layoutbind
