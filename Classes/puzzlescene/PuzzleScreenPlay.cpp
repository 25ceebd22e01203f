// The puzzle scene in play: the turn and phase reactions, the markers of the paths to the exits,
// the vignette of the board's turns, and the end of the puzzle (won, lost, closed).
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/layout/AnimationManager.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/grid/Pathfinder.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/PlayerInventory.h"
#include "game/items/Item.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/creatures/SplasherGolem.h"
#include "puzzle/popins/PuzzlePopInManager.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "puzzlescene/DefeatPopup.h"
#include "puzzlescene/EndPuzzleOverlay.h"
#include "puzzlescene/input/Draw.h"
#include "hub/popups/OverlaySupport.h"
#include "puzzlescene/PuzzleScreen.h"
#include "puzzlescene/PuzzleScreenParts.h"
#include "hub/PuzzleSidebar.h"
#include "puzzlescene/PuzzleTimer.h"
#include "puzzlescene/StormGraphics.h"
#include "puzzlescene/TutorialManager.h"

namespace {

// Reacts to the puzzle's notifications, from the player's turns to the closing overlay. Input and
// vignette alternate: the end of the player's action turns input off and darkens the view, the
// start of the player's turn undoes both. _pathToExitShown records that a way out is open, not
// that its markers are on screen, so the markers can be cleared for the board's turns and built
// again from the flag. Winning and losing both pass through prepareForEndOverlay, which detaches
// the screen from play, and both finish in resolveEndOfPuzzle.
constexpr const char* END_OVERLAY_KEY = "PuzzleScreen.endOverlay";
constexpr const char* DEFEAT_POPUP_KEY = "PuzzleScreen.defeatPopup";
constexpr const char* VIGNETTE_HIDE_KEY = "PuzzleScreen.hideVignette";
constexpr const char* BORDER_HIDE = "Hide";
constexpr const char* EXIT_ARROW_LAYOUT = "RedTriangle.layout";
constexpr const char* ARROW_LAYOUT = "RedTriangle2.layout";
constexpr const char* DOT_LAYOUT = "RedDot.layout";
constexpr int PLAYER_TURN = 0;
constexpr int ARROW_CHILD = 0;

// The arrow's turn for the direction it points in (its look points right).
float arrowRotation(ZelbarGridPosition from, ZelbarGridPosition to) {
    if (to.y < from.y) return 90;
    if (to.x < from.x) return 180;
    if (to.y > from.y) return 270;
    return 0;
}

}  // namespace

// --- turns and phases ---

void PuzzleScreen::onTurnStarted(eng::Ref*) {
    // Turns other than the player's leave input off and the vignette up.
    if (PuzzleTurnManager::_currentTurn != PLAYER_TURN) return;
    enableInput(true);
    // The markers were cleared when the player's last action ended, and the board may have changed
    // since, so they are computed afresh.
    if (_pathToExitShown) buildPathToExit();
    hideVignette();
}

void PuzzleScreen::onPlayerActionEnded(eng::Ref*) {
    enableInput(false);
    clearPathToExit();
    showVignette();
    // The rest runs once per screen, the first time an action ends with the player on the grid. A
    // column below 0 means the player still stands at the entrance.
    if (_playerEnteredGrid || _manager->getPlayer()->getPuzzlePosition().x < 0) return;
    _playerEnteredGrid = true;
    if (ZelbarUtilities::getAspectRatio() != ZelbarUtilities::ASPECT_OTHER || !_frameLeftCover) return;
    _frameLeftCover->setVisible(true);
    // Starts from transparent, so the cover does not flash up at full strength before its fade.
    _frameLeftCover->setOpacity(0);
    _frameLeftCover->runAction(eng::Sequence::create(eng::FadeIn::create(FRAME_COVER_FADE_IN),
                                                     eng::CallFunc::create([this] { showBorder(); })));
}

void PuzzleScreen::onPhaseStarted(eng::Ref*) {
    PuzzleToolbox* toolbox = _manager->getToolbox();
    // Bailout mode needs both conditions: no open way to an exit and no piece left to make one
    // with.
    if (!_pathToExitShown && toolbox && toolbox->getPiecesLeft() == 0 && _sidebar) _sidebar->startBailoutMode();
    if (_timer && _timer->isTurnsMode()) _timer->updateTurnsLeft(_puzzle->getTurnsRemaining(), true);
}

