// The map's place-name label.
#include "world/effects/MapLabelNode.h"

#include "engine/widgets/LabelTTF.h"
#include "frame/layout/LayoutUtil.h"

// Builds a place-name label from its layout: create() reads and places the node, bindMember()
// works from this table to fill _label, and setText() writes to that label.
const layoutbind::Table<MapLabelNode> MapLabelNode::LAYOUT_BINDINGS = {
    .members = {GF_LAYOUT_MEMBER(MapLabelNode, _label)},
};
GF_REGISTER_LAYOUT_BINDINGS(MapLabelNode);

MapLabelNode* MapLabelNode::create(const eng::Vec2& position, float rotation, eng::Node* parent) {
    MapLabelNode* label = readLayout<MapLabelNode>();
    if (!label) return nullptr;
    label->setPosition(position);
    label->setRotation(rotation);
    if (parent) parent->addChild(label);
    return label;
}

void MapLabelNode::setText(const std::string& text, float fontSize) {
    // Without a bound label the call does nothing.
    if (!_label) return;
    _label->setString(text);
    _label->setFontSize(fontSize);
}

bool MapLabelNode::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}
