// The puzzle scene's side of an item used from the sidebar: the requirement test, the refusal
// with the item's own text, the flying look and the timed use, and the handlers that turn each
// item's (and each dormant ability's) notification into calls on the puzzle and the toolbox.
#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "frame/audio/AudioStatic.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "game/PlayerInventory.h"
#include "game/items/Item.h"
#include "game/player/Player.h"
#include "hub/GameManager.h"
#include "hub/PuzzleSidebar.h"
#include "puzzle/Puzzle.h"
#include "puzzle/creatures/Golem.h"
#include "puzzle/creatures/RusherGolem.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "puzzlescene/PuzzleScreen.h"

namespace {

// Carries an item from the player's tap to its effect. An attempt arrives as a notification, is
// tested against the item's requirements and either refused with a popup or started. Starting sets
// _itemInUse, which blocks touches and further attempts, takes a consumable out of the inventory
// and lets the item's look rise beside the player. After a delay the item is used and the lock is
// released. The effects arrive as notifications of their own, and their handlers change the
// toolbox or the puzzle, with a board check in those that need one.
constexpr float FLY_OFFSET_X = 20;
constexpr float FLY_RAISE = 10;
constexpr float FLY_RISE = 30;
constexpr float FLY_SECONDS = 0.35f;
constexpr float FLY_EASE = 0.25f;
// Longer than FLY_SECONDS, so the look has come to rest for half a second (0.85 - 0.35) before the
// item takes effect.
constexpr float USE_DELAY = 0.85f;
constexpr float POTION_TAB_DELAY = 0.5f;
constexpr int ITEM_NODE_Z = 1;
constexpr int HEART_GOLEM_COLOR = Golem::Clear;
constexpr int STUN_TURNS = 2;
constexpr int CRYSTAL_FREEZE_TURNS = 5;
constexpr int BLIZZARD_FREEZE_TURNS = 3;
constexpr const char* USE_KEY = "itemUse";

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }
// These three get the items tab closed, and a further POTION_TAB_DELAY, before they take effect.
bool closesItemsTabFirst(int type) {
    return type == Item::LiquidLuck || type == Item::EndurancePotion || type == Item::EmpoweredPotion;
}

// The range frame's anchor and size in cells by the player's column and row.
struct FrameShape {
    float ax, ay, w, h;
};
// The column picks the table and the row the entry in it. A player at column 0, row 6 gets
// first[1], an anchor of (0.33, 0.5) and 1.5 by 1.5 cells; at column 4, row 3 it is other[2], 2 by
// 2 cells. Column -1 is the entrance, left of the grid. The outer columns move the anchor off the
// middle, so that the frame reaches further towards the inside of the board.
FrameShape balanceFrameShape(ZelbarGridPosition cell) {
    // Rows 0 and 6 are the edge rows with entries of their own; the rows between share entry 2.
    const int rowClass = cell.y == 0 ? 0 : cell.y == 6 ? 1 : 2;
    static const FrameShape entrance[] = {{0, 0.125f, 1, 1.5f}, {0, 0.367f, 1, 1.95f}, {0, 0.367f, 1, 1.95f}};
    static const FrameShape first[] = {{0.33f, 0.13f, 1.5f, 1.5f}, {0.33f, 0.5f, 1.5f, 1.5f}, {0.33f, 0.367f, 1.5f, 1.95f}};
    static const FrameShape last[] = {{0.67f, 0.13f, 1.5f, 1.5f}, {0.67f, 0.5f, 1.5f, 1.5f}, {0.67f, 0.367f, 1.5f, 1.95f}};
    static const FrameShape other[] = {{0.5f, 0.122f, 2, 1.44f}, {0.5f, 0.5f, 2, 1.5f}, {0.5f, 0.375f, 2, 2}};
    const FrameShape* table = cell.x == -1 ? entrance : cell.x == 0 ? first : cell.x == 8 ? last : other;
    return table[rowClass];
}

}  // namespace

