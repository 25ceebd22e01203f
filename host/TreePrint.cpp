// Prints the running scene's node tree to the game log.
#include "host/TreePrint.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

std::string runningSceneTree() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return "(no running scene)\n";
    std::string tree = scene->describeTree();
    if (tree.empty() || tree.back() != '\n') tree += '\n';
    return tree;
}

}  // namespace

void printRunningSceneTree() { eng::printOut("%s", runningSceneTree().c_str()); }
