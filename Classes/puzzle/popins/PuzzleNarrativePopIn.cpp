// One in-puzzle message: building it from its kind's layout, its text, its timing (shown,
// collapsed to its icon, on its way out) and the touch areas that follow its animated parts.
#include "puzzle/popins/PuzzleNarrativePopIn.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelBMFont.h"
#include "frame/kit/Create.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/TextFormatting.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/items/Item.h"

namespace {

// Builds an in-puzzle message in two layers: the pop-in's own layout with its two buttons, and a
// child node loaded from this table by type. The create functions read the pop-in, attach it and
// call setType, which loads the kind node, fills in the text or the place and finishes with
// setUpVisibilities. After that, hidden and destroying hold the state; the show and hide methods
// change them, play a timeline and refresh the touch areas. Each frame update moves the buttons
// onto the animated parts, and isStillActive tells the owner when to call destroy.
constexpr const char* KIND_LAYOUTS[] = {
    "CharacterPopIn",      "CharacterPopIn",     "CharacterPopIn",
    "CharacterPopIn",      "CharacterPopIn",     "CharacterPopIn",
    "CharacterPopIn",      "CharacterPopIn",     "CharacterPopIn",
    "CoveredInWaterPopIn", "CollectGoldPopIn",   "CollectItemPopIn",
    "SuccessfullyDrawPopIn", "TutorialTapAssist", "TutorialDrawZAssist",
    "TutorialSlideVerticalAssist", "TutorialSlideAssist", nullptr,
    "LastPiecePopin",      "SuccessfullyDrawPopIn",
};
// Entry n of the table belongs to PopInType n, so the count of 20 covers types 0 to 19. The null
// at 17 also keeps 18 and 19 in their places.
constexpr int KIND_COUNT = int(sizeof(KIND_LAYOUTS) / sizeof(KIND_LAYOUTS[0]));

// The remark label's width and x by character type (4 and 5 have no room for text).
struct LabelPlace {
    float width;
    float x;
};
// Indexed directly by the type once isCharacter has accepted it, so it needs a row for each of the
// types 0 to 8; GOAL_HINT, 8, takes the last one, width 178 at x 46.
constexpr LabelPlace LABEL_PLACES[] = {{154, 75}, {169, 62}, {160, 68}, {141, 88}, {0, 0},
                                       {0, 0},    {158, 74}, {145, 82}, {178, 46}};

constexpr const char* SHOW_TIMELINE = "Show";
constexpr const char* HIDE_TIMELINE = "Hide";
constexpr const char* INACTIVE_TIMELINE = "Inactive";
constexpr int ICON_PRIORITY = 1;
const eng::Vec2 CELL_MIDDLE{ZelbarUtilities::PUZZLE_CELL_PITCH / 2, ZelbarUtilities::PUZZLE_CELL_PITCH / 2};

bool isAssist(int type) {
    // A range test: the pointer kinds have to stay consecutive in the enum. 13 to 16 pass, 12 and
    // 17 do not.
    return type >= PuzzleNarrativePopIn::TAP_POINTER && type <= PuzzleNarrativePopIn::SLIDE_POINTER;
}

// Shows the child tagged `type` of a group and hides the other characters.
void showOnly(eng::Node* group, int type) {
    if (!group) return;
    // Only tags 0 to 8 are touched, so the bubble (10) and the text label (99) in the same group
    // keep their visibility.
    for (int tag = PuzzleNarrativePopIn::CHARACTER_0; tag <= PuzzleNarrativePopIn::GOAL_HINT; ++tag)
        if (eng::Node* child = group->getChildByTag(tag)) child->setVisible(tag == type);
}

// A pop-in made by the fallback has no buttons; the code that places or switches them checks for
// null and skips them.
PuzzleNarrativePopIn* readPopIn() {
    PuzzleNarrativePopIn* popIn = readLayout<PuzzleNarrativePopIn>();
    // Without its own layout it still keeps time and state, so the puzzle's rules go on.
    return popIn ? popIn : kit::createAutoreleased<PuzzleNarrativePopIn>();
}

PuzzleNarrativePopIn* attach(eng::Node* parent, PuzzleNarrativePopIn* popIn) {
    // Starts at the lower of the two depths; showPopIn lifts a reopened remark to SHOWN_Z and
    // folding it puts it back.
    if (parent) parent->addChild(popIn, PuzzleNarrativePopIn::HIDDEN_Z);
    popIn->scheduleUpdate();
    return popIn;
}

}  // namespace