// Ties the notification names to their handlers. A new item or ability needs a row here, or its
// notification reaches no handler of this screen. The observers are registered under this object,
// which lets restartPuzzle drop them with one removeAllObservers call.
void PuzzleScreen::registerItemNotifications() {
    struct Entry {
        const char* name;
        eng::ObjectHandler handler;
    };
    const Entry entries[] = {
        {Notifications::ATTEMPT_TO_USE_ITEM, GF_OBSERVER(PuzzleScreen::onAttemptToUseItem)},
        {Notifications::SIDEBAR_ITEM_SELECTED, GF_OBSERVER(PuzzleScreen::onSidebarItemSelected)},
        {Notifications::NO_SIDEBAR_ITEMS_SELECTED, GF_OBSERVER(PuzzleScreen::onNoSidebarItemsSelected)},
        {Notifications::ENDURANCE_POTION_USED, GF_OBSERVER(PuzzleScreen::onEndurancePotionUsed)},
        {Notifications::LIQUID_LUCK_USED, GF_OBSERVER(PuzzleScreen::onLiquidLuckUsed)},
        {Notifications::EMPOWERED_POTION_USED, GF_OBSERVER(PuzzleScreen::onEmpoweredPotionUsed)},
        {Notifications::STUN_CRYSTAL_USED, GF_OBSERVER(PuzzleScreen::onStunCrystalUsed)},
        {Notifications::CRYSTAL_OF_BLIZZARD_USED, GF_OBSERVER(PuzzleScreen::onCrystalOfBlizzardUsed)},
        {Notifications::BALANCE_CRYSTAL_USED, GF_OBSERVER(PuzzleScreen::onBalanceCrystalUsed)},
        {Notifications::GOLEMS_HEART_USED, GF_OBSERVER(PuzzleScreen::onGolemsHeartUsed)},
        {Notifications::RUSHERS_HEART_USED, GF_OBSERVER(PuzzleScreen::onRushersHeartUsed)},
        {Notifications::TELEPORTATION_CRYSTAL_USED, GF_OBSERVER(PuzzleScreen::onTeleportationCrystalUsed)},
        {Notifications::TSUNAMI_WAVE_USED, GF_OBSERVER(PuzzleScreen::onTsunamiWaveUsed)},
        {Notifications::GO_WITH_THE_FLOW_USED, GF_OBSERVER(PuzzleScreen::onGoWithTheFlowUsed)},
        {Notifications::CHOSE_YOUR_OWN_LUCK_USED, GF_OBSERVER(PuzzleScreen::onChoseYourOwnLuckUsed)},
        {Notifications::FREEZE_USED, GF_OBSERVER(PuzzleScreen::onFreezeUsed)},
        {Notifications::BLIZZARD_USED, GF_OBSERVER(PuzzleScreen::onBlizzardUsed)},
        {Notifications::GEYSER_USED, GF_OBSERVER(PuzzleScreen::onGeyserUsed)},
        {Notifications::AQUATIC_LIFE_USED, GF_OBSERVER(PuzzleScreen::onAquaticLifeUsed)},
        {Notifications::RAINBOW_USED, GF_OBSERVER(PuzzleScreen::onRainbowUsed)},
        {Notifications::FRESH_WINDS_USED, GF_OBSERVER(PuzzleScreen::onFreshWindsUsed)},
    };
    auto* center = eng::NotificationCenter::getInstance();
    for (const Entry& entry : entries) center->addObserver(this, entry.handler, entry.name);
}

// --- the attempt ---