void PuzzleScreen::onAddOnePlayerTurn(eng::Ref*) {
    AudioStatic::startEvent(AudioManager::FX_UsePotion);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::ADD_BONUS_TURN);
}

// A caster hands the player its piece to drag onto the board; one cast at a time.
void PuzzleScreen::onCasterCasting(eng::Ref* sender) {
    PuzzleToolbox* toolbox = _manager->getToolbox();
    auto* caster = dynamic_cast<CasterGolem*>(sender);
    if (!toolbox || !caster || toolbox->isCasterCasting()) return;
    toolbox->onCasterCast(caster->getCasterPiece());
    if (_sidebar) _sidebar->onCasterCast();
    if (_draw) _draw->onCasterCast();
    clearPathToExit();
    // The touch in progress loses its owner, so its remaining moves reach neither board nor
    // sidebar; dragging the caster's piece takes a new touch.
    _touchOwner = OWNER_NONE;
}

void PuzzleScreen::onLastPiece(eng::Ref*) {
    if (PuzzlePopInManager* popIns = _puzzle->getPopInManager())
        popIns->createPopIn(PuzzleNarrativePopIn::LAST_PIECE, "", LAST_PIECE_MILLISECONDS);
}

void PuzzleScreen::onShowTutorialPopupIfNeeded(eng::Ref*) {
    if (_tutorialRunning && _tutorial) _tutorial->triggerNextTutorialMessage();
}

void PuzzleScreen::onElementSwitched(eng::Ref* page) {
    // The page arrives as a boxed integer; a sender of another type is ignored and the shown page
    // stays.
    auto* boxed = dynamic_cast<eng::Integer*>(page);
    if (!boxed) return;
    _elementPage = boxed->getValue();
    placeBorderCharacters(true);
}

void PuzzleScreen::onEnterBackground(eng::Ref*) { _logic.pausePuzzle(); }
void PuzzleScreen::onEnterForeground(eng::Ref*) { _logic.unpausePuzzle(); }

// --- the vignette over the board's turns ---

void PuzzleScreen::showVignette() {
    // A hide still waiting from hideVignette would otherwise switch the parts off in the middle of
    // this fade.
    unschedule(VIGNETTE_HIDE_KEY);
    for (eng::Node* part : vignetteParts()) {
        if (!part) continue;
        // A fade-out that is still running would pull against the new fade, so it is stopped
        // first.
        part->stopAllActions();
        part->setVisible(true);
        part->setOpacity(0);
        part->runAction(eng::FadeTo::create(VIGNETTE_FADE, VIGNETTE_OPACITY));
    }
}

void PuzzleScreen::hideVignette() {
    for (eng::Node* part : vignetteParts())
        if (part) part->runAction(eng::FadeTo::create(VIGNETTE_FADE, 0));
    // The wait is as long as the fade, so the parts are switched off when they have become
    // transparent and not before.
    screenkit::runOnce(this, VIGNETTE_FADE, VIGNETTE_HIDE_KEY, [this] {
        for (eng::Node* part : vignetteParts())
            if (part) part->setVisible(false);
    });
}

// --- the paths to the exits ---

void PuzzleScreen::onPathCleared(eng::Ref*) {
    // Repeated notifications are ignored; without this test the same paths would be searched and
    // drawn again.
    if (_pathToExitShown) return;
    _pathToExitShown = true;
    buildPathToExit();
}

void PuzzleScreen::onPathClosed(eng::Ref*) {
    if (!_pathToExitShown) return;
    _pathToExitShown = false;
    clearPathToExit();
}

void PuzzleScreen::onDrawingCreated(eng::Ref*) {
    // The groups are hidden, not removed, so that a cancelled drawing can bring them back without
    // a new path search.
    for (auto& group : _exitMarkerGroups) group->setVisible(false);
}

void PuzzleScreen::onDrawingCancelled(eng::Ref*) {
    for (auto& group : _exitMarkerGroups) group->setVisible(true);
}

// Empties the marked cells together with the groups; stale marks would make addExitMarker skip
// those cells in the next build. _pathToExitShown is left alone, which lets onTurnStarted rebuild
// the markers.
void PuzzleScreen::clearPathToExit() {
    for (auto& group : _exitMarkerGroups) group->removeFromParent();
    _exitMarkerGroups.clear();
    _markedCells = {};
}