// The strings are the names that resolveControlHandler is asked for, so they have to match the
// layout file, whatever the methods are called.
const layoutbind::Table<PuzzleNarrativePopIn> PuzzleNarrativePopIn::LAYOUT_BINDINGS = {
    .controls = {{"tapToHide", GF_CONTROL_HANDLER(PuzzleNarrativePopIn::tapToHide)},
                 {"tapToShow", GF_CONTROL_HANDLER(PuzzleNarrativePopIn::tapToShow)}},
};
GF_REGISTER_LAYOUT_BINDINGS(PuzzleNarrativePopIn);

eng::ControlHandler PuzzleNarrativePopIn::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

const char* PuzzleNarrativePopIn::layoutForType(int type) {
    return type >= 0 && type < KIND_COUNT ? KIND_LAYOUTS[type] : nullptr;
}

PuzzleNarrativePopIn* PuzzleNarrativePopIn::createPuzzleNarrativePopInNode(eng::Node* parent, PopInType type,
                                                                           const std::string& text,
                                                                           int milliseconds, bool hasLeftIcon,
                                                                           bool startHidden) {
    PuzzleNarrativePopIn* popIn = readPopIn();
    attach(parent, popIn);
    popIn->setType(type, text, milliseconds, hasLeftIcon, startHidden);
    return popIn;
}

PuzzleNarrativePopIn* PuzzleNarrativePopIn::createPuzzleLowerTextPopInNode(eng::Node* parent, PopInType type,
                                                                           const std::string& title,
                                                                           const std::string& lower,
                                                                           int milliseconds) {
    PuzzleNarrativePopIn* popIn = readPopIn();
    attach(parent, popIn);
    popIn->setType(type, title, milliseconds, false, false);
    // setType has already set the title, with an empty lower line. This second call fills the
    // lower label and has to come after it, because the label is found inside the kind node that
    // setType loads.
    popIn->setString(title, lower);
    return popIn;
}

PuzzleNarrativePopIn* PuzzleNarrativePopIn::createPuzzleNarrativePopInNode(eng::Node* parent, Item* item) {
    if (!item || item->getType() == Item::Goal) return nullptr;
    const bool gold = item->getType() == Item::Gold;
    // No left icon means setType starts no timer: the duration is only stored, and the notice ends
    // when its bubble group is no longer visible.
    return createPuzzleNarrativePopInNode(parent, gold ? GOLD_FOUND : ITEM_FOUND, item->toString(),
                                          gold ? GOLD_NOTICE_MILLISECONDS : ITEM_NOTICE_MILLISECONDS, false,
                                          false);
}

PuzzleNarrativePopIn* PuzzleNarrativePopIn::createPuzzleNarrativePopInNode(eng::Node* parent, PopInType type,
                                                                           const ZelbarGridPosition& cell) {
    PuzzleNarrativePopIn* popIn = readPopIn();
    attach(parent, popIn);
    popIn->setType(type, cell);
    return popIn;
}

void PuzzleNarrativePopIn::setType(PopInType newType, const std::string& newText, int ms, bool leftIcon,
                                   bool startHidden) {
    type = newType;
    hasLeftIcon = leftIcon;
    text = newText;
    milliseconds = ms;
    // Only a remark that starts open folds by itself, for example after 5 seconds for 5000. One
    // that starts folded gets no timer, and showPopIn starts none either, so a reopened remark
    // stays open until it is tapped or hidden by a call.
    if (hasLeftIcon && !startHidden) scheduleOnce(GF_TIMER(PuzzleNarrativePopIn::hideTimer), float(ms) / 1000.0f);
    // The type must be set before this, and the two steps after it search the node it loads.
    chooseNode();
    setString(newText);
    setUpVisibilities(startHidden);
}

