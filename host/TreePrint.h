// The running scene's node tree as text, for "tree" script lines and --print-tree.
#pragma once

#include <string>

std::string runningSceneTree();
void printRunningSceneTree();
