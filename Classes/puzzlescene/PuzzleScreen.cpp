// The puzzle scene's life: building the scene, what it does when shown and when it leaves,
// each frame, and its layout bindings.
#include "puzzlescene/PuzzleScreen.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/SingleInstance.h"
#include "frame/layout/LayoutCopies.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/SceneRegistry.h"
#include "frame/values/Debug.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "puzzlescene/input/Draw.h"
#include "puzzle/Puzzle.h"
#include "puzzlescene/EndPuzzleOverlay.h"
#include "hub/popups/OverlaySupport.h"
#include "hub/PuzzleSidebar.h"
#include "puzzlescene/PuzzleTimer.h"
#include "puzzlescene/StartPuzzleOverlay.h"
#include "puzzlescene/StormGraphics.h"
#include "puzzlescene/TutorialManager.h"

GF_STATE_DEFINE(PuzzleScreen, numRestarts, 0);

GameManager* PuzzleScreen::_manager = nullptr;

namespace {

// Textures only this scene uses, dropped when it leaves.
constexpr const char* SCENE_TEXTURES[] = {"puzz-finger0.png", "level_up_beam.png", "level_up_beam_base.png",
                                          "storm-warning.png"};

}  // namespace

eng::Scene* PuzzleScreen::scene(GameManager* hub) { return screenkit::hubScene<PuzzleScreen>(hub, "PuzzleScreen", "puzzle"); }

// This is the name that resolveEndOfPuzzle asks for when a puzzle is restarted or leads to
// another.
void PuzzleScreen::registerScene() { screenkit::registerScene<PuzzleScreen>(ZelbarEnums::PUZZLE); }

// The scene takes its touches as a set, after every claiming handler: a confirmation popup over
// it (whose overlay swallows) takes every touch beneath it, and the double tap sees each touch
// first and can take it from the scene.
PuzzleScreen::PuzzleScreen() { setTouchMode(TouchMode::AllAtOnce); }

// Matters only when onExit has not released the tutorial already: it sets the pointer to null, so
// the tutorial is not released twice.
PuzzleScreen::~PuzzleScreen() {
    if (_tutorial) _tutorial->release();
}

void PuzzleScreen::onEnter() {
    eng::Layer::onEnter();
    // Leaves before the frame update is scheduled, which is why update can use the hub without
    // testing it. onExit still runs after this and allows for a null puzzle.
    if (!_manager || !_manager->getCurrentPuzzle() || !_manager->getPlayer()) {
        eng::log("PuzzleScreen: no game hub with a puzzle and a player; nothing to show");
        return;
    }
    // The board's cells and the pieces' squares read each of their layouts once and copy it.
    LayoutCopies::Scope copies;
    _manager->generatePuzzle();
    scheduleUpdate();
    setTouchEnabled(true);
    registerNotifications();
    _puzzle.reset(_manager->getCurrentPuzzle());
    _puzzleType = _puzzle->getPuzzleType();
    // Needs the generated puzzle, since it places the token and works out the reachable tiles. It
    // also clears the controller's tutorial, so any tutorial has to be set after it.
    _logic.initForPuzzle(_manager);
    buildGraphics();
    createDrawInterface();
    addDoubleTapRecognizer();
    // A walk stopped halfway leaves the inner node off its place, because stopWalking only ends
    // the slide. Without this the token would stand beside its cell in the new scene.
    if (eng::Node* inner = _manager->getPlayer()->getInnerNode()) inner->setPosition(eng::Vec2());
    createTimerDisplay();
    _startSkippable = mayStartOverlayBeSkipped(_puzzle.get());
    const bool skip = _manager->skipStartOverlay && _startSkippable;
    // The request holds for one entry and is used up even when this puzzle does not allow the
    // skip. Otherwise it would take the overlay from a later puzzle.
    _manager->skipStartOverlay = false;
    if (skip) {
        addTimerDisplay();
        // With no start overlay, the puzzle is set running here, as the controller passes no frame
        // steps to it before that.
        _logic.setRunning(true);
        onBeginPuzzle();
    } else {
        screenkit::runOnce(this, TIMER_DISPLAY_DELAY, "PuzzleScreen.timerDisplay", [this] { addTimerDisplay(); });
        launchStartOverlay();
    }
    setTouchPriority(TOUCH_PRIORITY);
    setLocalZOrder(0);
}