void PuzzleNarrativePopIn::setType(PopInType newType, const ZelbarGridPosition& cell) {
    type = newType;
    hasLeftIcon = false;
    chooseNode();
    setPosition(ZelbarUtilities::puzzlePositionToPoint(cell));
    setUpVisibilities(false);
}

void PuzzleNarrativePopIn::chooseNode() {
    const char* layout = layoutForType(type);
    eng::Node* loaded = layout ? SpriteLoader::loadLayout(std::string(layout) + LAYOUT_FILE_EXTENSION) : nullptr;
    kindNode = loaded ? loaded : eng::Node::create();
    // Nothing here removes an earlier kind node, so a pop-in goes through setType once. The tag is
    // looked up among the pop-in's own children, beside the buttons' 1 and 2; BUBBLE_GROUP_TAG is
    // also 1 but is searched for inside the kind node.
    addChild(kindNode, 0, KIND_NODE_TAG);
    // Hides the pop-in only when its type has no layout name. If a named layout fails to load, the
    // pop-in stays visible around an empty node.
    setVisible(layout != nullptr);
    animationManager = eng::getAnimationManager(kindNode);
    if (isCharacter(type)) {
        showOnly(getBubbleGroup(), type);
        // Stays null for notices and pointers, which makes getIcon return null and setIconShown do
        // nothing for them.
        iconContainer = kindNode->getChildByTag(ICON_GROUP_TAG);
        showOnly(iconContainer, type);
    }
    isTutorialAssist = isAssist(type);
    // A pointer marks the middle of its cell, whatever place its layout gives itself.
    if (isTutorialAssist) kindNode->setPosition(CELL_MIDDLE);
}

eng::Node* PuzzleNarrativePopIn::getBubbleGroup() const {
    return kindNode ? kindNode->getChildByTag(BUBBLE_GROUP_TAG) : nullptr;
}

eng::Node* PuzzleNarrativePopIn::getIcon() const {
    return iconContainer && kindNode ? kindNode->getChildByTag(ICON_TAG) : nullptr;
}

void PuzzleNarrativePopIn::setIconShown(bool shown) {
    // The portraits of the icon group show with the icon they sit on.
    if (eng::Node* icon = getIcon()) icon->setVisible(shown);
    if (iconContainer) iconContainer->setVisible(shown);
}

void PuzzleNarrativePopIn::setString(const std::string& newText, const std::string& lower) {
    eng::Node* group = getBubbleGroup();
    auto* label = group ? dynamic_cast<eng::LabelBMFont*>(group->getChildByTag(TEXT_LABEL_TAG)) : nullptr;
    if (!label) return;
    std::string shown;
    if (isCharacter(type)) {
        const LabelPlace& place = LABEL_PLACES[type];
        // The table's width is multiplied by the label's scale: 158 at a scale of 0.5 gives 79.
        label->setWidth(place.width * label->getScaleX());
        label->setPositionX(place.x);
        shown = newText;
    } else if (type == GOLD_FOUND) {
        shown = "You found " + newText + "!\n";
    } else if (type == ITEM_FOUND) {
        shown = newText + "!";
    } else if (type == PIECE_DRAWN_WITH_LINES) {
        shown = newText;
        if (auto* lowerLabel = dynamic_cast<eng::LabelBMFont*>(group->getChildByTag(LOWER_LABEL_TAG))) {
            lowerLabel->setString(lower);
            TextFormatting::formatBitmapLabel(lowerLabel);
        }
    } else {
        // The remaining kinds keep the words from their layout; going on would overwrite them with
        // the empty string.
        return;
    }
    label->setString(shown);
    TextFormatting::formatBitmapLabel(label);
}

