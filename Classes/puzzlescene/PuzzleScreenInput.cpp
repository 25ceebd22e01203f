// The puzzle scene's input: the one active touch between the board input and the sidebar, the
// double tap over the overlays, the back key, retreat and restart with their questions.
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "frame/audio/AudioStatic.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "game/PlayerInventory.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "puzzlescene/input/Draw.h"
#include "puzzle/Puzzle.h"
#include "puzzlescene/EndPuzzleOverlay.h"
#include "puzzlescene/PuzzleScreen.h"
#include "hub/PuzzleSidebar.h"
#include "puzzlescene/StartPuzzleOverlay.h"

namespace {

// Leads one touch at a time to the board's drawing or to the sidebar, and takes the back key,
// retreat and restart through a question to the puzzle logic. _touchOwner carries the choice from
// the begin of a touch to its end; it changes when a drag may cross from one area to the other,
// and OWNER_LOCKED shuts both out. Touches are also dropped while an item is in use or the end
// sequence runs. The key and button handlers turn the keypad off before they ask, and declining
// turns it on again.
constexpr const char* TUTORIAL_QUESTION = "Skip the tutorial?";
constexpr const char* SANCTUARY_QUESTION = "Leave the [m]Sanctuary[/m]? (Your progress will be saved)";
constexpr const char* PUZZLE_QUESTION = "Leave this puzzle?";
constexpr const char* RESTART_QUESTION = "Restart the puzzle?";

StateManager* state() { return StateManager::_instance; }
bool inTutorial() { return state() && state()->inTutorial; }

}  // namespace

// --- touches ---

void PuzzleScreen::enableInput(bool enabled) {
    setTouchEnabled(enabled);
    setKeypadEnabled(enabled);
}

// True tells the caller to drop the touch. _itemInUse stays set from startItemUse to
// finishItemUse, so board and sidebar get no touches in between.
bool PuzzleScreen::touchesIgnored(const eng::Touch* touch, const char* logPrefix) const {
    if (!_endSequenceStarted && !_itemInUse) return false;
    if (touch->getID() != 0) eng::log("%s%d", logPrefix, touch->getID());
    return true;
}

// Without a sidebar the answer is false, so a true result also tells touchBegan and touchMoved
// that _sidebar can be used without a null test.
bool PuzzleScreen::isInsideSidebar(const eng::Touch* touch) const {
    if (!_sidebar) return false;
    return _sidebar->containsScreenPoint(touch->getLocation());
}

// Only the first touch of an event is followed; further fingers in the same event are dropped.
void PuzzleScreen::handleTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!touches.empty()) touchBegan(touches.front());
}
void PuzzleScreen::handleTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!touches.empty()) touchMoved(touches.front());
}
void PuzzleScreen::handleTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!touches.empty()) touchEnded(touches.front());
}
void PuzzleScreen::handleTouchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!touches.empty()) touchCancelled(touches.front());
}

void PuzzleScreen::touchBegan(eng::Touch* touch) {
    if (touchesIgnored(touch, "Touches Began ID: ")) return;
    if (_touchOwner == OWNER_LOCKED) return;
    _touchOwner = isInsideSidebar(touch) ? OWNER_SIDEBAR : OWNER_DRAW;
    if (_touchOwner == OWNER_DRAW) {
        if (_draw) _draw->onTouchBegan(touch);
        if (_sidebar) _sidebar->onTouchesBeganOutsideOfSidebar();
    } else {
        _sidebar->onTouchesBegan(touch);
    }
}

void PuzzleScreen::touchMoved(eng::Touch* touch) {
    if (touchesIgnored(touch, "Touches Moved ID: ")) return;
    const bool inside = isInsideSidebar(touch);
    if (_touchOwner == OWNER_DRAW) {
        if (inside && _draw && _draw->canActionsBeCancelledIfStartedTouchingSidebar()) {
            // The drawing is marked as cancelled before its touch is ended, so that the end does
            // not count as a finished drawing. After that the sidebar gets a begin of its own.
            _draw->forceCancelDrawingOnTouchEnd();
            _draw->onTouchEnded(touch);
            _sidebar->onTouchesBegan(touch);
            _touchOwner = OWNER_SIDEBAR;
        } else if (_draw) {
            _draw->onTouchMoved(touch);
        }
    } else if (_touchOwner == OWNER_SIDEBAR) {
        // The way back mirrors the one above: the sidebar's touch is ended and the board gets a
        // begin, so both sides see a begin and an end for their part of the drag.
        if (!inside && _sidebar->canActionsBeCancelledIfStartedTouchingGrid()) {
            _sidebar->onTouchesEnded(touch);
            if (_draw) _draw->onTouchBegan(touch);
            _touchOwner = OWNER_DRAW;
        } else {
            _sidebar->onTouchesMoved(touch);
        }
    }
}

