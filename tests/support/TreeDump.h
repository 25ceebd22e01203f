// A node tree written out with every property a reader or a copy sets, one line a node, for
// comparing two trees that should be the same.
#pragma once

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/LabelTTF.h"

namespace gftest {

// Gives one node's line without indent or newline, which dumpTree adds. The parts for labels,
// layers and user objects appear only when the node has them, so a difference in type shows up as
// well.
inline std::string dumpNode(const eng::Node& node) {
    // A longer text is cut at 511 characters, not written past the end. The description and the
    // timeline names are joined as strings and escape that limit; a label's font name does not.
    char line[512];
    // Both the node's own colour and the one shown after its parents' cascade are written, as
    // own/shown; opacity is done the same way.
    const eng::Color3B color = node.getColor(), shown = node.getDisplayedColor();
    // %g keeps six significant digits, so 100.0001 and 100 both print as 100 and tiny float
    // differences do not make two trees differ.
    std::snprintf(line, sizeof line,
                  " tag=%d z=%d pos=(%g,%g) anchor=(%g,%g) size=(%g,%g) scale=(%g,%g) rot=%g visible=%d opacity=%d/%d "
                  "color=%d,%d,%d/%d,%d,%d cascade=%d%d ignoreAnchor=%d clip=%d running=%d",
                  node.getTag(), node.getLocalZOrder(), node.getPosition().x, node.getPosition().y,
                  node.getAnchorPoint().x, node.getAnchorPoint().y, node.getContentSize().width,
                  node.getContentSize().height, node.getScaleX(), node.getScaleY(), node.getRotation(),
                  node.isVisible(), node.getOpacity(), node.getDisplayedOpacity(), color.r, color.g, color.b, shown.r,
                  shown.g, shown.b, node.isCascadeOpacityEnabled(), node.isCascadeColorEnabled(),
                  node.isIgnoreAnchorPointForPosition(), node.isClippingToBounds(), node.isRunning());
    std::string text = node.describe() + line;
    if (auto* label = dynamic_cast<const eng::LabelTTF*>(&node)) {
        std::snprintf(line, sizeof line, " font=%s/%g box=(%g,%g) align=%d,%d stroke=%d shadow=%d",
                      label->getFontName().c_str(), label->getFontSize(), label->getDimensions().width,
                      label->getDimensions().height, int(label->getHorizontalAlignment()),
                      int(label->getVerticalAlignment()), label->isStrokeEnabled(), label->isShadowEnabled());
        text += line;
    }
    if (auto* layer = dynamic_cast<const eng::Layer*>(&node)) {
        std::snprintf(line, sizeof line, " touch=%d/%d keypad=%d", layer->isTouchEnabled(), layer->getTouchPriority(),
                      layer->isKeypadEnabled());
        text += line;
    }
    // No address is printed, since it would differ between two equal trees. Any other user object
    // is noted only as present.
    if (auto* timelines = dynamic_cast<const eng::AnimationManager*>(node.getUserObject()))
        text += " timelines(playing \"" + timelines->getRunningTimelineName() + "\", autoplay \"" +
                timelines->getAutoplayTimelineName() + "\")";
    else if (node.getUserObject())
        text += " user object";
    return text;
}

inline std::string dumpTree(const eng::Node& root) {
    std::string out;
    // A lambda cannot name itself, so it is handed in as self; the stated void return type lets it
    // call itself inside its own body.
    auto visit = [&out](const eng::Node& node, int depth, auto& self) -> void {
        out.append(size_t(depth) * 2, ' ');
        out += dumpNode(node);
        out += '\n';
        // Children are written in list order, so the same children in another order give a
        // different dump.
        for (const eng::Node* child : node.getChildren()) self(*child, depth + 1, self);
    };
    visit(root, 0, visit);
    return out;
}

}  // namespace gftest
