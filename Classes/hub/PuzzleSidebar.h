// The drawer on the right edge of the map, market and puzzle scenes: four tabs (items,
// abilities, options, stats) that slide out from the edge, and in the puzzle the power bar with
// the toolbox's pieces and the element pages that switch the piece colour. The owning scene
// hands it the touches inside its extents; it turns them into tab drags, flings and taps,
// option buttons, element paging and item-slot gestures, and posts what happened.
// Frame and tabs: PuzzleSidebar.cpp, PuzzleSidebarTabs.cpp; options, stats, element pages and
// bail-out: PuzzleSidebarOptions.cpp; the items bar: PuzzleSidebarItems.cpp; the power bar:
// PuzzleSidebarPower.cpp; the carousel's arithmetic: SidebarCarousel.h.
#pragma once

#include <map>
#include <vector>

#include "engine/base/Types.h"
#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "frame/layout/LayoutBindings.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/vocabulary/SidebarSpacing.h"

namespace eng {
class LabelTTF;
class LabelBMFont;
class Sprite;
class Touch;
}  // namespace eng
class GameManager;
class Item;
class PlayerAbilities;
class PlayerInventory;
class PuzzleToolbox;
class ScrollDiagram;

class PuzzleSidebar : public eng::Layer, public eng::MemberBinder, public SidebarSpacing {
public:
    static constexpr int NO_TAB = ZelbarEnums::NO_TAB;
    static constexpr int Z_ORDER = 1;
    static constexpr int TAG = 11;
    static constexpr int NO_ELEMENT = 3;  // no element page chosen yet
    static constexpr int POWER_CONTENT_Z = 5;
    static constexpr float X_SWIPE_SPEED_THRESH = 30;
    static constexpr float Y_SWIPE_SPEED_THRESH = 42;
    static constexpr int ITEMS_PER_PAGE = 4;
    static constexpr int ABILITIES_PER_PAGE = 4;

    // The dragged tab's own numbering.
    enum DraggedTab { DRAG_ITEMS = 0, DRAG_ABILITIES = 1, DRAG_OPTIONS = 2, DRAG_STATS = 5, DRAG_NONE = 6 };

    // Tab geometry: x of a button and of its bar, open and closed, in the sidebar's space.
    static constexpr float BUTTON_OPEN_X = 402.8f;
    static constexpr float STATS_BUTTON_OPEN_X = 329.8f;
    static constexpr float BUTTON_CLOSED_X = 474.6f;
    static constexpr float BAR_OPEN_X = 407.5f;
    static constexpr float STATS_BAR_OPEN_X = 334.5f;
    static constexpr float BAR_CLOSED_X = 479.3f;
    static float buttonOpenX(int tab) { return tab == ZelbarEnums::TAB_STATS ? STATS_BUTTON_OPEN_X : BUTTON_OPEN_X; }
    static float barOpenX(int tab) { return tab == ZelbarEnums::TAB_STATS ? STATS_BAR_OPEN_X : BAR_OPEN_X; }
    // Whether a button standing at x counts as half open; `openStats`: it is the stats button
    // and the stats tab is the open tab.
    static bool isHalfOpenAt(float x, bool openStats) {
        const float h = openStats ? STATS_BUTTON_OPEN_X : BUTTON_OPEN_X;
        return x <= h + (BUTTON_CLOSED_X - h) * 0.5f;
    }

    static ZelbarEnums::PrimaryElements lastUsedPrimaryElement;
    static bool hasBeenUsedInPuzzleSinceLoad;

    ~PuzzleSidebar() override;

    // Read from its layout file; null (logged by the reader) when it cannot be read.
    static PuzzleSidebar* createNew(GameManager* hub);
    void initNew(GameManager* hub, PuzzleToolbox* toolbox, PlayerInventory* inventory, PlayerAbilities* abilities);