bool PuzzleScreen::doesItemMeetUsageRequirements(const Item* item) const {
    const auto& requirements = item->getUsageRequirements();
    if (requirements.empty()) return true;
    eng::log("Testing an item with requirement list of size %d", int(requirements.size()));
    Puzzle* puzzle = _puzzle.get();
    PuzzleToolbox* toolbox = _manager ? _manager->getToolbox() : nullptr;
    // Without a puzzle there is nothing to measure, so an item that has requirements is refused. A
    // missing toolbox fails just the kinds that ask it.
    if (!puzzle) return false;
    const ZelbarGridPosition cell = puzzle->getPlayerPosition();
    for (const auto& [kind, n] : requirements) {
        bool met = false;
        switch (kind) {
            case ZelbarEnums::MIN_EIDOLONS_ON_BOARD: {
                const auto& creatures = puzzle->getCreatures();
                met = std::count_if(creatures.begin(), creatures.end(), [](PuzzleCreature* c) {
                          return c->getType() == PuzzleCreature::EIDOLON;
                      }) >= n;
                break;
            }
            case ZelbarEnums::MIN_CREATURES_ON_BOARD:
                met = int(puzzle->getCreatures().size()) >= n;
                break;
            case ZelbarEnums::MIN_PIECES_LEFT:
                met = toolbox && toolbox->getPiecesLeft() >= n;
                break;
            case ZelbarEnums::MIN_INSTABILITIES_AROUND_PLAYER:
                met = puzzle->getNumInstabilitiesAroundPlayer(cell) >= n;
                break;
            case ZelbarEnums::TOOLBOX_HOLDS_SHAPE:
                // Here n is no count but the number of a shape, cast back to its enum.
                met = toolbox && toolbox->doesToolboxContainShape(ZelbarEnums::TETRIS_SHAPES(n));
                break;
            case ZelbarEnums::MAX_ROCKS_ON_BOARD:
                // An upper limit, unlike the MIN kinds: with n at 2, two rocks still pass and
                // three don't.
                met = puzzle->getNumRocks() <= n;
                break;
            case ZelbarEnums::MIN_SLOTS_WITH_VISIBLE_PIECE:
                met = toolbox && int(toolbox->getSlotsWithVisiblePieces().size()) >= n;
                break;
            case ZelbarEnums::MIN_OPEN_TILES_AROUND_PLAYER:
                met = int(puzzle->getOpenTilesAroundPlayer(cell).size()) >= n;
                break;
            default:
                break;  // an unknown kind is never met
        }
        if (met) return true;
    }
    return false;
}

void PuzzleScreen::onAttemptToUseItem(eng::Ref* object) {
    auto* item = dynamic_cast<Item*>(object);
    // A second attempt during a running use is dropped, since there is room for one item in
    // _itemInUse and its timers.
    if (!item || _itemInUse) return;
    const bool met = doesItemMeetUsageRequirements(item);
    if (met) AudioStatic::startEvent(AudioManager::FX_Confirm);
    // An item that isn't usable ends here without a popup; the sidebar is told of it as if the
    // player had touched outside it.
    if (!item->isUsable()) {
        eng::log("NOT USABLE");
        if (_sidebar) _sidebar->onTouchesBeganOutsideOfSidebar();
        return;
    }
    if (met) {
        startItemUse(item);
        return;
    }
    // The item is usable but its requirements aren't met: the popup shows the item's own text and
    // there is nothing to call back.
    AreYouSurePopup::createNew(nullptr, nullptr, item->getUsageFailResponse(), true);
}

// --- the use sequence ---

void PuzzleScreen::startItemUse(Item* item) {
    _itemInUse.reset(item);  // held here: the inventory lets a consumed item go below
    // Removal comes before the effect, so the item has left the inventory by the time its use
    // changes the puzzle. Items that aren't consumable stay where they are.
    if (item->isConsumable() && _manager && _manager->getPlayer()) {
        PlayerInventory* inventory = _manager->getPlayer()->getInventory();
        const int index = inventory->findItemIndexInInventory(item, ZelbarEnums::SIDEBAR_PUZZLE);
        // An index below 0 means the item isn't in the puzzle sidebar's inventory, and then
        // nothing is removed.
        if (index >= 0) inventory->removeItem(index, false);
    }
    if (_sidebar) _sidebar->onItemUseSuccessful(item);
    _itemInUseNode.reset(item->getNewNodeFromLayout());
    eng::Node* player = _manager && _manager->getPlayer() ? _manager->getPlayer()->getNode() : nullptr;
    // The look is optional: without a layout node or a puzzle root the flight is skipped, but the
    // timed use below still runs and frees the lock.
    if (_itemInUseNode && _puzzleRoot) {
        _puzzleRoot->addChild(_itemInUseNode.get(), ITEM_NODE_Z);
        // The player's position is in its parent's space, so it goes through world space into that
        // of the puzzle root. Without a player in the scene the flight starts from the root's
        // origin.
        eng::Vec2 place = player && player->getParent()
                              ? _puzzleRoot->convertToNodeSpace(player->getParent()->convertToWorldSpace(player->getPosition()))
                              : eng::Vec2();
        place.x -= FLY_OFFSET_X;
        // The end height is measured from the player, not from the raised start. With the player
        // at (200, 100) the look starts at (180, 110) and rises to (180, 130), a climb of 20.
        const float firstY = place.y;
        place.y += FLY_RAISE;
        _itemInUseNode->setPosition(place);
        _itemInUseNode->runAction(
            eng::EaseIn::create(eng::MoveTo::create(FLY_SECONDS, eng::Vec2(place.x, firstY + FLY_RISE)), FLY_EASE));
    }
    // The delay leaves time for the flight. The item is read from _itemInUse again when the time
    // is up, so a use that was ended meanwhile does nothing.
    screenkit::runOnce(this, USE_DELAY, USE_KEY, [this] {
        if (!_itemInUse) return;
        if (closesItemsTabFirst(_itemInUse->getType())) {
            if (_sidebar) _sidebar->tweenFromTab(ZelbarEnums::TAB_ITEMS);
            // A potion thus takes effect 0.85 + 0.5 = 1.35 seconds after the start, the others
            // after 0.85.
            screenkit::runOnce(this, POTION_TAB_DELAY, USE_KEY, [this] { runItemUse(); });
        } else {
            runItemUse();
        }
    });
}