void PuzzleNarrativePopIn::placeButtonOn(int buttonTag, eng::Node* target, bool takeSize) {
    eng::Node* button = getButton(buttonTag);
    if (!button || !target || !target->getParent()) return;
    // The target sits deep in the kind's layout while the button is a direct child of the pop-in,
    // so the position goes through world space. Without scaling, a bubble at (20, 10) in a group
    // at world (100, 50) is at world (120, 60); for a pop-in at world (30, 0) the button goes to
    // (90, 60).
    const eng::Vec2 world = target->getParent()->convertToWorldSpace(target->getPosition());
    button->setPosition(convertToNodeSpace(world));
    if (!takeSize) return;
    // A push button lays itself out again on every press: its size has to be its preferred one.
    if (auto* push = dynamic_cast<eng::ControlButton*>(button)) push->setPreferredSize(target->getContentSize());
    else button->setContentSize(target->getContentSize());
}

// A remark's bubble takes taps only while it shows and its icon only while it stands in for the
// bubble: a folded remark leaves the board beneath its bubble to the board. Notices and
// pointers have nothing a tap could do, so the board keeps the touches under them.
void PuzzleNarrativePopIn::updateTouchAreas() {
    if (eng::Node* hideButton = getButton(HIDE_BUTTON_TAG)) hideButton->setVisible(isCharacter(type) && !hidden);
    // Once hideThenDestroy has run, hidden and destroying are both set, so neither button shows.
    if (eng::Node* showButton = getButton(SHOW_BUTTON_TAG)) showButton->setVisible(hasLeftIcon && hidden && !destroying);
}

void PuzzleNarrativePopIn::setTouchAreasRegistered(bool registered) {
    for (int tag : {HIDE_BUTTON_TAG, SHOW_BUTTON_TAG})
        if (auto* button = dynamic_cast<eng::Layer*>(getButton(tag))) button->setTouchEnabled(registered);
}

bool PuzzleNarrativePopIn::holdsATouch() const {
    eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
    // A pop-in without buttons, such as one made without its own layout, holds no touch.
    for (int tag : {HIDE_BUTTON_TAG, SHOW_BUTTON_TAG})
        if (auto* button = dynamic_cast<eng::Layer*>(getButton(tag)))
            if (!dispatcher->touchesHeldBy(static_cast<eng::TargetedTouchDelegate*>(button)).empty()) return true;
    return false;
}

void PuzzleNarrativePopIn::setUpVisibilities(bool startHidden) {
    eng::Node* bubbleGroup = getBubbleGroup();
    // The buttons take their size only here; update later moves them without resizing.
    placeButtonOn(HIDE_BUTTON_TAG, bubbleGroup ? bubbleGroup->getChildByTag(BUBBLE_TAG) : nullptr, true);
    eng::Node* showButton = getButton(SHOW_BUTTON_TAG);
    if (hasLeftIcon) {
        placeButtonOn(SHOW_BUTTON_TAG, getIcon(), true);
        if (auto* layer = dynamic_cast<eng::Layer*>(showButton)) layer->setTouchPriority(ICON_PRIORITY);
        // Icon and bubble take turns: the icon shows at the start only if the remark starts
        // folded.
        setIconShown(startHidden);
    }
    if (startHidden) {
        // Set directly instead of through startHidePopInAnimation: the pop-in is already at
        // HIDDEN_Z with no timer running, and it should appear folded without playing the Hide
        // timeline.
        hidden = true;
        playTimeline(INACTIVE_TIMELINE);
    }
    updateTouchAreas();
}

void PuzzleNarrativePopIn::playTimeline(const char* name) {
    // A kind without the timeline just skips the animation; the callers' state changes take effect
    // all the same.
    if (animationManager && animationManager->hasTimeline(name)) animationManager->play(name);
}

void PuzzleNarrativePopIn::showPopIn() {
    // Only a folded remark that is not on its way out can open again, so a repeated call does
    // nothing.
    if (!hidden || !hasLeftIcon || destroying) return;
    if (getParent()) getParent()->reorderChild(this, SHOWN_Z);
    hidden = false;
    playTimeline(SHOW_TIMELINE);
    setIconShown(false);
    updateTouchAreas();
}

