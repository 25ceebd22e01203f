// The registry of single-instance resets.
#include "frame/kit/SingleInstance.h"

#include <string>
#include <utility>
#include <vector>

namespace kit {
namespace {
struct InstanceReset {
    std::string name;
    std::function<void()> reset;
};
// A function-local static is built on first use. Registrations run from static initialisers in
// other source files, whose order across files is unspecified, so a namespace-level vector might
// not exist yet.
std::vector<InstanceReset>& resets() {
    static std::vector<InstanceReset> registry;
    return registry;
}
}  // namespace

bool registerInstanceReset(const char* name, std::function<void()> reset) {
    resets().push_back({name, std::move(reset)});
    return true;
}

void resetAllInstances() {
    auto& all = resets();
    for (auto it = all.rbegin(); it != all.rend(); ++it) it->reset();
}

}  // namespace kit