void PuzzleScreen::runItemUse() {
    // A holder of its own keeps the item alive through this method, even if something that use()
    // sets off clears _itemInUse.
    kit::RefHolder<Item> item = _itemInUse;
    if (!item) return;
    item->use();
    // The end of the action is posted before the end of the turn, and both after use(), so that
    // the effect belongs to the turn it was played in. Items that don't cost the action leave the
    // turn running.
    if (item->usesPlayerAction()) {
        post(Notifications::PLAYER_ACTION_ENDED);
        post(Notifications::TRIGGER_END_OF_PLAYER_TURN);
    }
    finishItemUse();
}

// Releases the lock that startItemUse took: from here touches and new attempts are accepted again.
// Leaving this step out would keep the screen deaf to touches.
void PuzzleScreen::finishItemUse() {
    if (_itemInUseNode) _itemInUseNode->removeFromParent();
    _itemInUseNode.reset();
    _itemInUse.reset();  // a consumed item is freed here, its use done
}

// --- the Balance Crystal's range ---

void PuzzleScreen::onSidebarItemSelected(eng::Ref* object) {
    auto* item = dynamic_cast<Item*>(object);
    // The frame serves the Balance Crystal alone; choosing another item, or something that is no
    // item, hides it.
    if (!_balanceCrystalFrame) return;
    if (!item || item->getType() != Item::BalanceCrystal || !_puzzle) {
        _balanceCrystalFrame->setVisible(false);
        return;
    }
    const FrameShape shape = balanceFrameShape(_puzzle->getPlayerPosition());
    // The content size below is thus drawn at half its numbers.
    _balanceCrystalFrame->setScale(0.5f);
    // The anchor goes on the player's position below, so it decides how much of the frame lies on
    // either side of the player.
    _balanceCrystalFrame->setAnchorPoint(eng::Vec2(shape.ax, shape.ay));
    // For a player in the middle of the board, 2 by 2 cells give 2 * 160 - 12 = 308 by 2 * 160 -
    // 15 = 305, shown as 154 by 152.5 at half scale.
    _balanceCrystalFrame->setContentSize(eng::Size(shape.w * 160 - 12, shape.h * 160 - 15));
    eng::Node* player = _manager && _manager->getPlayer() ? _manager->getPlayer()->getNode() : nullptr;
    if (player && player->getParent())
        _balanceCrystalFrame->setPosition(
            _puzzleRoot->convertToNodeSpace(player->getParent()->convertToWorldSpace(player->getPosition())));
    _balanceCrystalFrame->setVisible(true);
}

void PuzzleScreen::onNoSidebarItemsSelected(eng::Ref*) {
    if (_balanceCrystalFrame) _balanceCrystalFrame->setVisible(false);
}

// --- the effects ---

void PuzzleScreen::closeOpenSidebarTab() {
    // Does nothing when no tab is open, so the handlers can call it without knowing how the item
    // was started.
    if (_sidebar && _sidebar->isTabOpen()) _sidebar->switchFromTab(_sidebar->getOpenTab());
}

