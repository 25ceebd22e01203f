// The engine's node loaders: creation of each kind and the attributes it understands.
#include "engine/layout/NodeLoader.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace eng {

namespace {

// Turns parsed layout attributes into setter calls on nodes. Each loader first makes its node with
// createNode, then gets the attributes one at a time in applyAttribute, which handles the ids of
// its own kind and passes the others to its base loader, ending at NodeLoader, which answers false
// for an id it does not know. The loaders have no fields, so what must survive between two
// attributes is read back from the node. The small helpers here convert an attribute's numbers,
// and the createNode methods ignore both the parent and the reader.
Color3B color3(const LayoutAttribute& a) {
    return Color3B{static_cast<uint8_t>(a.number[0]), static_cast<uint8_t>(a.number[1]),
                   static_cast<uint8_t>(a.number[2])};
}
// Clamps before converting, then drops the fraction: 300 gives 255, -5 gives 0 and 127.9 gives
// 127.
uint8_t byte(const LayoutAttribute& a) { return static_cast<uint8_t>(std::clamp(a.number[0], 0.0f, 255.0f)); }
bool flag(const LayoutAttribute& a) { return a.number[0] != 0; }
// A percentage is taken of whole, other values pass unchanged: 50 percent of 320 is 160, while a
// plain 50 stays 50.
float length(const LayoutAttribute& a, float whole) { return a.percent ? a.number[0] / 100 * whole : a.number[0]; }

// The size of a button title whose file gives a font or a title but no size.
constexpr float TITLE_FONT_SIZE = 12;

// An unchecked downcast. It is valid only when the node really is a T, which is why a loader's
// createNode, overridden ones included, must return its NodeType or a class derived from it.
template <class T>
T* as(Node* node) {
    return static_cast<T*>(node);
}

}  // namespace

// --- plain node ---

Node* NodeLoader::createNode(Node* parent, LayoutReader* reader) { return Node::create(); }

// The last stop for the attributes that derived loaders pass on. True means the id was recognised
// and its setter called; false tells the caller that no loader in the chain knows it.
bool NodeLoader::applyAttribute(Node* node, const LayoutAttribute& a, const LayoutContext& context) {
    const Size& parent = context.parentSize;
    switch (a.id) {
        case LayoutAttr::Width:
            // Width and height arrive as separate attributes, so each keeps the other dimension as
            // the node has it now. With a size of 0 by 40 and a parent 200 wide, a width of 50
            // percent gives 100 by 40.
            node->setContentSize(Size(length(a, parent.width), node->getContentSize().height));
            return true;
        case LayoutAttr::Height:
            node->setContentSize(Size(node->getContentSize().width, length(a, parent.height)));
            return true;
        // Percentages are relative to the parent's size on the same axis: x at 25 percent in a
        // parent 480 wide is 120. The parent's size must therefore be settled before its
        // children's attributes are applied.
        case LayoutAttr::X: node->setPositionX(length(a, parent.width)); return true;
        case LayoutAttr::Y: node->setPositionY(length(a, parent.height)); return true;
        // As with the size, one component is replaced and the other read back, so the two anchor
        // attributes can come in either order.
        case LayoutAttr::AnchorX: node->setAnchorPoint(Vec2(a.number[0], node->getAnchorPoint().y)); return true;
        case LayoutAttr::AnchorY: node->setAnchorPoint(Vec2(node->getAnchorPoint().x, a.number[0])); return true;
        case LayoutAttr::ScaleX: node->setScaleX(a.number[0]); return true;
        case LayoutAttr::ScaleY: node->setScaleY(a.number[0]); return true;
        case LayoutAttr::Scale: node->setScale(a.number[0]); return true;
        case LayoutAttr::Rotation: node->setRotation(a.number[0]); return true;
        // The number is a float, and the cast drops its fraction towards zero: 2.9 becomes 2 and
        // -2.9 becomes -2.
        case LayoutAttr::Z: node->setLocalZOrder(static_cast<int>(a.number[0])); return true;
        case LayoutAttr::Tag: node->setTag(static_cast<int>(a.number[0])); return true;
        case LayoutAttr::Visible: node->setVisible(flag(a)); return true;
        case LayoutAttr::Opacity: node->setOpacity(byte(a)); return true;
        case LayoutAttr::Color: node->setColor(color3(a)); return true;
        case LayoutAttr::CascadeOpacity: node->setCascadeOpacityEnabled(flag(a)); return true;
        case LayoutAttr::CascadeColor: node->setCascadeColorEnabled(flag(a)); return true;
        case LayoutAttr::IgnoreAnchor: node->setIgnoreAnchorPointForPosition(flag(a)); return true;
        default: return false;
    }
}

