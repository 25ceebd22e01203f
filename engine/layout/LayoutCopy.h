// Copies of a tree the layout reader built, for a layout shown many times over (the fog on
// every cell of a map): the same nodes in the same order with the same properties, and the
// same timelines on the copy's root, made without reading the layout again.
#pragma once

namespace eng {

class Node;

// An autoreleased copy, or null when the tree holds what a copy cannot carry: a node class
// without copyAlone, a user object other than the root's timelines, timelines with callback
// keys (they were bound to the first read's owner) or one that plays by itself.
Node* copyLayoutTree(const Node& root);

}  // namespace eng