void PuzzleScreen::onEndurancePotionUsed(eng::Ref*) {
    if (PuzzleToolbox* toolbox = _manager->getToolbox()) toolbox->onEndurancePotionUsed();
    // The check comes after the toolbox has changed, so that it judges the board with the potion's
    // effect in place. The other handlers that call it keep the same order.
    _logic.puzzleBoardCheck();
    AudioStatic::startEvent(AudioManager::FX_UsePotion);
    closeOpenSidebarTab();
}

void PuzzleScreen::onLiquidLuckUsed(eng::Ref*) {
    if (PuzzleToolbox* toolbox = _manager->getToolbox()) toolbox->onLiquidLuckUsed();
    _logic.puzzleBoardCheck();
    AudioStatic::startEvent(AudioManager::FX_UsePotion);
}

void PuzzleScreen::onEmpoweredPotionUsed(eng::Ref*) {
    if (PuzzleToolbox* toolbox = _manager->getToolbox()) toolbox->onEmpoweredPotionUsed();
    AudioStatic::startEvent(AudioManager::FX_UsePotion);
    // The sidebar is refreshed after the toolbox has taken the potion in, so it is redrawn from
    // the new state.
    if (_sidebar) _sidebar->onRefreshSidebar();
    closeOpenSidebarTab();
}

void PuzzleScreen::onStunCrystalUsed(eng::Ref*) {
    // The list of cells is left empty here, where the Teleportation Crystal names the four cells
    // around its target.
    _puzzle->stunCreatures(STUN_TURNS, {});
    _logic.puzzleBoardCheck();
    AudioStatic::startEvent(AudioManager::FX_UseCrystal);
}

void PuzzleScreen::onCrystalOfBlizzardUsed(eng::Ref*) {
    _puzzle->freezeAllCreatures(CRYSTAL_FREEZE_TURNS);
    _logic.puzzleBoardCheck();
    AudioStatic::startEvent(AudioManager::FX_UseCrystal);
}

void PuzzleScreen::onBalanceCrystalUsed(eng::Ref*) {
    // The effect is centred on the player's cell, the same one onSidebarItemSelected shapes the
    // range frame for.
    _puzzle->onBalanceCrystalUsed(_puzzle->getPlayerPosition());
    _logic.puzzleBoardCheck();
    AudioStatic::startEvent(AudioManager::FX_UseCrystal);
}

// A heart's golem takes the first open tile around the player. Its requirement asks for one,
// but the board may have changed since: with none, nothing spawns and the log says so.
void PuzzleScreen::spawnClearGolem(bool rusher) {
    const std::vector<PuzzleTile*> open = _puzzle->getOpenTilesAroundPlayer(_puzzle->getPlayerPosition());
    if (open.empty()) {
        eng::log("%s: no open tile around the player, so no golem is spawned",
                 rusher ? Notifications::RUSHERS_HEART_USED : Notifications::GOLEMS_HEART_USED);
    } else {
        const auto color = Golem::GolemColors(HEART_GOLEM_COLOR);
        // The cast gives both branches of the conditional a common type; the plain golem's pointer
        // then converts to it by itself.
        PuzzleCreature* golem = rusher ? static_cast<PuzzleCreature*>(kit::createAutoreleased<RusherGolem>(color))
                                       : kit::createAutoreleased<Golem>(color, false);
        _puzzle->addCreatureToPuzzle(golem, open.front()->gridPosition);
    }
    // Runs whether or not a golem was placed, as does the sound, so a use without a spawn ends
    // like the others.
    _logic.puzzleBoardCheck();
    AudioStatic::startEvent(AudioManager::FX_UseCrystal);
}

void PuzzleScreen::onGolemsHeartUsed(eng::Ref*) { spawnClearGolem(false); }
void PuzzleScreen::onRushersHeartUsed(eng::Ref*) { spawnClearGolem(true); }

