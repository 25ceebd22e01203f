// Small node helpers the puzzle scene's files share.
#pragma once

#include <string>

namespace eng {
class Node;
}

namespace screenparts {

// The first node of the tree (the root included) with the name, depth first; null when none.
eng::Node* findNamed(eng::Node* root, const std::string& name);

}  // namespace screenparts