void PuzzleScreen::addExitMarker(eng::Node* group, ZelbarGridPosition cell, const char* layout, float rotation) {
    // The grid test has to come first, as the cell is used as an index right after it. A cell
    // takes one marker and the first one wins, so paths that share cells don't pile up dots.
    if (!Puzzle::isPositionOnGrid(cell) || _markedCells[cell.x][cell.y]) return;
    _markedCells[cell.x][cell.y] = true;
    eng::Node* marker = SpriteLoader::loadLayout(layout);
    if (!marker) return;
    // This compares pointers, not text, so the caller has to pass the ARROW_LAYOUT constant
    // itself. The turn goes to the arrow's child, not to the marker; for other layouts the
    // rotation is ignored.
    if (layout == ARROW_LAYOUT && !marker->getChildren().empty()) marker->getChildren()[ARROW_CHILD]->setRotation(rotation);
    PuzzleTile* tile = _puzzle->getTileAt(cell);
    eng::Node* board = _puzzle->getBoardNode();
    // A tile with a node gives its actual place; otherwise the place is computed from the cell.
    const eng::Vec2 place = tile && tile->getNode() ? tile->getNode()->getPosition() : ZelbarUtilities::puzzlePositionToPoint(cell);
    // Both places are in the board's space, while the marker hangs in a group under the puzzle
    // root, so the position is converted through world space.
    marker->setPosition(board ? group->convertToNodeSpace(board->convertToWorldSpace(place)) : place);
    group->addChild(marker);
}

void PuzzleScreen::buildPathToExit() {
    clearPathToExit();
    const ZelbarTileGrid grid = _manager->copyOfBoard();
    const ZelbarGridPosition player = _manager->getPlayer()->getPuzzlePosition();
    const bool atEntrance = player.x == ENTRANCE_COLUMN;
    // From the entrance the search starts on the first grid column in the player's row: a player
    // waiting beside row 3 starts from (0, 3).
    const ZelbarGridPosition start = atEntrance ? ZelbarGridPosition{0, player.y} : player;
    for (const ZelbarGridPosition& exit : _puzzle->getExitPositions_Grid()) {
        // From the entrance the way in must be open, or no exit can be reached.
        if (atEntrance && !_puzzle->isTileWalkableAt(start)) break;
        if (!Pathfinder::isAPath(start, exit, grid, true)) continue;
        eng::Node* group = eng::Node::create();
        _puzzleRoot->addChild(group);
        _exitMarkerGroups.emplace_back(group);
        const std::vector<ZelbarGridPosition> path = Pathfinder::reverseShortestPath(start, exit, grid);
        if (path.empty()) continue;
        // The path comes reversed: path[0] is the exit's end and path[1] the cell before it, which
        // gives the arrow its direction. A path of a single cell takes the player's own position
        // instead.
        const ZelbarGridPosition before = path.size() > 1 ? path[1] : player;
        const bool exitColumn = path[0].x == EXIT_COLUMN;
        addExitMarker(group, path[0], exitColumn ? EXIT_ARROW_LAYOUT : ARROW_LAYOUT, arrowRotation(before, path[0]));
        // The dots follow the arrow, so the arrow has already claimed its cell.
        for (size_t i = 1; i < path.size(); ++i) addExitMarker(group, path[i], DOT_LAYOUT, 0);
        // The first cell is itself a step to take when the player comes from the entrance. If the
        // path already holds it, the marked cells turn this call into a no-op.
        if (atEntrance) addExitMarker(group, start, DOT_LAYOUT, 0);
    }
}

// --- the end of the puzzle ---

void PuzzleScreen::collectSpecialReward() {
    Item* reward = _puzzle->getSpecialReward();
    if (!reward) return;
    Player* player = _manager->getPlayer();
    // This type pays out its power as attribute points, and like other rewards it is then passed
    // to the inventory.
    if (reward->getType() == Item::FreeAttributeItem) player->grantAttributePoints(reward->getPower());
    if (PlayerInventory* inventory = player->getInventory()) inventory->collect(reward);
}

