// SceneRegistry: scene factories by scene name.
#include "frame/util/SceneRegistry.h"

#include <map>

#include "frame/kit/SingleInstance.h"

namespace {
std::map<ZelbarEnums::SceneName, SceneRegistry::Factory>& factories() {
    static std::map<ZelbarEnums::SceneName, SceneRegistry::Factory> table;
    return table;
}
}  // namespace

void SceneRegistry::setFactory(ZelbarEnums::SceneName name, Factory factory) {
    if (factory) factories()[name] = std::move(factory);
    else factories().erase(name);
}

bool SceneRegistry::hasFactory(ZelbarEnums::SceneName name) { return factories().count(name) != 0; }

eng::Scene* SceneRegistry::create(ZelbarEnums::SceneName name) {
    auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second();
}

void SceneRegistry::clear() { factories().clear(); }

namespace {
// The factories hold the screens' hub pointers: they go with the single instances.
const bool registryResetRegistered = kit::registerInstanceReset("SceneRegistry", [] { SceneRegistry::clear(); });
}  // namespace