    void initMapScreenMode();
    void initShopScreenMode();
    void initPuzzleScreenMode();
    void onBeginPuzzle();
    int getMode() const { return _mode; }

    // --- touches, handed in by the owning scene ---
    eng::Rect getExtentsRect() const;
    eng::Rect getExtentsWhenOpenRect() const;
    bool containsScreenPoint(const eng::Vec2& screen) const;
    int getTabToRightOfTouchPoint(const eng::Vec2& point) const;
    void onTouchesBegan(eng::Touch* touch);
    void onTouchesMoved(eng::Touch* touch);
    void onTouchesEnded(eng::Touch* touch);
    void onTouchesBeganOutsideOfSidebar() { deselectItems(); }
    bool canActionsBeCancelledIfStartedTouchingGrid() const;

    // --- tabs ---
    int getOpenTab() const { return _currentTabOpen; }
    bool isTabOpen() const { return _currentTabOpen != NO_TAB; }
    void tweenFromTab(int tab);
    void switchFromTab(int tab);
    void tweenToTab(int tab);
    void switchToTab(int tab);

    void startBailoutMode();
    void endBailoutMode();
    bool isInBailoutMode() const { return _bailoutMode; }
    void onCasterCast();
    void onRefreshSidebar(eng::Ref* = nullptr);
    int getCurrentElement() const { return _currentElement; }
    const std::vector<int>& getElementList() const { return _elements; }
    void switchToElement(int element, bool force);

    // --- items bar ---
    void refreshItemsBar(Item* extra);
    void onItemBuySuccessful(Item* item);
    void onItemSellSuccessful(Item* item);
    void onItemUseSuccessful(Item* item);
    void selectItemSlot(int slot);
    void useSelectedItem();
    void deselectItems();
    int getSelectedSlot() const { return _selectedSlot; }
    int getScrollCursor() const { return _scrollCursor; }
    // Each slot's items, first the one shown.
    const std::vector<std::vector<Item*>>& getItemSlots() const { return _itemSlots; }
    // The touch boxes of the shown rows, and the count label of each row (content space).
    const std::vector<eng::Rect>& getSlotRects() const { return _slotRects; }
    const std::vector<eng::Node*>& getSlotButtons() const { return _slotButtons; }
    const std::vector<eng::LabelTTF*>& getCountLabels() const { return _countLabels; }
    bool isItemScrollingAllowed() const;

    // --- power bar ---
    // Virtual so that the end overlay's tests can count what it asks.
    virtual eng::LabelTTF* getPieceLbl(int slot);
    virtual void refreshPieceNumGuis(int tab);
    virtual void performXpMultiplierAnimation();
    virtual void wrapUpXpMultiplierAnimation();
    virtual void performItemDeliveryToItemsBar();
    virtual void wrapUpItemDeliveryAnimation();
    int getAddPieceEffectCount() const;  // add-piece effects on screen (scripted runs read it)

    void update(float dt) override;
    void onExit() override;

    static const layoutbind::Table<PuzzleSidebar> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;

