// Node loaders: each makes the node of one kind and applies the attributes that kind knows.
// A loader for a game class derives from the loader of its root kind and only overrides
// createNode, returning a node of (a class derived from) the loader's NodeType: the attributes
// are applied by that kind's code without a further check (see Classes/frame/LayoutUtil.h).
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/Sprite.h"

namespace eng {

class LayoutReader;

// What an attribute is applied with: the size that percentages refer to and where it came from.
struct LayoutContext {
    Size parentSize;
    const std::string& file;
    size_t offset;
};

class NodeLoader : public Ref {
public:
    using NodeType = Node;  // what createNode makes; applyAttribute relies on it
    // The node of this kind, autoreleased.
    virtual Node* createNode(Node* parent, LayoutReader* reader);
    // Applies one attribute; false when this kind does not know it.
    virtual bool applyAttribute(Node* node, const LayoutAttribute& attribute, const LayoutContext& context);
};

class LayerLoader : public NodeLoader {
public:
    using NodeType = Layer;  // what createNode makes; applyAttribute relies on it
    Node* createNode(Node* parent, LayoutReader* reader) override;
    bool applyAttribute(Node* node, const LayoutAttribute& attribute, const LayoutContext& context) override;
};

class LayerColorLoader : public LayerLoader {
public:
    using NodeType = LayerColor;  // what createNode makes; applyAttribute relies on it
    Node* createNode(Node* parent, LayoutReader* reader) override;
};

class LayerGradientLoader : public LayerColorLoader {
public:
    using NodeType = LayerGradient;  // what createNode makes; applyAttribute relies on it
    Node* createNode(Node* parent, LayoutReader* reader) override;
    bool applyAttribute(Node* node, const LayoutAttribute& attribute, const LayoutContext& context) override;
};

class SpriteNodeLoader : public NodeLoader {
public:
    using NodeType = Sprite;  // what createNode makes; applyAttribute relies on it
    Node* createNode(Node* parent, LayoutReader* reader) override;
    bool applyAttribute(Node* node, const LayoutAttribute& attribute, const LayoutContext& context) override;
};

class NineSliceSpriteLoader : public NodeLoader {
public:
    using NodeType = NineSliceSprite;  // what createNode makes; applyAttribute relies on it
    Node* createNode(Node* parent, LayoutReader* reader) override;
    bool applyAttribute(Node* node, const LayoutAttribute& attribute, const LayoutContext& context) override;
};

class LabelBMFontLoader : public NodeLoader {
public:
    using NodeType = LabelBMFont;  // what createNode makes; applyAttribute relies on it
    Node* createNode(Node* parent, LayoutReader* reader) override;
    bool applyAttribute(Node* node, const LayoutAttribute& attribute, const LayoutContext& context) override;
};

class LabelTTFLoader : public NodeLoader {
public:
    using NodeType = LabelTTF;  // what createNode makes; applyAttribute relies on it
    Node* createNode(Node* parent, LayoutReader* reader) override;
    bool applyAttribute(Node* node, const LayoutAttribute& attribute, const LayoutContext& context) override;
};

class MenuLoader : public LayerLoader {
public:
    using NodeType = Menu;  // what createNode makes; applyAttribute relies on it
    Node* createNode(Node* parent, LayoutReader* reader) override;
    bool applyAttribute(Node* node, const LayoutAttribute& attribute, const LayoutContext& context) override;
};

class MenuItemImageLoader : public NodeLoader {
public:
    using NodeType = MenuItemImage;  // what createNode makes; applyAttribute relies on it
    Node* createNode(Node* parent, LayoutReader* reader) override;
    bool applyAttribute(Node* node, const LayoutAttribute& attribute, const LayoutContext& context) override;
};

class ControlButtonLoader : public LayerLoader {
public:
    using NodeType = ControlButton;  // what createNode makes; applyAttribute relies on it
    Node* createNode(Node* parent, LayoutReader* reader) override;
    bool applyAttribute(Node* node, const LayoutAttribute& attribute, const LayoutContext& context) override;
};

class EditBoxLoader : public ControlButtonLoader {
public:
    using NodeType = EditBox;  // what createNode makes; applyAttribute relies on it
    static constexpr float DEFAULT_WIDTH = 100, DEFAULT_HEIGHT = 30;
    Node* createNode(Node* parent, LayoutReader* reader) override;
    bool applyAttribute(Node* node, const LayoutAttribute& attribute, const LayoutContext& context) override;
};

class ParticleSystemLoader : public NodeLoader {
public:
    using NodeType = ParticleSystemQuad;  // what createNode makes; applyAttribute relies on it
    Node* createNode(Node* parent, LayoutReader* reader) override;
    bool applyAttribute(Node* node, const LayoutAttribute& attribute, const LayoutContext& context) override;
};

}  // namespace eng
