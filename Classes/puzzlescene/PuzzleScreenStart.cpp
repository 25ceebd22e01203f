// The puzzle scene's show sequence: its notifications, the board input, the double tap, the
// time or turns display, the start overlay or its skip, the two begin steps and the music.
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "platform/gestures/TapGestureRecognizer.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzlescene/input/BeamDraw.h"
#include "puzzlescene/input/ShadowDraw.h"
#include "puzzlescene/input/TetrisDraw.h"
#include "puzzle/toolbox/BeamToolbox.h"
#include "puzzle/toolbox/ShadowToolbox.h"
#include "puzzle/toolbox/TetrisToolbox.h"
#include "hub/popups/OverlaySupport.h"
#include "puzzlescene/PuzzleScreen.h"
#include "hub/PuzzleSidebar.h"
#include "puzzlescene/PuzzleTimer.h"
#include "puzzlescene/StartPuzzleOverlay.h"
#include "puzzlescene/StormGraphics.h"
#include "puzzlescene/TutorialManager.h"
#include "story/StoryDirectorInterface.h"

namespace {

constexpr const char* BEGIN_STEP_KEY = "PuzzleScreen.beginStep2";
constexpr const char* STORM_TEXT = "STORM APPROACHING";
constexpr const char* TOWER_TEXT = "TOWER COUNTDOWN";
constexpr const char* VILLAGE_TEXT = "VILLAGE UNDER ATTACK";
constexpr const char* TURNS_TEXT = "TURN COUNTDOWN";

// The party codes of GameManager::getPartyComposition.
constexpr int PARTY_YELLOW_COMPANION = 1;
constexpr int PARTY_RED_COMPANION = 2;
// The companion values of the companion music parameter.
constexpr int ALONE_MUSIC = 0;
constexpr int HANA_MUSIC = 1;
constexpr int BUKKI_MUSIC = 2;

// Without a state manager this answers false, so callers need no null check of their own.
bool inTutorial() { return StateManager::_instance && StateManager::_instance->inTutorial; }

// The puzzle is dereferenced at once, so it must not be null.
bool isStoryBoard(const Puzzle* puzzle) {
    const auto board = puzzle->getAuthoredPuzzleType();
    return board == AuthoredPuzzle::STORY_BORDER_PATROL || board == AuthoredPuzzle::STORY_RIVER_RESCUE;
}

bool isRuinKind(PuzzleType::Type kind) {
    return kind == PuzzleType::RUIN_ESCAPE || kind == PuzzleType::GATED_RUIN_ESCAPE;
}

// Without an audio manager the choice is dropped silently and the puzzle goes on without it.
void selectMusic(int type, int value) {
    if (AudioManager* audio = AudioStatic::audio) audio->selectMusic(type, value);
}

}  // namespace

struct ScreenObserver {
    const char* name;
    eng::ObjectHandler handler;
};

