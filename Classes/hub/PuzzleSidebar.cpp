// The sidebar's frame: reading it from its layout, its three modes, its notifications, its
// extents, the per-frame clock and its leaving the screen.
#include "hub/PuzzleSidebar.h"

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/base/Value.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/kit/SingleInstance.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/values/Notifications.h"
#include "game/PlayerInventory.h"
#include "game/player/Player.h"
#include "hub/GameManager.h"
#include "hub/ScrollDiagram.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "puzzle/toolbox/TetrisToolbox.h"

// Builds the sidebar from its layout and fits it to the map, the market or the puzzle. createNew
// reads the layout and calls initNew, which gathers the tabs and bars into maps and registers the
// notification handlers; one of the three mode methods then fills the bars and chooses what is
// visible. After that, notifications and caster changes refresh whichever tab is open, and update
// resets the marks for piece effects each frame. onExit undoes the registration and the
// scheduling.
GF_STATE_DEFINE(PuzzleSidebar, lastUsedPrimaryElement, ZelbarEnums::PRIMARY_BLUE);
// Becomes true as soon as a sidebar enters puzzle mode. Being static, it outlives that sidebar.
GF_STATE_DEFINE(PuzzleSidebar, hasBeenUsedInPuzzleSinceLoad, false);

namespace {
constexpr int TAB_BUTTON_Z = 4;
}  // namespace

// onExit removes the observers too, but a sidebar that is destroyed without ever having been on
// screen does not pass through it.
PuzzleSidebar::~PuzzleSidebar() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

PuzzleSidebar* PuzzleSidebar::createNew(GameManager* hub) {
    PuzzleSidebar* sidebar = readLayout<PuzzleSidebar>();
    if (!sidebar) return nullptr;
    Player* player = hub ? hub->getPlayer() : nullptr;
    // Without a hub or a player the sidebar is still made, with null for whatever is lacking, so
    // code using these pointers has to check them.
    sidebar->initNew(hub, hub ? hub->getToolbox() : nullptr, player ? player->getInventory() : nullptr,
                     player ? player->getAbilities() : nullptr);
    sidebar->setLocalZOrder(Z_ORDER);
    sidebar->setTag(TAG);
    return sidebar;
}

