// NodeDownstreamAnimation: interpolated node position.
#include "frame/util/NodeDownstreamAnimation.h"

#include "engine/scene/Node.h"

// Does not clamp t, so values outside 0 to 1 overshoot the segment.
void NodeDownstreamAnimation::updatePosition(float t) {
    if (_node) _node->setPosition(_start * (1 - t) + _end * t);
}
