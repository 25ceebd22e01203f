// One in-puzzle message: a character's remark in a speech bubble with its portrait icon at the
// left edge, a found notice, the drawn confirmation, the last-piece warning or a tutorial
// pointer. A display node built from its own layout, into which it loads the layout of its kind.
#pragma once

#include <string>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Control.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/layout/LayoutBindings.h"

namespace eng {
class AnimationManager;
}
class Item;

class PuzzleNarrativePopIn : public eng::Node, public eng::MemberBinder, public eng::HandlerResolver {
public:
    // 0-8 character remarks (1 the yellow companion, 2 the red companion, 6 and 7 the player by
    // gender, 8 the puzzle's goal hint); the rest are notices and tutorial pointers.
    enum PopInType : int {
        CHARACTER_0 = 0,
        YELLOW_COMPANION = 1,
        RED_COMPANION = 2,
        CHARACTER_3 = 3,
        CHARACTER_4 = 4,
        CHARACTER_5 = 5,
        PLAYER_FEMALE = 6,
        PLAYER_MALE = 7,
        GOAL_HINT = 8,
        COVERED_IN_WATER = 9,
        GOLD_FOUND = 10,
        ITEM_FOUND = 11,
        PIECE_DRAWN = 12,
        TAP_POINTER = 13,
        DRAW_Z_POINTER = 14,
        SLIDE_VERTICAL_POINTER = 15,
        SLIDE_POINTER = 16,
        NO_POPIN = 17,
        LAST_PIECE = 18,
        PIECE_DRAWN_WITH_LINES = 19
    };

    // Tags inside the kinds' layouts.
    static constexpr int BUBBLE_GROUP_TAG = 1;
    static constexpr int BUBBLE_TAG = 10;
    static constexpr int ICON_GROUP_TAG = 11;
    static constexpr int ICON_TAG = 12;
    static constexpr int TEXT_LABEL_TAG = 99;
    static constexpr int LOWER_LABEL_TAG = 100;
    static constexpr int KIND_NODE_TAG = 0;
    static constexpr int HIDE_BUTTON_TAG = 1;
    static constexpr int SHOW_BUTTON_TAG = 2;
    static constexpr int HIDDEN_Z = 5;
    static constexpr int SHOWN_Z = 6;

    static constexpr int GOLD_NOTICE_MILLISECONDS = 3000;
    static constexpr int ITEM_NOTICE_MILLISECONDS = 5000;

    // The layout file of a kind (none for 17 and values outside the table).
    static const char* layoutForType(int type);
    static bool isCharacter(int type) { return type >= CHARACTER_0 && type <= GOAL_HINT; }

    static PuzzleNarrativePopIn* createPuzzleNarrativePopInNode(eng::Node* parent, PopInType type,
                                                               const std::string& text, int milliseconds,
                                                               bool hasLeftIcon, bool startHidden);
    static PuzzleNarrativePopIn* createPuzzleLowerTextPopInNode(eng::Node* parent, PopInType type,
                                                               const std::string& title, const std::string& lower,
                                                               int milliseconds);
    // Null for a Goal item (no notice).
    static PuzzleNarrativePopIn* createPuzzleNarrativePopInNode(eng::Node* parent, Item* item);
    static PuzzleNarrativePopIn* createPuzzleNarrativePopInNode(eng::Node* parent, PopInType type,
                                                               const ZelbarGridPosition& cell);

    void setType(PopInType type, const std::string& text, int milliseconds, bool leftIcon, bool startHidden);
    void setType(PopInType type, const ZelbarGridPosition& cell);
    void chooseNode();
    void setString(const std::string& text, const std::string& lower = "");
    void setUpVisibilities(bool startHidden);

    void showPopIn();
    void startHidePopInAnimation();
    void tapToShow(eng::Ref* sender, eng::Control::EventType event) { showPopIn(); }
    void tapToHide(eng::Ref* sender, eng::Control::EventType event) { startHidePopInAnimation(); }
    void hideThenDestroy();
    bool isStillActive() const;
    void placeIconInRow(int row);
    void setLeftSideIcon(int type);
    void update(float dt) override;
    void destroy();
    eng::Node* getNode() { return this; }

    eng::Node* getKindNode() const { return kindNode; }
    eng::Node* getIconContainer() const { return iconContainer; }
    eng::Node* getBubbleGroup() const;
    eng::Node* getIcon() const;
    eng::Node* getButton(int tag) const { return getChildByTag(tag); }
    // Its two buttons' touch registrations: off, or on again (asked after every button already
    // registered at their priority); and whether either holds a touch now.
    void setTouchAreasRegistered(bool registered);
    bool holdsATouch() const;

    static const layoutbind::Table<PuzzleNarrativePopIn> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override { return false; }
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    PopInType type = NO_POPIN;
    bool hasLeftIcon = false;
    bool hidden = false;
    bool destroying = false;
    bool isTutorialAssist = false;
    // What it says and for how long (the label shows the text; kept for the callers that ask).
    std::string text;
    int milliseconds = 0;

private:
    void hideTimer(float dt) { startHidePopInAnimation(); }
    void playTimeline(const char* name);
    void setIconShown(bool shown);
    void placeButtonOn(int buttonTag, eng::Node* target, bool takeSize);
    void updateTouchAreas();

    eng::Node* kindNode = nullptr;
    eng::AnimationManager* animationManager = nullptr;
    eng::Node* iconContainer = nullptr;
};