void PuzzleScreen::onLaunchEndPuzzleOverlay(eng::Ref*) {
    // Detached first, so that a second notification can't collect the reward again or start a
    // second overlay.
    eng::NotificationCenter::getInstance()->removeObserver(this, Notifications::LAUNCH_END_PUZZLE_OVERLAY);
    if (_storm) _storm->stop();
    collectSpecialReward();
    // Makes touchesIgnored drop touches while the board plays its end and the overlay is still
    // waiting for its delay.
    _endSequenceStarted = true;
    _puzzle->animatePuzzleAtEnd(_manager->getPlayer());
    if (_border) eng::playTimeline(_border.get(), BORDER_HIDE);
    if (ZelbarUtilities::getAspectRatio() == ZelbarUtilities::ASPECT_OTHER && _frameLeftCover)
        _frameLeftCover->runAction(eng::FadeOut::create(FRAME_COVER_FADE_OUT));
    screenkit::runOnce(this, END_OVERLAY_DELAY, END_OVERLAY_KEY, [this] { showEndOverlay(); });
}

void PuzzleScreen::showEndOverlay() {
    prepareForEndOverlay();
    EndPuzzleOverlay* overlay = EndPuzzleOverlay::createFromLayout();
    if (!overlay) {
        eng::log("PuzzleScreen: the end overlay could not be read; the puzzle ends without it");
        // Without an overlay there is no closing notification to wait for, so the puzzle is
        // resolved here; otherwise it would stay open.
        _logic.resolveEndOfPuzzle();
        return;
    }
    overlay->setup(_manager, _sidebar.get());
    _endOverlay.reset(overlay);
    addChild(overlay, OVERLAY_Z);
    _endOverlayShowing = true;
}

void PuzzleScreen::onLaunchDefeatOverlay(eng::Ref*) {
    // Play is shut down at once, before the popup's delay, so the player can't act on the board in
    // between.
    prepareForEndOverlay();
    _manager->getPlayer()->onDefeated();
    screenkit::runOnce(this, DEFEAT_POPUP_DELAY, DEFEAT_POPUP_KEY, [this] { showDefeatPopup(); });
}

void PuzzleScreen::showDefeatPopup() {
    const PuzzleOutcome& outcome = _puzzle->getOutcome();
    const bool hasDetail = outcome.causeOfDefeat == PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE ||
                           outcome.causeOfDefeat == PuzzleOutcome::DEFEATED_BY_CREATURE;
    // The tile type goes along for the two causes tested above; for the others a type of 0 stands
    // in.
    const auto detail = hasDetail ? outcome.tileTypeUnderPlayer : PuzzleTile::Type(0);
    if (!DefeatPopup::createNew(outcome.causeOfDefeat, _manager, detail)) {
        eng::log("PuzzleScreen: the defeat popup could not be read; the puzzle ends without it");
        _logic.resolveEndOfPuzzle();
    }
}

// Takes the screen out of play for both endings. Removing the two launch observers keeps a win and
// a defeat from following each other, and without the pause and background ones the logic is no
// longer paused or resumed by them.
void PuzzleScreen::prepareForEndOverlay() {
    auto* center = eng::NotificationCenter::getInstance();
    for (const char* name : {Notifications::LAUNCH_END_PUZZLE_OVERLAY, Notifications::LAUNCH_DEFEAT_OVERLAY,
                             Notifications::PATH_CLEARED, Notifications::PATH_CLOSED, Notifications::PAUSE,
                             Notifications::UNPAUSE, Notifications::APP_DID_ENTER_BACKGROUND,
                             Notifications::APP_WILL_ENTER_FOREGROUND})
        center->removeObserver(this, name);
    AudioStatic::stopEventImmediate(AudioManager::FX_Countdown);
    clearPathToExit();
    // The lock takes over from _endSequenceStarted, which is cleared just below: begins return
    // early, moves find no owner, and endTouch leaves the lock in place.
    _touchOwner = OWNER_LOCKED;
    _endSequenceStarted = false;
    _logic.setRunning(false);
    _logic.onEndPuzzleOverlay();
    if (StateManager::_instance && StateManager::_instance->inTutorial) _tutorialRunning = false;
    unscheduleUpdate();
    enableInput(false);
}

void PuzzleScreen::onClosedEndPuzzleOverlay(eng::Ref*) {
    // Cleared before the puzzle is resolved, so a late double tap no longer reaches the closed
    // overlay.
    _endOverlayShowing = false;
    _logic.resolveEndOfPuzzle();
}

void PuzzleScreen::onClosedDefeatOverlay(eng::Ref*) { _logic.resolveEndOfPuzzle(); }