void PuzzleScreen::endTouch(eng::Touch* touch) {
    if (_touchOwner == OWNER_DRAW && _draw) _draw->onTouchEnded(touch);
    if (_touchOwner == OWNER_SIDEBAR && _sidebar) _sidebar->onTouchesEnded(touch);
    // The lock outlives the touch: prepareForEndOverlay sets it, and clearing it here would let
    // the next touch reach the board under the overlay.
    if (_touchOwner != OWNER_LOCKED) _touchOwner = OWNER_NONE;
}

void PuzzleScreen::touchEnded(eng::Touch* touch) {
    if (touchesIgnored(touch, "Touches Ended ID: ")) return;
    endTouch(touch);
}

// A touch the double tap took for itself: whatever it started on the board is cancelled.
void PuzzleScreen::touchCancelled(eng::Touch* touch) {
    if (touchesIgnored(touch, "Touches Ended ID: ")) return;
    if (_touchOwner == OWNER_DRAW && _draw) _draw->forceCancelDrawingOnTouchEnd();
    endTouch(touch);
}

void PuzzleScreen::onDoubleTap() {
    if (_startOverlayShowing) {
        // A start overlay that can't be skipped swallows the tap; it does not fall through to the
        // end overlay.
        if (!_startSkippable || !_startOverlay) return;
        _startOverlay->onDoubleTapToSkip();
        _startOverlayShowing = false;
    } else if (_endOverlayShowing && _endOverlay) {
        _endOverlay->onDoubleTapToSkip();
        _endOverlayShowing = false;
    }
}

// --- back key and retreat ---

std::string PuzzleScreen::retreatQuestion(PuzzleType::Type type) {
    // The tutorial is tested first, so a shrine inside the tutorial still gets the tutorial's
    // question.
    if (inTutorial()) return TUTORIAL_QUESTION;
    return type == PuzzleType::SHRINE ? SANCTUARY_QUESTION : PUZZLE_QUESTION;
}

void PuzzleScreen::askToRetreat() {
    AreYouSurePopup::createNew(this, GF_CALL(PuzzleScreen::onRetreatConfirmed), GF_CALL(PuzzleScreen::onRetreatDeclined),
                               retreatQuestion(_puzzleType), true);
}

void PuzzleScreen::onBackKey() {
    // Off while the question is open, so that a second press can't stack a second popup.
    setKeypadEnabled(false);
    askToRetreat();
}

void PuzzleScreen::onRunAwayBtnTapped(eng::Ref*) {
    setKeypadEnabled(false);
    // The tutorial and the shrine ask on each tap. Elsewhere the question is skipped once
    // hasRetreatedPuzzle is set, while the back key asks regardless of that flag.
    const bool askAnyway = inTutorial() || _puzzleType == PuzzleType::SHRINE;
    if (!askAnyway && state() && state()->hasRetreatedPuzzle) {
        onRetreatConfirmed();
        return;
    }
    askToRetreat();
}

void PuzzleScreen::onRetreatDeclined() { setKeypadEnabled(true); }

void PuzzleScreen::onRetreatConfirmed() {
    // Skipping the tutorial leaves the flag alone, so the first retreat from an ordinary puzzle
    // still asks.
    if (!inTutorial() && state()) state()->hasRetreatedPuzzle = true;
    enableInput(false);
    AudioStatic::stopEventImmediate(AudioManager::FX_Countdown);
    if (PlayerInventory* inventory = _manager->getPlayer()->getInventory()) inventory->cleanupDisplays();
    _puzzle->retreatFromPuzzle();
    _logic.resolveEndOfPuzzle();
    // Stopped after the end is resolved, so a victory sound started during the resolving is cut
    // off too.
    AudioStatic::stopEventImmediate(AudioManager::FX_Victory);
}

// --- restart ---

void PuzzleScreen::onRestartBtnTapped(eng::Ref*) {
    setKeypadEnabled(false);
    if (state() && state()->hasRestartedPuzzle) {
        restartPuzzle();
        return;
    }
    // Declining shares the retreat's handler, since all it has to do is turn the keypad back on.
    AreYouSurePopup::createNew(this, GF_CALL(PuzzleScreen::onRestartConfirmed), GF_CALL(PuzzleScreen::onRetreatDeclined),
                               RESTART_QUESTION, true);
}

void PuzzleScreen::onRestartConfirmed() {
    if (state()) state()->hasRestartedPuzzle = true;
    restartPuzzle();
}

void PuzzleScreen::restartPuzzle() {
    enableInput(false);
    // The old screen stops listening before the puzzle restarts, or it would react to
    // notifications posted while the new one is set up.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    _manager->restartCurrentPuzzle();
    // The new scene is built from the manager, so the manager's puzzle has to be restarted first.
    eng::Director::getInstance()->replaceScene(scene(_manager));
    unscheduleUpdate();
    ++numRestarts;
    eng::log("Number Restarts: %d", numRestarts);
}