void PuzzleNarrativePopIn::startHidePopInAnimation() {
    if (hidden) return;
    if (getParent()) getParent()->reorderChild(this, HIDDEN_Z);
    hidden = true;
    playTimeline(HIDE_TIMELINE);
    // A tap can fold the remark before its timer fires. With a 5 second timer, a tap at 2 seconds
    // and a reopening at 4, the old timer would otherwise fold it again at 5.
    unschedule(GF_TIMER(PuzzleNarrativePopIn::hideTimer));
    if (hasLeftIcon) setIconShown(true);
    updateTouchAreas();
}

void PuzzleNarrativePopIn::hideThenDestroy() {
    if (destroying) return;
    startHidePopInAnimation();
    // Folding has just brought the icon up in place of the bubble, or it was already showing, so
    // it has to be hidden afterwards.
    if (hasLeftIcon) setIconShown(false);
    // From here isStillActive returns false, so the manager removes the pop-in at its next update.
    // The touch areas are refreshed again because they depend on this flag.
    destroying = true;
    updateTouchAreas();
}

bool PuzzleNarrativePopIn::isStillActive() const {
    if (isTutorialAssist) return !destroying;
    // A folded remark still counts as active, since its icon can reopen it; only destroying ends
    // it.
    if (hasLeftIcon) return !destroying;
    // The kind's own timeline ends it by hiding the bubble group; with none (type 17, a value
    // out of range, a layout without its group) there is nothing left to show.
    eng::Node* group = getBubbleGroup();
    return group && group->isVisible() && !destroying;
}

void PuzzleNarrativePopIn::setLeftSideIcon(int character) {
    if (!hasLeftIcon) {
        eng::log("ERROR: Tried to set left side icon for a PopIn that does not have one");
        return;
    }
    // Changes the portrait on the icon only; the bubble keeps the character of its type.
    showOnly(iconContainer, character);
}

void PuzzleNarrativePopIn::placeIconInRow(int row) {
    if (!hasLeftIcon) {
        eng::log("ERROR: Tried to place left side icon for a PopIn that does not have one");
        return;
    }
    if (!iconContainer) return;
    float height = 0;
    for (eng::Node* child : iconContainer->getChildren())
        if (child) {
            // The first child's height is the row step. With no children it stays 0, and rows no
            // longer differ in height.
            height = child->getContentSize().height;
            break;
        }
    // Each row lies one height lower: with a height of 40, row 0 gets y 50 and row 2 gets -30.
    eng::Vec2 offset{30, 50 - float(row) * height};
    // Two branches move the whole pop-in as well as the icon. Without scaling, the icon's total
    // shift in x is -35 + 15 = -20 for 4:3, -78 + 30 = -48 for ASPECT_OTHER and 0 otherwise.
    switch (ZelbarUtilities::getAspectRatio()) {
        case ZelbarUtilities::ASPECT_4_3:
            setPosition(getPosition() + eng::Vec2{-35, -20});
            offset.x -= 15;
            break;
        case ZelbarUtilities::ASPECT_OTHER:
            setPosition(getPosition() + eng::Vec2{-78, 0});
            break;
        default:
            offset.x -= 30;
            break;
    }
    // The group and the icon move by the same offset, so the portraits stay on their icon. Offsets
    // are added to the current positions, so a second call would shift everything again.
    iconContainer->setPosition(iconContainer->getPosition() + offset);
    if (eng::Node* icon = getIcon()) icon->setPosition(icon->getPosition() + offset);
}

void PuzzleNarrativePopIn::update(float dt) {
    if (isTutorialAssist) return;
    eng::Node* group = getBubbleGroup();
    // The timelines can move the bubble and the icon, so the buttons are put back on them each
    // frame, folded or not.
    placeButtonOn(HIDE_BUTTON_TAG, group ? group->getChildByTag(BUBBLE_TAG) : nullptr, false);
    if (hasLeftIcon) placeButtonOn(SHOW_BUTTON_TAG, getIcon(), false);
}

void PuzzleNarrativePopIn::destroy() {
    unscheduleUpdate();
    unscheduleAllTimers();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    // Comes last because leaving the parent may release the last reference to this object. The
    // manager holds one of its own across the call.
    removeFromParent();
}