    // Layout members.
    eng::Node* _extents = nullptr;
    eng::Node* _extentsWhenClosed = nullptr;
    eng::LabelTTF* _pieceLbl1 = nullptr;
    eng::LabelTTF* _pieceLbl2 = nullptr;
    eng::LabelTTF* _pieceLbl3 = nullptr;
    eng::LabelTTF* _pieceLbl4 = nullptr;
    eng::LabelTTF* _itemNumLbl1 = nullptr;
    eng::Node* _powerBar = nullptr;
    eng::Node* _itemsBar = nullptr;
    eng::Node* _abilitiesBar = nullptr;
    eng::Node* _optionsBar = nullptr;
    eng::Node* _statsBar = nullptr;
    eng::Node* _itemsTab = nullptr;
    eng::Node* _abilitiesTab = nullptr;
    eng::Node* _optionsTab = nullptr;
    eng::Node* _statsTab = nullptr;
    eng::Node* _backTab = nullptr;
    eng::Node* _quitApplicationBtn = nullptr;
    eng::Node* _runAwayBtn = nullptr;
    eng::Node* _restartBtn = nullptr;
    eng::Node* _quitGameBtn = nullptr;
    eng::Node* _debugMenuBtn = nullptr;
    eng::Node* _storyDebugBtn = nullptr;
    eng::Node* _muteSfxBtn = nullptr;
    eng::Node* _muteMusicBtn = nullptr;
    eng::Node* _autoSetBtn = nullptr;
    eng::Node* _statsQuestBtn = nullptr;
    eng::Node* _optionsBtnAnchor = nullptr;
    eng::Node* _elementPages = nullptr;
    eng::Node* _elementPageTop = nullptr;
    eng::Node* _elementPageMiddle = nullptr;
    eng::Node* _elementPageBottom = nullptr;
    eng::Node* _pieceHitBox1 = nullptr;
    eng::Node* _pieceHitBox2 = nullptr;
    eng::Node* _pieceHitBox3 = nullptr;
    eng::Node* _pieceHitBox4 = nullptr;
    eng::Node* _itemsCoverTop = nullptr;
    eng::Node* _itemsCoverBottom = nullptr;
    eng::Node* _itemsTitle = nullptr;
    eng::Node* _itemsMarkerTop = nullptr;
    eng::Node* _itemsMarkerBottom = nullptr;
    eng::Node* _itemInfoBox = nullptr;
    eng::Node* _itemInfoBoxBg = nullptr;
    eng::LabelTTF* _itemInfoBoxTitle = nullptr;
    eng::LabelBMFont* _itemInfoBoxDescription = nullptr;
    eng::Node* _useItemBtn = nullptr;
    eng::Node* _turnOnItemBtn = nullptr;
    eng::Node* _turnOffItemBtn = nullptr;
    eng::Node* _sellItemBtn = nullptr;
    eng::Node* _infinityIndicator = nullptr;
    eng::Node* _statsContent = nullptr;
    eng::LabelTTF* _statsNameLbl = nullptr;
    eng::LabelTTF* _enduranceNumLbl = nullptr;
    eng::LabelTTF* _knowledgeNumLbl = nullptr;
    eng::LabelTTF* _attributesNumLbl = nullptr;
    eng::LabelTTF* _statsGoldNumLbl = nullptr;
    eng::LabelTTF* _statsLvlLbl = nullptr;
    eng::LabelTTF* _statsXpNumLbl = nullptr;
    eng::Node* _statsXpFill = nullptr;
    eng::Node* _statsProfilePicAnchor = nullptr;

private:
    // --- frame and tabs ---
    eng::Node* tabButton(int tab) const;
    eng::Node* tabBar(int tab) const;
    void openTab(int tab);
    void closeTab(int tab);
    void bringBarToFront(int tab);
    void showBackTabFor(int tab);
    void slideTabsIn(float wait);
    bool isTabTap(eng::Touch* touch, eng::Node** tapped) const;
    void processTabDragging(eng::Touch* touch);
    void takeTab(int tab, eng::Touch* touch);
    void followTouch(eng::Touch* touch);
    void dragOrPress(eng::Touch* touch);
    void releaseDraggedTab(eng::Touch* touch, float speed);
    bool isOnScreenTouchInside(eng::Touch* touch, const eng::Node* node) const;
    // --- options, stats, element pages, bail-out ---
    void buildOptionsBar();
    std::vector<eng::Node*> optionButtons() const;
    void pressOptionButton(eng::Touch* touch);
    void releaseOptionButtons();
    void actOnOptionButton(eng::Touch* touch);
    void refreshToggles();
    void onAutoSetConfirmed();
    void onAutoSetDeclined() {}
    void onRusherRingUsed(eng::Ref*);
    void buildStatsBar();
    void setUpElementPages();
    void refreshElementPages();
    int nextElement(int from) const;
    int previousElement(int from) const;
    void processElementPageDrag(eng::Touch* touch);
    void endElementPageDrag(eng::Touch* touch);
    void onToolboxElementCorrupted(eng::Ref*);
    void refreshBailoutLabels();
    // --- items ---
    void buildItemsBar();
    void buildSlotsFrom(Item* extra, bool fresh);
    void layOutSlots(bool fresh);
    void rebuildReflectionsAndMarkers();
    int itemSlotAt(eng::Touch* touch) const;
    // The shown button of the open info box (use, turn on, turn off or sell) that holds the
    // touch's start and current points, or null.
    eng::Node* infoButtonAt(eng::Touch* touch) const;
    void pressItemSlot(eng::Touch* touch);
    void processItemDrag(eng::Touch* touch);
    void endItemDrag(eng::Touch* touch);
    void afterItemSnap();
    void popInInfoBox();
    void popOutInfoBox();
    void setSlotButtonLook(int slot, bool pressed);
    void showInfoButtonsPressed(bool pressed);
    void removeSlotItem(Item* item);
    // --- power ---
    void buildPowerBar();
    void enablePowerBar();
    void tapPiece(eng::Touch* touch);
    void onPowerUsed(eng::Ref*);
    void onResetCasterEffect(eng::Ref*);
    void onTetrisPieceAdded(eng::Ref* slot);
    void onTetrisPieceAddedForceRemove(eng::Ref* slot);
    void onPiecesSwappedByScroll(eng::Ref* slots);
    void addPieceEffect(int slot, bool forceHideIcon);
    void onXpCollapseDone(float);