void PuzzleSidebar::initNew(GameManager* hub, PuzzleToolbox* toolbox, PlayerInventory* inventory,
                            PlayerAbilities* abilities) {
    _hub = hub;
    _toolbox = toolbox;
    _inventory = inventory;
    _abilities = abilities;
    if (_inventory) _inventory->removeAllNodes();
    buildPowerBar();
    // No screen unlocks abilities, so the abilities bar and its tab stay hidden.
    for (eng::Node* node : {_abilitiesTab, _abilitiesBar})
        if (node) node->setVisible(false);
    for (eng::Node* tab : {_itemsTab, _abilitiesTab, _optionsTab, _statsTab})
        if (tab) tab->setLocalZOrder(TAB_BUTTON_Z);
    if (_backTab) {
        _backTab->setVisible(false);
        // The position from the layout is kept before anything moves the tab, as the place to
        // bring it back to.
        _backTabHome = _backTab->getPosition();
    }
    setTouchEnabled(false);
    const std::pair<int, eng::Node*> buttons[] = {{ZelbarEnums::TAB_ITEMS, _itemsTab},
                                                  {ZelbarEnums::TAB_ABILITIES, _abilitiesTab},
                                                  {ZelbarEnums::TAB_OPTIONS, _optionsTab},
                                                  {ZelbarEnums::TAB_STATS, _statsTab}};
    const std::pair<int, eng::Node*> bars[] = {{ZelbarEnums::TAB_ITEMS, _itemsBar},
                                               {ZelbarEnums::TAB_ABILITIES, _abilitiesBar},
                                               {ZelbarEnums::TAB_OPTIONS, _optionsBar},
                                               {ZelbarEnums::TAB_STATS, _statsBar}};
    // Nodes the layout did not supply get no entry, so a lookup has to allow for a tab that is
    // absent from the map.
    for (auto [tab, node] : buttons)
        if (node) _tabButtons[tab] = node;
    for (auto [tab, node] : bars) {
        if (!node) continue;
        _tabBars[tab] = node;
        eng::Node* content = eng::Node::create();
        // The content node cancels the bar's present position. A bar at x 479.3 gets content at x
        // -479.3, so, with no scale or anchor offset on the bar, children can be placed in the
        // sidebar's own coordinates. The offset is taken once, so the content travels along when
        // the bar slides.
        content->setPosition(-node->getPositionX(), -node->getPositionY());
        node->addChild(content, 5);
        // The bars listed above have no NO_TAB entry; that key holds the power content, which is
        // why the mode methods test for it before use.
        _barContents[tab] = content;
    }
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, GF_OBSERVER(PuzzleSidebar::onRusherRingUsed), Notifications::RUSHER_RING_USED);
    center->addObserver(this, GF_OBSERVER(PuzzleSidebar::onRefreshSidebar), Notifications::REFRESH_SIDEBAR);
    center->addObserver(this, GF_OBSERVER(PuzzleSidebar::onPowerUsed), Notifications::POWER_USED);
    center->addObserver(this, GF_OBSERVER(PuzzleSidebar::onResetCasterEffect), Notifications::RESET_CASTER_EFFECT);
    center->addObserver(this, GF_OBSERVER(PuzzleSidebar::onToolboxElementCorrupted),
                        Notifications::TOOLBOX_ELEMENT_CORRUPTED);
    center->addObserver(this, GF_OBSERVER(PuzzleSidebar::onTetrisPieceAdded), Notifications::TETRIS_PIECE_ADDED);
    center->addObserver(this, GF_OBSERVER(PuzzleSidebar::onTetrisPieceAddedForceRemove),
                        Notifications::TETRIS_PIECE_ADDED_FORCE_REMOVE_PLUS_ONE_ICON);
    center->addObserver(this, GF_OBSERVER(PuzzleSidebar::onPiecesSwappedByScroll),
                        Notifications::PIECES_SWAPPED_BY_SCROLL);
    // Starts the per-frame calls of update, without which the piece effect marks would never be
    // cleared.
    scheduleUpdate();
}

void PuzzleSidebar::initMapScreenMode() {
    _mode = ZelbarEnums::SIDEBAR_MAP;
    // The count test matters because operator[] on a map inserts a null entry for a missing key,
    // and later count tests would then take that entry for a real node.
    for (eng::Node* node : {_powerBar, _barContents.count(NO_TAB) ? _barContents[NO_TAB] : nullptr, _elementPages})
        if (node) node->setVisible(false);
    buildItemsBar();
    buildOptionsBar();
    buildStatsBar();
    // The bars are built first, then whatever tab is recorded as open is closed, so the map starts
    // from the closed state before the tabs slide in.
    switchFromTab(_currentTabOpen);
    slideTabsIn(0.9f);
}

// The market has no options tab and no power bar. It opens on the items tab and holds it there by
// forbidding tab drags.
void PuzzleSidebar::initShopScreenMode() {
    _mode = ZelbarEnums::SIDEBAR_MARKET;
    for (eng::Node* node : {_powerBar, _optionsBar, _optionsTab, _elementPages})
        if (node) node->setVisible(false);
    if (_barContents.count(NO_TAB)) _barContents[NO_TAB]->setVisible(false);
    buildItemsBar();
    buildStatsBar();
    switchToTab(ZelbarEnums::TAB_ITEMS);
    // Hidden after the switch, so that nothing switchToTab does to the back tab can leave it
    // showing.
    if (_backTab) _backTab->setVisible(false);
    // The flag starts out true and the other two modes do not set it, so the ban lasts as long as
    // this sidebar unless something else lifts it.
    _tabDraggingAllowed = false;
}