// --- layers ---

Node* LayerLoader::createNode(Node* parent, LayoutReader* reader) { return Layer::create(); }

// Adds the input switches to the plain node's attributes. Menus and buttons also reach this code
// through their own fallbacks.
bool LayerLoader::applyAttribute(Node* node, const LayoutAttribute& a, const LayoutContext& context) {
    Layer* layer = as<Layer>(node);
    switch (a.id) {
        case LayoutAttr::TouchEnabled: layer->setTouchEnabled(flag(a)); return true;
        case LayoutAttr::TouchPriority: layer->setTouchPriority(static_cast<int>(a.number[0])); return true;
        case LayoutAttr::KeypadEnabled: layer->setKeypadEnabled(flag(a)); return true;
        default: return NodeLoader::applyAttribute(node, a, context);
    }
}

// There is no applyAttribute of its own for this kind: colour and opacity go through LayerLoader
// to the setters called in NodeLoader.
Node* LayerColorLoader::createNode(Node* parent, LayoutReader* reader) { return LayerColor::create(); }

// Both ends start as opaque black, so a file that sets only one colour gets a gradient between it
// and black.
Node* LayerGradientLoader::createNode(Node* parent, LayoutReader* reader) {
    return LayerGradient::create(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
}

// color3 carries no alpha, so each end has a separate opacity attribute. Unlike the colours, the
// opacities are clamped to 0..255. The fallback names LayerColorLoader, which inherits its
// handling from LayerLoader.
bool LayerGradientLoader::applyAttribute(Node* node, const LayoutAttribute& a, const LayoutContext& context) {
    LayerGradient* layer = as<LayerGradient>(node);
    switch (a.id) {
        case LayoutAttr::StartColor: layer->setStartColor(color3(a)); return true;
        case LayoutAttr::EndColor: layer->setEndColor(color3(a)); return true;
        case LayoutAttr::StartOpacity: layer->setStartOpacity(byte(a)); return true;
        case LayoutAttr::EndOpacity: layer->setEndOpacity(byte(a)); return true;
        case LayoutAttr::Vector: layer->setVector(Vec2(a.number[0], a.number[1])); return true;
        default: return LayerColorLoader::applyAttribute(node, a, context);
    }
}

// --- sprites ---

Node* SpriteNodeLoader::createNode(Node* parent, LayoutReader* reader) { return Sprite::create(); }

// File and TextureRect are applied as they come, each with its own setter call; nothing is held
// back until the other has been seen.
bool SpriteNodeLoader::applyAttribute(Node* node, const LayoutAttribute& a, const LayoutContext& context) {
    Sprite* sprite = as<Sprite>(node);
    switch (a.id) {
        case LayoutAttr::File: sprite->setTexture(a.text); return true;
        case LayoutAttr::TextureRect:
            sprite->setTextureRect(Rect(a.number[0], a.number[1], a.number[2], a.number[3]));
            return true;
        case LayoutAttr::FlipX: sprite->setFlipX(flag(a)); return true;
        case LayoutAttr::FlipY: sprite->setFlipY(flag(a)); return true;
        default: return NodeLoader::applyAttribute(node, a, context);
    }
}

Node* NineSliceSpriteLoader::createNode(Node* parent, LayoutReader* reader) { return NineSliceSprite::create(); }

// File has the same id as for a plain sprite but a different route: the texture is fetched through
// the shared TextureCache and handed over, where SpriteNodeLoader passes the path itself.
bool NineSliceSpriteLoader::applyAttribute(Node* node, const LayoutAttribute& a, const LayoutContext& context) {
    NineSliceSprite* sprite = as<NineSliceSprite>(node);
    switch (a.id) {
        case LayoutAttr::File: sprite->setTexture(TextureCache::getInstance()->addImage(a.text)); return true;
        case LayoutAttr::Insets:  // left, top, right, bottom
            sprite->setInsetLeft(a.number[0]);
            sprite->setInsetTop(a.number[1]);
            sprite->setInsetRight(a.number[2]);
            sprite->setInsetBottom(a.number[3]);
            return true;
        default: return NodeLoader::applyAttribute(node, a, context);
    }
}

// --- labels ---

Node* LabelBMFontLoader::createNode(Node* parent, LayoutReader* reader) { return LabelBMFont::create(); }

// Font is the path of a font file here, while for LabelTTFLoader the same id is a font name. The
// alignment number is cast straight to the enum, so it must be one of the values of
// TextHAlignment.
bool LabelBMFontLoader::applyAttribute(Node* node, const LayoutAttribute& a, const LayoutContext& context) {
    LabelBMFont* label = as<LabelBMFont>(node);
    switch (a.id) {
        case LayoutAttr::Font: label->setFntFile(a.text); return true;
        case LayoutAttr::Text: label->setString(a.text); return true;
        case LayoutAttr::LabelWidth: label->setWidth(a.number[0]); return true;
        case LayoutAttr::Alignment: label->setAlignment(static_cast<TextHAlignment>(a.number[0])); return true;
        default: return NodeLoader::applyAttribute(node, a, context);
    }
}

Node* LabelTTFLoader::createNode(Node* parent, LayoutReader* reader) { return LabelTTF::create(); }

// Both alignments are cast without a range check, so the file's numbers must match the enums'
// values. Changing the numbering of either enum would change how existing layouts read.
bool LabelTTFLoader::applyAttribute(Node* node, const LayoutAttribute& a, const LayoutContext& context) {
    LabelTTF* label = as<LabelTTF>(node);
    switch (a.id) {
        case LayoutAttr::Font: label->setFontName(a.text); return true;
        case LayoutAttr::FontSize: label->setFontSize(a.number[0]); return true;
        case LayoutAttr::Text: label->setString(a.text); return true;
        case LayoutAttr::Dimensions: label->setDimensions(Size(a.number[0], a.number[1])); return true;
        case LayoutAttr::Alignment:
            label->setHorizontalAlignment(static_cast<TextHAlignment>(a.number[0]));
            return true;
        case LayoutAttr::VAlignment: label->setVerticalAlignment(static_cast<TextVAlignment>(a.number[0])); return true;
        // One attribute carries the colour and the width together: 255, 0, 0, 2 is a red stroke of
        // width 2.
        case LayoutAttr::Stroke:  // r, g, b, width
            label->enableStroke(color3(a), a.number[3]);
            return true;
        case LayoutAttr::Shadow:  // dx, dy, opacity, blur
            label->enableShadow(Size(a.number[0], a.number[1]), a.number[2], a.number[3]);
            return true;
        default: return NodeLoader::applyAttribute(node, a, context);
    }
}

// --- menus ---

Node* MenuLoader::createNode(Node* parent, LayoutReader* reader) {
    Menu* menu = Menu::create();
    // This runs before any attribute is applied, so an X or Y in the file replaces the zero.
    menu->setPosition(Vec2::ZERO);  // a file places its menus itself
    return menu;
}

// Enabled is taken here because neither LayerLoader nor NodeLoader knows it; everything else is
// treated as for a layer.
bool MenuLoader::applyAttribute(Node* node, const LayoutAttribute& a, const LayoutContext& context) {
    if (a.id == LayoutAttr::Enabled) {
        as<Menu>(node)->setEnabled(flag(a));
        return true;
    }
    return LayerLoader::applyAttribute(node, a, context);
}

Node* MenuItemImageLoader::createNode(Node* parent, LayoutReader* reader) { return MenuItemImage::create(); }

// Each image attribute makes a new sprite from its path for one state, and the states are
// independent of each other. The fallback is NodeLoader, not LayerLoader, so the touch and keypad
// attributes answer false for a menu item.
bool MenuItemImageLoader::applyAttribute(Node* node, const LayoutAttribute& a, const LayoutContext& context) {
    MenuItemImage* item = as<MenuItemImage>(node);
    switch (a.id) {
        case LayoutAttr::Normal: item->setNormalImage(Sprite::create(a.text)); return true;
        case LayoutAttr::Selected: item->setSelectedImage(Sprite::create(a.text)); return true;
        case LayoutAttr::Disabled: item->setDisabledImage(Sprite::create(a.text)); return true;
        case LayoutAttr::Enabled: item->setEnabled(flag(a)); return true;
        default: return NodeLoader::applyAttribute(node, a, context);
    }
}

// --- controls ---

Node* ControlButtonLoader::createNode(Node* parent, LayoutReader* reader) { return ControlButton::create(); }

// Handles the title, the backgrounds and the size before falling back to LayerLoader. The title
// attributes depend on the label the button has at that moment, so their order in the file
// matters.
bool ControlButtonLoader::applyAttribute(Node* node, const LayoutAttribute& a, const LayoutContext& context) {
    ControlButton* button = as<ControlButton>(node);
    const Size& parent = context.parentSize;
    // Gives one state a new nine-slice sprite made from the attribute's path. It returns true so
    // that each background case can set its state and answer in one statement.
    auto background = [&](Control::State state) {
        button->setBackgroundSpriteForState(NineSliceSprite::create(a.text), state);
        return true;
    };
    switch (a.id) {
        // Replaces the label with one in the new font, carrying over the normal state's title. The
        // new label starts at TITLE_FONT_SIZE, so a size from the file has to come after the font:
        // Font and then FontSize 20 makes a label at 12 and resizes it to 20.
        case LayoutAttr::Font:
            button->setTitleLabel(ControlButton::createTitleLabel(button->getTitleForState(Control::State::NORMAL),
                                                                  a.text, TITLE_FONT_SIZE));
            return true;
        case LayoutAttr::FontSize:
            // The cast gives null both when there is no label and when the label is not a
            // LabelTTF. Either way a new LabelTTF takes its place, made at the requested size with
            // the normal state's title.
            if (auto* ttf = dynamic_cast<LabelTTF*>(button->getTitleLabel())) ttf->setFontSize(a.number[0]);
            else button->setTitleLabel(LabelTTF::create(button->getTitleForState(Control::State::NORMAL), "", a.number[0]));
            return true;
        case LayoutAttr::Title:
            // A title needs a label to show it, so one is made at the default size if no font
            // attribute has done so yet. An existing label stays, with its font and size.
            if (!button->getTitleLabel()) button->setTitleLabel(LabelTTF::create(a.text, "", TITLE_FONT_SIZE));
            button->setTitleForState(a.text, Control::State::NORMAL);
            return true;
        case LayoutAttr::TitleColor: button->setTitleColorForState(color3(a), Control::State::NORMAL); return true;
        case LayoutAttr::Background: return background(Control::State::NORMAL);
        case LayoutAttr::BackgroundHighlighted: return background(Control::State::HIGHLIGHTED);
        case LayoutAttr::BackgroundDisabled: return background(Control::State::DISABLED);
        case LayoutAttr::BackgroundSelected: return background(Control::State::SELECTED);
        // Taken before NodeLoader can see it, because a button is sized through its preferred
        // size, not by setting the content size directly. The other dimension is again read back
        // and kept.
        case LayoutAttr::Width:
            button->setPreferredSize(Size(length(a, parent.width), button->getPreferredSize().height));
            return true;
        case LayoutAttr::Height:
            button->setPreferredSize(Size(button->getPreferredSize().width, length(a, parent.height)));
            return true;
        case LayoutAttr::Enabled: button->setEnabled(flag(a)); return true;
        case LayoutAttr::ZoomOnTouchDown: button->setZoomOnTouchDown(flag(a)); return true;
        default: return LayerLoader::applyAttribute(node, a, context);
    }
}

// The box needs a size and a background sprite to be created, so it begins at 100 by 30 with a
// sprite that has no image. Width, Height and Background from the file then go through
// ControlButtonLoader.
Node* EditBoxLoader::createNode(Node* parent, LayoutReader* reader) {
    return EditBox::create(Size(DEFAULT_WIDTH, DEFAULT_HEIGHT), NineSliceSprite::create());
}

// Takes over the button's font attributes, since an edit box has its own text and placeholder
// instead of a button title. Sizes, backgrounds and Enabled still fall through to the button's
// code.
bool EditBoxLoader::applyAttribute(Node* node, const LayoutAttribute& a, const LayoutContext& context) {
    EditBox* box = as<EditBox>(node);
    switch (a.id) {
        // setFont takes the name and the size together, so each of these two attributes reads the
        // other value back from the display label. With a label at size 18, a new font name is
        // applied at 18.
        case LayoutAttr::Font: box->setFont(a.text.c_str(), box->getDisplayLabel()->getFontSize()); return true;
        case LayoutAttr::FontSize: box->setFont(box->getDisplayLabel()->getFontName().c_str(), a.number[0]); return true;
        case LayoutAttr::Text: box->setText(a.text.c_str()); return true;
        case LayoutAttr::Placeholder: box->setPlaceHolder(a.text.c_str()); return true;
        case LayoutAttr::MaxLength: box->setMaxLength(static_cast<int>(a.number[0])); return true;
        case LayoutAttr::InputFlag: box->setInputFlag(static_cast<EditBox::InputFlag>(a.number[0])); return true;
        case LayoutAttr::InputMode: box->setInputMode(static_cast<EditBox::InputMode>(a.number[0])); return true;
        case LayoutAttr::FontColor: box->setFontColor(color3(a)); return true;
        case LayoutAttr::PlaceholderColor: box->setPlaceholderFontColor(color3(a)); return true;
        // Stopped here so that the fallback does not give the box a button's title label. The
        // caller sees them as unknown attributes.
        case LayoutAttr::Title: case LayoutAttr::TitleColor: return false;
        default: return ControlButtonLoader::applyAttribute(node, a, context);
    }
}

// --- particles ---

Node* ParticleSystemLoader::createNode(Node* parent, LayoutReader* reader) { return ParticleSystemQuad::create(); }

// One ParticleSetting id covers many settings: the attribute's settingName says which one, and the
// value is passed on as text for the particle system to parse.
bool ParticleSystemLoader::applyAttribute(Node* node, const LayoutAttribute& a, const LayoutContext& context) {
    ParticleSystem* particles = as<ParticleSystem>(node);
    switch (a.id) {
        case LayoutAttr::File: particles->initWithFile(a.text); return true;
        case LayoutAttr::ParticleSetting:
            // A rejected setting is logged with the file and offset from the context, and the rest
            // of the layout carries on. The answer is still true because the attribute itself was
            // recognised; false would report it as unknown to this kind.
            if (!particles->applySetting(a.settingName, a.text))
                log("layout %s (offset %zu): particle setting %s=\"%s\" ignored", context.file.c_str(), context.offset,
                    a.settingName.c_str(), a.text.c_str());
            return true;
        case LayoutAttr::Active:
            // A nonzero value restarts the system instead of merely leaving it running, and zero
            // stops it.
            if (flag(a)) particles->resetSystem();
            else particles->stopSystem();
            return true;
        case LayoutAttr::AutoRemove: particles->setAutoRemoveOnFinish(flag(a)); return true;
        default: return NodeLoader::applyAttribute(node, a, context);
    }
}

}  // namespace eng