    GameManager* _hub = nullptr;        // not owned
    PuzzleToolbox* _toolbox = nullptr;  // not owned
    PlayerInventory* _inventory = nullptr;
    PlayerAbilities* _abilities = nullptr;

    int _mode = ZelbarEnums::SIDEBAR_PUZZLE;
    int _currentTabOpen = NO_TAB;
    int _tabDragged = DRAG_NONE;
    int _tabTweening = NO_TAB;
    int _elementTweeningTo = NO_ELEMENT;
    int _currentElement = NO_ELEMENT;
    std::map<int, eng::Node*> _tabButtons, _tabBars;
    std::map<int, eng::Node*> _barContents;  // by tab; the power content under NO_TAB
    std::vector<int> _elements;
    std::vector<int> _corruptedElements;
    bool _tabsBeingDragged = false;
    bool _elementPagesDragging = false;
    bool _itemsDragging = false;
    bool _elementSwitchingEnabled = false;
    bool _tabDraggingAllowed = true;
    bool _bailoutMode = false;
    bool _addPieceEffectsAllowed = false;
    bool _touchMoved = false;
    bool _casting = false;
    float _totalTime = 0;
    float _touchBeganTime = 0;
    float _lastDt = 0;
    float _buttonDragOffset = 0, _barDragOffset = 0;
    eng::Vec2 _backTabHome;
    float _elementPagesDragOffset = 0;
    eng::Vec2 _itemsContentBase;
    eng::Vec2 _infoBoxBase;
    float _itemsDragOffset = 0;
    float _topMarkerBaseY = 0;

    std::vector<std::vector<Item*>> _itemSlots;  // items held by the inventory
    int _selectedSlot = -1;
    int _scrollCursor = 0;
    int _previousCursor = 0;
    std::vector<eng::Rect> _slotRects;
    std::vector<eng::Node*> _slotButtons;
    std::vector<eng::LabelTTF*> _countLabels;
    eng::Node* _reflections = nullptr;
    ScrollDiagram* _scrollDiagram = nullptr;

    bool _pieceEffectMarks[4] = {false, false, false, false};
    eng::Node* _pieceEffects[4] = {nullptr, nullptr, nullptr, nullptr};
    eng::Node* _bailoutIndicators[2] = {nullptr, nullptr};  // restart, run away
};