// Fills a table that lives only for this call and walks it once, so a new notification needs one
// more row here. The BEGIN_PUZZLE row is the one that onBeginPuzzle takes back as soon as it runs.
void PuzzleScreen::registerNotifications() {
    const ScreenObserver observers[] = {
        {Notifications::LAUNCH_END_PUZZLE_OVERLAY, GF_OBSERVER(PuzzleScreen::onLaunchEndPuzzleOverlay)},
        {Notifications::LAUNCH_DEFEAT_OVERLAY, GF_OBSERVER(PuzzleScreen::onLaunchDefeatOverlay)},
        {Notifications::CLOSED_END_PUZZLE_OVERLAY, GF_OBSERVER(PuzzleScreen::onClosedEndPuzzleOverlay)},
        {Notifications::CLOSED_DEFEAT_OVERLAY, GF_OBSERVER(PuzzleScreen::onClosedDefeatOverlay)},
        {Notifications::PLAYER_ACTION_ENDED, GF_OBSERVER(PuzzleScreen::onPlayerActionEnded)},
        {Notifications::TURN_STARTED, GF_OBSERVER(PuzzleScreen::onTurnStarted)},
        {Notifications::PATH_CLEARED, GF_OBSERVER(PuzzleScreen::onPathCleared)},
        {Notifications::PATH_CLOSED, GF_OBSERVER(PuzzleScreen::onPathClosed)},
        {Notifications::PHASE_STARTED, GF_OBSERVER(PuzzleScreen::onPhaseStarted)},
        {Notifications::BEGIN_PUZZLE, GF_OBSERVER(PuzzleScreen::onBeginPuzzle)},
        {Notifications::ADD_ONE_PLAYER_TURN, GF_OBSERVER(PuzzleScreen::onAddOnePlayerTurn)},
        {Notifications::CASTER_CASTING, GF_OBSERVER(PuzzleScreen::onCasterCasting)},
        {Notifications::LAST_PIECE, GF_OBSERVER(PuzzleScreen::onLastPiece)},
        {Notifications::SHOW_TUTORIAL_POPUP_IF_NEEDED, GF_OBSERVER(PuzzleScreen::onShowTutorialPopupIfNeeded)},
        {Notifications::RUN_AWAY_BUTTON_TAPPED, GF_OBSERVER(PuzzleScreen::onRunAwayBtnTapped)},
        {Notifications::RESTART_BUTTON_TAPPED, GF_OBSERVER(PuzzleScreen::onRestartBtnTapped)},
        {Notifications::DRAWING_CREATED, GF_OBSERVER(PuzzleScreen::onDrawingCreated)},
        {Notifications::DRAWING_CANCELLED, GF_OBSERVER(PuzzleScreen::onDrawingCancelled)},
        {Notifications::APP_DID_ENTER_BACKGROUND, GF_OBSERVER(PuzzleScreen::onEnterBackground)},
        {Notifications::APP_WILL_ENTER_FOREGROUND, GF_OBSERVER(PuzzleScreen::onEnterForeground)},
    };
    auto* center = eng::NotificationCenter::getInstance();
    for (const ScreenObserver& observer : observers) center->addObserver(this, observer.handler, observer.name);
    registerItemNotifications();
}

// Picks the input class that matches the kind of toolbox the hub holds. With no toolbox it returns
// early and leaves _draw as it was.
void PuzzleScreen::createDrawInterface() {
    PuzzleToolbox* toolbox = _manager->getToolbox();
    if (!toolbox) {
        eng::log("PuzzleScreen: the hub has no toolbox; the board takes no drawings");
        return;
    }
    // Stays null for a toolbox type the switch does not list; the holder is then emptied and no
    // graphics are set up.
    Draw* draw = nullptr;
    switch (toolbox->getToolboxType()) {
        // The cast is unchecked, so getToolboxType must agree with the real class of the toolbox.
        // A new type needs its own case with the matching pair of classes.
        case PuzzleToolbox::TETRIS:
            draw = new TetrisDraw(static_cast<TetrisToolbox*>(toolbox), _puzzleRoot, _manager, &_logic);
            break;
        case PuzzleToolbox::BEAM:
            draw = new BeamDraw(static_cast<BeamToolbox*>(toolbox), _puzzleRoot, _manager, &_logic);
            break;
        case PuzzleToolbox::SHADOW:
            draw = new ShadowDraw(static_cast<ShadowToolbox*>(toolbox), _puzzleRoot, _manager, &_logic);
            break;
    }
    // The holder takes its own reference first; only then can the one from new be released without
    // destroying the object.
    _draw.reset(draw);
    if (draw) draw->release();  // the holder keeps it
    if (_draw) _draw->initGraphics(_rotationRing, _drawAssistTile1.get(), _drawAssistTile2.get());
}

void PuzzleScreen::addDoubleTapRecognizer() {
    auto* doubleTap = gfgesture::TapGestureRecognizer::create(DOUBLE_TAP_TAPS);
    if (!doubleTap) return;
    doubleTap->setCancelsTouchesInView(true);
    doubleTap->setHandler([this](gfgesture::TapGestureRecognizer&) { onDoubleTap(); });
    addChild(doubleTap);
}

// --- time or turns ---