void PuzzleScreen::onTeleportationCrystalUsed(eng::Ref*) {
    const ZelbarGridPosition from = _puzzle->getPlayerPosition();
    const std::vector<ZelbarGridPosition> cells = _puzzle->getPositionsOnGridAvailableForTeleportation(from);
    // With no cell to go to the player stays put and no creature is stunned; the sound plays all
    // the same.
    if (!cells.empty()) {
        // The upper bound is the last index: with 5 cells the draw goes up to 4. An empty list
        // would make it -1, which the test above rules out.
        const ZelbarGridPosition to = cells[size_t(ZelbarUtilities::randBetween(0, int(cells.size()) - 1))];
        // The target tile is balanced before the player is moved onto it, so the move finds the
        // tile in its new state.
        _puzzle->balanceTile(to.x, to.y, true, true);
        _logic.movePlayerOneStep(to, 0, true);
        // The stun covers the four side neighbours and no diagonals. For a target of (3, 2) these
        // are (4, 2), (2, 2), (3, 3) and (3, 1). At the board's edge the list also holds cells off
        // the grid.
        _puzzle->stunCreatures(STUN_TURNS, {{to.x + 1, to.y}, {to.x - 1, to.y}, {to.x, to.y + 1}, {to.x, to.y - 1}});
    }
    AudioStatic::startEvent(AudioManager::FX_UseCrystal);
}

void PuzzleScreen::onTsunamiWaveUsed(eng::Ref*) {
    _puzzle->onTsunamiWaveUsed();
    _logic.puzzleBoardCheck();
    AudioStatic::startEvent(AudioManager::FX_TsunamiWave);
}

void PuzzleScreen::onGoWithTheFlowUsed(eng::Ref*) {
    if (PuzzleToolbox* toolbox = _manager->getToolbox()) toolbox->onGoWithTheFlowUsed();
    _logic.puzzleBoardCheck();
    AudioStatic::startEvent(AudioManager::FX_GoWithTheFlow);
    closeOpenSidebarTab();
}

void PuzzleScreen::onChoseYourOwnLuckUsed(eng::Ref*) {
    if (PuzzleToolbox* toolbox = _manager->getToolbox()) toolbox->onChoseYourOwnLuckUsed();
    _logic.puzzleBoardCheck();
    AudioStatic::startEvent(AudioManager::FX_GoWithTheFlow);
    closeOpenSidebarTab();
}

void PuzzleScreen::onFreezeUsed(eng::Ref*) {
    if (PuzzleToolbox* toolbox = _manager->getToolbox()) toolbox->onFreezeUsed();
    _logic.puzzleBoardCheck();
    closeOpenSidebarTab();
    AudioStatic::startEvent(AudioManager::FX_Freeze);
}

void PuzzleScreen::onBlizzardUsed(eng::Ref*) {
    // The ability costs a random piece from the toolbox, and its freeze lasts 3 turns against the
    // 5 of the Crystal of Blizzard.
    if (PuzzleToolbox* toolbox = _manager->getToolbox()) toolbox->removeRandomPiece();
    _puzzle->freezeAllCreatures(BLIZZARD_FREEZE_TURNS);
    closeOpenSidebarTab();
    AudioStatic::startEvent(AudioManager::FX_Blizzard);
}

void PuzzleScreen::onGeyserUsed(eng::Ref*) {
    if (PuzzleToolbox* toolbox = _manager->getToolbox()) toolbox->onGeyserUsed();
    closeOpenSidebarTab();
    AudioStatic::startEvent(AudioManager::FX_Geyser);
}

void PuzzleScreen::onAquaticLifeUsed(eng::Ref*) {
    if (PuzzleToolbox* toolbox = _manager->getToolbox()) toolbox->onAquaticLifeUsed();
    closeOpenSidebarTab();
    AudioStatic::startEvent(AudioManager::FX_AcquaticLife);
}

void PuzzleScreen::onRainbowUsed(eng::Ref*) {
    if (PuzzleToolbox* toolbox = _manager->getToolbox()) toolbox->onRainbowUsed();
    closeOpenSidebarTab();
    AudioStatic::startEvent(AudioManager::FX_Rainbow);
}

void PuzzleScreen::onFreshWindsUsed(eng::Ref*) {
    // Works on the puzzle alone; the toolbox and the sidebar's tabs are left as they are.
    _puzzle->onFreshWindsUsed();
    AudioStatic::startEvent(AudioManager::FX_FreshWinds);
}