void PuzzleScreen::onExit() {
    eng::Layer::onExit();
    unscheduleUpdate();
    eng::log("unscheduled PuzzleScreen update");
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    // Drops the controller's own registrations, which removeAllObservers above does not cover
    // because they were made for the controller and not for this scene. It also stops a walk whose
    // callback would reach the controller.
    _logic.removePuzzleStatusListeners();
    // The board node comes from the puzzle, not from this scene, so it is taken off the root. The
    // parent test leaves it alone if it already hangs somewhere else.
    if (_puzzle && _puzzle->getBoardNode() && _puzzle->getBoardNode()->getParent() == _puzzleRoot)
        _puzzleRoot->removeChild(_puzzle->getBoardNode());
    // The delayed timer display captures this scene, so it must not fire after the scene has left.
    unscheduleAllTimers();
    stopAllActions();
    for (const char* texture : SCENE_TEXTURES) eng::TextureCache::getInstance()->removeTextureForKey(texture);
    _draw.reset();
    // The controller holds the tutorial without retaining it, so its pointer is cleared before the
    // release.
    _logic.setTutorial(nullptr);
    if (_tutorial) _tutorial->release();
    _tutorial = nullptr;
    eng::log("ON EXIT: %d %d", Debug::NB_TESTED, Debug::NB_GAME_OBJECTS);
}

void PuzzleScreen::update(float dt) {
    eng::Layer::update(dt);
    _manager->update(dt);
    // The tutorial gets a frame step only while both the scene and the saved state say it is
    // running.
    if (_tutorial && _tutorialRunning && StateManager::_instance && StateManager::_instance->inTutorial)
        _tutorial->update(dt);
    if (_draw) _draw->onUpdate(dt);
    _logic.update(dt);
    // Everything below concerns the clock, so a puzzle without a timer is done here.
    if (!_puzzle || !_puzzle->hasTimer()) return;
    // The fraction is cut off, so 10.9 seconds left shows as 10. The label, the storm and the
    // countdown mark all use this whole number.
    _timeLeft = int(_manager->getTimeLeft());
    // A timer in turns mode does not show seconds, so its label is left alone.
    if (_timer && !_timer->isTurnsMode()) _timer->setTimerLbl(_timeLeft);
    if (_storm) _storm->setTimeLeft(float(_timeLeft));
    // Once, in the first frame at the mark, not in every frame of that second.
    const bool atCountdownMark = _timeLeft == COUNTDOWN_SECONDS;
    if (atCountdownMark && !_wasAtCountdownMark) AudioStatic::startEvent(AudioManager::FX_Countdown);
    // Storing false as well lets the sound play again if the time left rises above the mark and
    // comes back down to it.
    _wasAtCountdownMark = atCountdownMark;
}

// An index below 0, or equal to BORDER_CHARACTERS or above, gives null and does not read outside
// the array.
eng::Node* PuzzleScreen::getCharacter(int index) const {
    return index >= 0 && index < BORDER_CHARACTERS ? _characters[index] : nullptr;
}

// Ties the layout's nodes to the members of the same name. A member renamed here has to be renamed
// in the layout too, and a new one must be added to this list for bindMember to find it.
const layoutbind::Table<PuzzleScreen> PuzzleScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(PuzzleScreen, _puzzleRoot),
            GF_LAYOUT_MEMBER(PuzzleScreen, _rotationRing),
            GF_LAYOUT_MEMBER(PuzzleScreen, _frameTop),
            GF_LAYOUT_MEMBER(PuzzleScreen, _frameBottom),
            GF_LAYOUT_MEMBER(PuzzleScreen, _frameLeft),
            GF_LAYOUT_MEMBER(PuzzleScreen, _frameEntrance),
            GF_LAYOUT_MEMBER(PuzzleScreen, _frameExit),
            GF_LAYOUT_MEMBER(PuzzleScreen, _frameLeftCover),
            GF_LAYOUT_MEMBER(PuzzleScreen, _notYourTurnVignetteParent),
            GF_LAYOUT_MEMBER(PuzzleScreen, _notYourTurnVignette0),
            GF_LAYOUT_MEMBER(PuzzleScreen, _notYourTurnVignette1),
            GF_LAYOUT_MEMBER(PuzzleScreen, _notYourTurnVignette2),
            GF_LAYOUT_MEMBER(PuzzleScreen, _notYourTurnVignette3),
            GF_LAYOUT_MEMBER(PuzzleScreen, _puzzleTimerAnchor),
            GF_LAYOUT_MEMBER(PuzzleScreen, _bgSocket),
        },
};
GF_REGISTER_LAYOUT_BINDINGS(PuzzleScreen);

// The macro supplies the whole body, including the return value, and can reach the parameters only
// by the names they have here.
bool PuzzleScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}
