// The market scene of a haven: the market's stock as a shelf of item buttons, two rows of three
// in view, that scrolls sideways with snapping and momentum when there are more than six kinds;
// a shopkeeper who comments in a typewriter text box; the gold; and the shared sidebar in market
// mode with the player's items for selling. Trades are confirmed with the confirmation popup.
// Closing saves the market's <shop> block and goes back to the haven screen.
//
// Files: ShopScreen.cpp (scene, entering, transitions, leaving, bindings), ShopScreenShelf.cpp
// (the shelf's slots, buttons, touches, scrolling and snapping), ShopScreenTrades.cpp
// (selecting, the shopkeeper's replies, buying and selling).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "frame/kit/RefHolder.h"
#include "frame/layout/LayoutBindings.h"

namespace eng {
class LabelBMFont;
class LayerColor;
class LabelTTF;
class Touch;
}  // namespace eng
class GameManager;
class Item;
class PuzzleSidebar;
class Shop;

class ShopScreen : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    static constexpr float SPACING = 70;  // the shelf's pitch, both ways
    static constexpr int VIEW_COLUMNS = 3;
    static constexpr int VIEW_BUTTONS = 6;
    static constexpr float VISIBLE_LEFT_MARGIN = 40;
    static constexpr float VISIBLE_RIGHT_MARGIN = 80;
    static constexpr float TAP_WINDOW_LEFT = 35;
    static constexpr float DRAG_START = 5;
    static constexpr float MOMENTUM_MIN_TRAVEL = 15;
    static constexpr float MOMENTUM_MIN_SPEED = 42;
    static constexpr float MOMENTUM_SECONDS = 0.15f;
    static constexpr float SNAP_SECONDS = 0.1f;
    static constexpr float SNAP_EASE_RATE = 2;
    static constexpr float CHARACTERS_PER_SECOND = 70;
    static constexpr float DIALOGUE_WIDTH = 975;
    static constexpr float SIDEBAR_RIGHT_INSET = 480;
    static constexpr float SIDEBAR_HEIGHT = 320;
    static constexpr int SIDEBAR_Z = 2;
    static constexpr float SIDEBAR_SLIDE = 80;
    static constexpr float SIDEBAR_SECONDS = 0.2f;
    static constexpr float SIDEBAR_EASE_RATE = 0.5f;
    static constexpr float TRANSITION_IN_DELAY = 0.4f;
    static constexpr float TRANSITION_SECONDS = 0.3666667f;
    static constexpr float BACK_IN_DELAY = 0.1f;
    static constexpr float BACK_SLIDE_SECONDS = 0.3f;
    static constexpr float SCENE_FADE_SECONDS = 0.3f;
    static constexpr const char* GREETING = "So, what'll it be?";
    static constexpr const char* BACKGROUND = "market_bg0.png";

    // An item button's children by tag (the layout "ShopItemBtn"); the buy group's children: 0
    // pressed, 1 normal, 2 its shadowed label. The price under the button is ours, to read the
    // shelf at a glance.
    enum ButtonPart { NORMAL_LOOK = 0, PRESSED_LOOK = 1, BUY_GROUP = 2, ICON = 4, PRICE = 5 };

    // The hub the scene shows; set by scene().
    static GameManager* _manager;

    // A new scene holding one ShopScreen read from its layout (an empty scene, logged, when the
    // layout cannot be read).
    static eng::Scene* scene(GameManager* hub);

    // --- the shelf's arithmetic ---
    // Button i's offset from the anchor: two rows of three, then columns filled top then bottom.
    static eng::Vec2 buttonOffset(int index);
    // The leftmost x the shelf may scroll to, for `slots` buttons (never right of resting).
    static float leftmostX(float restingX, int slots);
    // The snap column c (0, -1, -2, ...) nearest x; with `speed` (points a second, 0 for none)
    // carried on by the momentum rule; always held within the shelf's columns.
    static int snapColumn(float x, float restingX, float speed, int slots);

    ShopScreen();
    ~ShopScreen() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    bool handleTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void handleTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void handleTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void handleTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    // --- steps ---
    void onBackBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void transitionIn();
    void transitionInStep2();
    void onTransitionInComplete() { _busy = false; }
    void transitionOut();
    void onTransitionOutComplete();
    void transitionSidebar(bool in, float delay);
    void createItemShopBtns();
    void refreshButtonVisibility();
    void touchShelf(eng::Touch* touch);
    void touchShelfEnded(eng::Touch* touch);
    float getNearestShelfSnapPointX_toPointX(float x, bool withMomentum, eng::Touch* touch) const;
    void onItemShopBtnSelected(int index);
    void deselectAllButtons();
    void shopkeeperReply(Item* item, bool forPurchase);
    void refreshGoldLabel();
    void openPurchase();
    void onPurchaseConfirmed();
    void onNotEnoughGoldClosed() {}
    void onPopupDeclined() {}
    void onSidebarItemSelected(eng::Ref* item);
    void onSellBtnTapped(eng::Ref* item);
    void onSaleConfirmed();

    // --- what tests and scripted runs read ---
    bool isBusy() const { return _busy; }
    bool isScrollable() const { return _scrollable; }
    bool isDragging() const { return _dragging; }
    int getSelectedSlot() const { return _selectedSlot; }
    const std::vector<Item*>& getSlots() const { return _slots; }
    const std::vector<eng::Node*>& getButtons() const { return _buttons; }
    float getRestingX() const { return _restingX; }
    float getLeftmostX() const { return _leftmostX; }
    const eng::Rect& getShelfRect() const { return _shelfRect; }
    // The shopkeeper's words as given (with their colour marks) and how many characters show.
    const std::string& getDialogueText() const { return _dialogueText; }
    int getShownCharacters() const { return int(_shownCharacters); }
    Shop* getShop() const { return _shop.get(); }
    PuzzleSidebar* getSidebar() const { return _sidebar.get(); }
    Item* getItemForSale() const { return _itemForSale.get(); }
    // The world point at the centre of button i (for taps in tests and scripts).
    eng::Vec2 buttonWorldCentre(int index) const;

    // MemberBinder / HandlerResolver: the layout's named nodes and the back button.
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;
    static const layoutbind::Table<ShopScreen> LAYOUT_BINDINGS;

    eng::LabelTTF* _goldNumLbl = nullptr;
    eng::Node* _itemBtnAnchor = nullptr;
    eng::LayerColor* _shelf = nullptr;
    eng::LabelBMFont* _dialogueField = nullptr;
    eng::Node* _backBtn = nullptr;
    eng::Node* _shadowNode = nullptr;
    eng::Node* _shopkeeperNode = nullptr;
    eng::Node* _goldNode = nullptr;
    eng::Node* _dialogueBox = nullptr;
    eng::Node* _centerTop1 = nullptr;