void PuzzleSidebar::initPuzzleScreenMode() {
    _mode = ZelbarEnums::SIDEBAR_PUZZLE;
    // The cast gives null both for a missing toolbox and for one of another kind; the pieces are
    // then left where they are and the rest of the mode is still set up.
    auto* tetris = dynamic_cast<TetrisToolbox*>(_toolbox);
    eng::Node* pieces = tetris ? tetris->getAvailablePiecesParentNode() : nullptr;
    if (pieces && _barContents.count(NO_TAB)) {
        // Leaving the old parent gives up that parent's reference, which may be the last one. The
        // extra retain keeps the node alive until addChild has taken its own, and release then
        // restores the balance.
        pieces->retain();
        // False keeps the node's running actions and scheduled calls, since it is only changing
        // parents.
        pieces->removeFromParentAndCleanup(false);
        _barContents[NO_TAB]->addChild(pieces);
        pieces->release();
    }
    buildItemsBar();
    buildOptionsBar();
    buildStatsBar();
    enablePowerBar();
    setUpElementPages();
    switchFromTab(_currentTabOpen);
    hasBeenUsedInPuzzleSinceLoad = true;
    // The items and options tabs stay hidden until onBeginPuzzle shows them. This comes after the
    // bars are built and the open tab is closed, so neither step can bring them back.
    for (eng::Node* tab : {_itemsTab, _optionsTab})
        if (tab) tab->setVisible(false);
}

// Has to follow initPuzzleScreenMode, which hid these two tabs. They are made visible before the
// slide so that it can be seen.
void PuzzleSidebar::onBeginPuzzle() {
    for (eng::Node* tab : {_itemsTab, _optionsTab})
        if (tab) tab->setVisible(true);
    slideTabsIn(0.3f);
}

eng::Rect PuzzleSidebar::getExtentsRect() const {
    // The smaller closed area counts only outside the puzzle. In the puzzle the power bar fills
    // the open area even with no tab open, so touches there must still belong to the sidebar. A
    // layout without the closed node falls back to the open area.
    if (_mode != ZelbarEnums::SIDEBAR_PUZZLE && !isTabOpen() && _extentsWhenClosed)
        return _extentsWhenClosed->getBoundingBox();
    eng::Rect rect = getExtentsWhenOpenRect();
    if (_currentTabOpen == ZelbarEnums::TAB_STATS) {
        // The stats tab opens 73 units further left than the others (402.8 against 329.8 for the
        // button). Moving the origin and widening by the same amount keeps the right edge in
        // place: x 400 with width 80 becomes x 327 with width 153, both ending at 480.
        rect.origin.x -= 73;
        rect.size.width += 73;
    }
    return rect;
}

eng::Rect PuzzleSidebar::getExtentsWhenOpenRect() const { return _extents ? _extents->getBoundingBox() : eng::Rect(); }

bool PuzzleSidebar::containsScreenPoint(const eng::Vec2& screen) const {
    // A bounding box is given in its parent's space, so the screen point is converted into the
    // sidebar's space before the two are compared.
    return getExtentsRect().containsPoint(convertToNodeSpace(screen));
}

// Answers no while a tab, the element pages or the items are being dragged, so a gesture that
// belongs to the sidebar is not broken off.
bool PuzzleSidebar::canActionsBeCancelledIfStartedTouchingGrid() const {
    if (_tabsBeingDragged) return false;
    return !_elementPagesDragging && !_itemsDragging;
}

void PuzzleSidebar::onRefreshSidebar(eng::Ref*) {
    // Only the open tab is refreshed. With the items tab open in a puzzle, for example, the power
    // bar is left alone until a refresh comes with no tab open.
    switch (_currentTabOpen) {
        case ZelbarEnums::TAB_ITEMS:
            refreshItemsBar(nullptr);
            break;
        case ZelbarEnums::TAB_OPTIONS:
            if (_barContents.count(ZelbarEnums::TAB_OPTIONS)) _barContents[ZelbarEnums::TAB_OPTIONS]->setVisible(true);
            break;
        case ZelbarEnums::TAB_STATS:
            if (_barContents.count(ZelbarEnums::TAB_STATS)) _barContents[ZelbarEnums::TAB_STATS]->setVisible(true);
            eng::playTimeline(this, "Default Timeline");
            break;
        case NO_TAB:
            // The map and market modes hide the power bar, so it must not be enabled again there.
            if (_mode == ZelbarEnums::SIDEBAR_PUZZLE) enablePowerBar();
            break;
        default:
            break;
    }
}

