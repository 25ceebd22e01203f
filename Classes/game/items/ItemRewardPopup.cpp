// ZelbarUtilities::createSpecialRewardPopup lives with the items: the frame may not include the
// item family whose display node and name it shows.
#include "engine/Engine.h"
#include "engine/widgets/LabelBMFont.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/items/Item.h"

namespace {
constexpr const char* LAYOUT = "SpecialRewardPopup";
constexpr int TAG_ITEM_SLOT = 0;
constexpr int TAG_NAME_LABEL = 1;
constexpr int TAG_THIRD = 2;
constexpr float START_SCALE = 1.3f;
constexpr float BOUNCE_SECONDS = 0.75f;
}  // namespace

// Returns a wrapper in every case, even without a layout, so callers need no null check. The
// wrapper keeps its own scale while the popup inside it bounces from 1.3 to 1 in 0.75 seconds.
eng::Node* ZelbarUtilities::createSpecialRewardPopup(Item* item, eng::Node* parent, bool showThird) {
    eng::Node* wrapper = eng::Node::create();
    if (parent) parent->addChild(wrapper);
    eng::Node* popup = SpriteLoader::loadLayout(std::string(LAYOUT) + LAYOUT_FILE_EXTENSION);
    if (!popup) {
        GF_LOG("The special reward popup has no layout: it shows nothing");
        return wrapper;
    }
    wrapper->addChild(popup);
    if (!item) GF_LOG("The special reward popup was given no item: it shows none");
    if (eng::Node* slot = popup->getChildByTag(TAG_ITEM_SLOT); slot && item) {
        eng::Node* itemNode = item->getNewNode();
        itemNode->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        slot->addChild(itemNode);
    }
    // A missing child and a child of another type both give null here and are skipped. With no
    // item the label is emptied, so the layout's own text does not show.
    if (auto* label = dynamic_cast<eng::LabelBMFont*>(popup->getChildByTag(TAG_NAME_LABEL)))
        label->setString(item ? toUpper(item->toString()) : std::string());
    // The flag can only hide: true leaves the child as the layout has it.
    if (eng::Node* third = popup->getChildByTag(TAG_THIRD); third && !showThird) third->setVisible(false);
    popup->setScale(START_SCALE);
    popup->runAction(eng::EaseBounceOut::create(eng::ScaleTo::create(BOUNCE_SECONDS, 1.0f)));
    return wrapper;
}
