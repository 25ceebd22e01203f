// The running scene's node tree printed as text, for "tree" script lines and --print-tree.
#pragma once

void printRunningSceneTree();