void PuzzleSidebar::onCasterCast() {
    // Set before the refresh, so that whatever the refresh rebuilds already sees the new state;
    // onResetCasterEffect keeps the same order.
    _casting = true;
    onRefreshSidebar();
}

void PuzzleSidebar::onResetCasterEffect(eng::Ref*) {
    _casting = false;
    onRefreshSidebar();
}

void PuzzleSidebar::update(float dt) {
    _lastDt = dt;
    _totalTime += dt;
    // The permission starts out false, so it is first given by the first frame after initNew.
    _addPieceEffectsAllowed = true;
    // One mark per piece slot, cleared every frame. The loop needs the reference, as a plain bool
    // would clear only a copy.
    for (bool& mark : _pieceEffectMarks) mark = false;
}

// Takes down what initNew set up. Putting the same sidebar on screen again does not by itself
// register the handlers or schedule update again.
void PuzzleSidebar::onExit() {
    eng::log("PuzzleSidebar leaving 1: emptying the bars");
    for (int tab : {int(ZelbarEnums::TAB_ITEMS), int(ZelbarEnums::TAB_ABILITIES)})
        if (_barContents.count(tab)) _barContents[tab]->removeAllChildren();
    // Both are plain pointers that keep nothing alive. They are cleared together with the bars so
    // that no later call reaches a node that went with the old content.
    _scrollDiagram = nullptr;
    _reflections = nullptr;
    eng::log("PuzzleSidebar leaving 2: the bars are empty");
    eng::log("PuzzleSidebar leaving 3: removing its notification handlers");
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    eng::log("PuzzleSidebar leaving 4: unscheduling its frames");
    unscheduleUpdate();
    // The base class comes last, after the sidebar's own handlers and frame calls are gone.
    eng::Layer::onExit();
}

// The layout nodes that bindMember can put into members. A new layout member needs a line here as
// well as its declaration; otherwise it keeps its null initial value.
const layoutbind::Table<PuzzleSidebar> PuzzleSidebar::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(PuzzleSidebar, _extents),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _extentsWhenClosed),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _pieceLbl1),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _pieceLbl2),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _pieceLbl3),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _pieceLbl4),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _itemNumLbl1),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _powerBar),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _itemsBar),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _abilitiesBar),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _optionsBar),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _statsBar),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _itemsTab),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _abilitiesTab),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _optionsTab),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _statsTab),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _backTab),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _quitApplicationBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _runAwayBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _restartBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _quitGameBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _debugMenuBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _storyDebugBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _muteSfxBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _muteMusicBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _autoSetBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _statsQuestBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _optionsBtnAnchor),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _elementPages),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _elementPageTop),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _elementPageMiddle),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _elementPageBottom),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _pieceHitBox1),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _pieceHitBox2),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _pieceHitBox3),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _pieceHitBox4),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _itemsCoverTop),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _itemsCoverBottom),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _itemsTitle),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _itemsMarkerTop),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _itemsMarkerBottom),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _itemInfoBox),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _itemInfoBoxBg),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _itemInfoBoxTitle),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _itemInfoBoxDescription),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _useItemBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _turnOnItemBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _turnOffItemBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _sellItemBtn),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _infinityIndicator),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _statsContent),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _statsNameLbl),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _enduranceNumLbl),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _knowledgeNumLbl),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _attributesNumLbl),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _statsGoldNumLbl),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _statsLvlLbl),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _statsXpNumLbl),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _statsXpFill),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _statsProfilePicAnchor),
        },
};
GF_REGISTER_LAYOUT_BINDINGS(PuzzleSidebar);

bool PuzzleSidebar::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    // The macro supplies the whole body, including the returned result, from the table above.
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}