void PuzzleScreen::createTimerDisplay() {
    // Stays null for a puzzle with neither a clock nor a turn countdown, which leaves the holder
    // empty. When a puzzle has both, the clock wins because it is tested first.
    PuzzleTimer* timer = nullptr;
    if (_puzzle->hasTimer()) {
        _manager->startTimer();
        // The timer is started before it is read, and the cast drops the fraction: 89.9 seconds
        // become 89.
        _timeLeft = int(_manager->getTimeLeft());
        if (_puzzleType == PuzzleType::STORMY_PATHFINDING && _storm) {
            // The storm gets the same whole seconds as _timeLeft, so both start from one value.
            _storm->setTimeLeft(float(_timeLeft));
            timer = PuzzleTimer::createNew(STORM_TEXT, true, _puzzleTimerAnchor, false);
        } else {
            timer = PuzzleTimer::createNew(TOWER_TEXT, false, _puzzleTimerAnchor, false);
        }
    } else if (_puzzle->hasTurnCountdown()) {
        const char* text = _puzzleType == PuzzleType::VILLAGE_ATTACK ? VILLAGE_TEXT : TURNS_TEXT;
        timer = PuzzleTimer::createNew(text, false, _puzzleTimerAnchor, true);
        // Shows the starting count without a flash. The text can be set before the display is in
        // the scene, since PuzzleTimer::onEnter writes only the warning label and leaves the
        // counter's text alone.
        if (timer) timer->updateTurnsLeft(_puzzle->getTurnsRemaining(), false);
    }
    _timer.reset(timer);
}

void PuzzleScreen::addTimerDisplay() {
    // The parent check lets this be called again without adding the display twice.
    if (_timer && !_timer->getParent()) addChild(_timer.get(), TIMER_Z);
}

// --- the start ---

bool PuzzleScreen::mayStartOverlayBeSkipped(Puzzle* puzzle) {
    // A missing puzzle, a turn countdown, two fixed kinds and the tutorial all rule the skip out.
    // A kind not seen before does too; the overlay marks it as seen when it is shown, so a later
    // puzzle of that kind may skip.
    if (!puzzle || puzzle->hasTurnCountdown()) return false;
    const PuzzleType::Type type = puzzle->getPuzzleType();
    if (type == PuzzleType::TOWER_VORTEX || type == PuzzleType::STORMY_PATHFINDING) return false;
    StateManager* state = StateManager::_instance;
    return state && !state->inTutorial && state->hasSeenPuzzleType(type);
}

void PuzzleScreen::launchStartOverlay() {
    // Input stays off through the overlay and the first begin step; beginPuzzleStep2 turns it on
    // again.
    enableInput(false);
    StartPuzzleOverlay* overlay = StartPuzzleOverlay::createFromLayout();
    if (!overlay) {
        // Without its overlay the puzzle still has to begin.
        eng::log("PuzzleScreen: the start overlay could not be read; the puzzle begins without it");
        // Calls the first begin step directly in place of waiting for BEGIN_PUZZLE, which the
        // overlay would have posted. The rest of the sequence is the same.
        _logic.setRunning(true);
        onBeginPuzzle();
        return;
    }
    // Must come before addChild: the overlay's onEnter reads the puzzle through the hub given here
    // and uses the sidebar.
    overlay->setup(_manager, _sidebar.get());
    _startOverlay.reset(overlay);
    addChild(overlay, OVERLAY_Z);
    // The two flags end at different times: showing ends in the first begin step, pending only in
    // the second, so between them the overlay is gone but the start is not finished.
    _startOverlayShowing = true;
    _startOverlayPending = true;
    _logic.pausePuzzle();
}

// Step 1 of the begin sequence: the board comes forward from under the overlay.
void PuzzleScreen::onBeginPuzzle(eng::Ref*) {
    // Dropped first, so a second BEGIN_PUZZLE cannot run the sequence again.
    eng::NotificationCenter::getInstance()->removeObserver(this, Notifications::BEGIN_PUZZLE);
    if (_timer) _timer->onPuzzleStart();
    _startOverlayShowing = false;
    if (_startOverlay) {
        // Leaving the scene runs the overlay's onExit, which cancels a piece still in flight and
        // shows the toolbox pieces again.
        _startOverlay->removeFromParent();
        _startOverlay.reset();
    }
    const int aspect = ZelbarUtilities::getAspectRatio();
    if (aspect == ZelbarUtilities::ASPECT_OTHER && _frameLeftCover) _frameLeftCover->setVisible(false);
    Player* player = _manager->getPlayer();
    // The player's node is made visible before the opening animation that receives the player.
    if (player->getNode()) player->getNode()->setVisible(true);
    _puzzle->animatePuzzleAtStart(player);
    if (aspect == ZelbarUtilities::ASPECT_4_3) showBorder();
    if (_sidebar) _sidebar->onBeginPuzzle();
    // The second step waits while the opening animation plays. Until then input is still off and,
    // after an overlay, the puzzle is still paused.
    screenkit::runOnce(this, BEGIN_STEP_DELAY, BEGIN_STEP_KEY, [this] { beginPuzzleStep2(); });
}