private:
    void runAfter(float seconds, const char* key, void (ShopScreen::*step)());
    void setPanelsVisible(bool visible);
    void say(const std::string& text);
    // A new button for slot i at its place on the shelf.
    eng::Node* makeButton(int index);
    void setButtonItem(int index, Item* item);
    static void showPressed(eng::Node* button, bool pressed);
    void unpressAllExcept(int keep);
    // Recomputes whether the shelf scrolls and how far, from the number of slots.
    void updateScrollBounds();
    int buttonUnder(const eng::Vec2& point) const;
    bool inTapWindow(const eng::Vec2& point) const;
    void snapShelf(float targetX);
    void onShelfSnapped();

    std::unique_ptr<Shop> _shop;
    kit::RefHolder<PuzzleSidebar> _sidebar;
    std::vector<Item*> _slots;          // the first stock item of each kind; null once sold out
    std::vector<eng::Node*> _buttons;   // children of the shelf
    kit::RefHolder<Item> _itemForSale;  // the sidebar's selection, offered to the market
    int _selectedSlot = -1;
    float _restingX = 0;
    float _leftmostX = 0;
    eng::Rect _shelfRect;
    eng::Vec2 _firstButtonWorld;
    float _shelfWorldX = 0;
    float _dragOffset = 0;
    bool _dragging = false;
    bool _scrollable = false;
    bool _touchOnSidebar = false;
    bool _touchOnShelf = false;
    float _elapsed = 0;
    float _touchBeganTime = 0;
    float _shownCharacters = 0;
    std::string _dialogueText;
    int _dialogueLength = 0;  // characters of the text as the label shows it
    bool _busy = true;
};
