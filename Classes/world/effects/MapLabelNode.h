// A place name written across the map (a region kind's labels): a node read from its layout
// with one system-font label.
#pragma once

#include <string>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Node.h"
#include "frame/layout/LayoutBindings.h"

namespace eng {
class LabelTTF;
}

class MapLabelNode : public eng::Node, public eng::MemberBinder {
public:
    // Reads the node, places and turns it (clockwise degrees) and adds it to parent; null when
    // the layout cannot be read.
    static MapLabelNode* create(const eng::Vec2& position, float rotation, eng::Node* parent);
    void setText(const std::string& text, float fontSize);
    eng::LabelTTF* getLabel() const { return _label; }

    static const layoutbind::Table<MapLabelNode> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;

private:
    eng::LabelTTF* _label = nullptr;  // owned by the tree
};