// Undoes what launchStartOverlay set: the pause, the disabled input and the pending flag. The
// first turn begins last, when a tutorial, if there is one, is already known to _logic.
void PuzzleScreen::beginPuzzleStep2() {
    chooseMusic();
    _logic.unpausePuzzle();
    enableInput(true);
    _startOverlayPending = false;
    if (_sidebar) _sidebar->refreshPieceNumGuis(ZelbarEnums::NO_TAB);
    if (inTutorial()) {
        eng::log("Tutorial");
        startTutorial();
    }
    _manager->getPlayer()->shrinkAndGrowNode();
    if (PuzzleTurnManager* turns = _puzzle->getTurnManager()) turns->beginFirstTurn();
}

void PuzzleScreen::startTutorial() {
    // _tutorial is a raw pointer that owns one reference, so an earlier manager is released before
    // the new one replaces it.
    if (_tutorial) _tutorial->release();
    _tutorial = new TutorialManager(_manager);
    // The flow is chosen before the first message is triggered, because the messages come from it.
    _tutorial->chooseTutorialFlow(_puzzle->getAuthoredPuzzleType());
    _tutorial->triggerNextTutorialMessage();
    _logic.setTutorial(_tutorial);
    _tutorialRunning = true;
    // The counter is static and outlives a single manager, so each tutorial has to start it from
    // zero.
    TutorialManager::numMoves = 0;
}

// Makes two separate choices: standard or action music from kind, board and story, then the
// companion parameter from board and party.
void PuzzleScreen::chooseMusic() {
    const int party = _manager->getPartyComposition();
    const PuzzleType::Type kind = _puzzleType;
    const bool storyBoard = isStoryBoard(_puzzle.get());
    const bool actionKind = kind == PuzzleType::VILLAGE_ATTACK || kind == PuzzleType::STORMY_PATHFINDING;
    const bool storyEvent = StoryDirectorInterface::_instance && StoryDirectorInterface::_instance->isStoryEventInProgress();
    // A plain kind stays standard unless a story event runs outside the tutorial. A village attack
    // skips this branch even with no story event, and ends as action music unless the board is a
    // story board.
    if (!actionKind && (!storyEvent || inTutorial())) {
        eng::log("SelectMusic standard");
        selectMusic(AudioManager::STANDARD, 1);
    } else if (storyBoard || (party == PARTY_YELLOW_COMPANION && isRuinKind(kind))) {
        selectMusic(AudioManager::STANDARD, 1);
    } else {
        selectMusic(AudioManager::ACTION, 0);
    }

    int companion = ALONE_MUSIC;
    if (storyBoard) {
        companion = HANA_MUSIC;
    } else if (party == PARTY_RED_COMPANION) {
        // Half chance: a draw of 1 gives the companion value, 0 leaves the music alone. The yellow
        // companion draws the same way below, but in a ruin the test short-circuits and no draw is
        // made.
        companion = ZelbarUtilities::randBetween(0, 1) == 1 ? HANA_MUSIC : ALONE_MUSIC;
    } else if (party == PARTY_YELLOW_COMPANION &&
               (isRuinKind(kind) || ZelbarUtilities::randBetween(0, 1) == 1)) {
        companion = BUKKI_MUSIC;
    }
    eng::log(companion == HANA_MUSIC ? "set hana MX" : companion == BUKKI_MUSIC ? "set bukki MX" : "set alone MX");
    selectMusic(AudioManager::COMPANION, companion);
}
