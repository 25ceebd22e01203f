// The mini tutorial's remarks by phase, its pointer at the power tab, and its registrations.
#include "puzzle/components/NewElementMiniTutorial.h"

#include "engine/notify/NotificationCenter.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Notifications.h"
#include "game/state/StateManager.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/popins/PuzzlePopInManager.h"

NewElementMiniTutorial::NewElementMiniTutorial(PuzzleTile::Type taught, bool newPower, PuzzlePopInManager* popIns)
    : element(taught), isNewPower(newPower), popInManager(popIns) {
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, GF_OBSERVER(NewElementMiniTutorial::onPhaseStarted), Notifications::PHASE_STARTED);
    center->addObserver(this, GF_OBSERVER(NewElementMiniTutorial::onPathCleared), Notifications::PATH_CLEARED);
}

// No phase start or cleared path may reach a tutorial the puzzle has let go.
NewElementMiniTutorial::~NewElementMiniTutorial() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

PuzzleNarrativePopIn::PopInType NewElementMiniTutorial::companion() const {
    return teachesRed() ? PuzzleNarrativePopIn::RED_COMPANION : PuzzleNarrativePopIn::YELLOW_COMPANION;
}

// The player copies its gender into the sound manager when it is made.
PuzzleNarrativePopIn::PopInType NewElementMiniTutorial::playerPortrait() {
    const AudioManager* audio = AudioStatic::manager();
    return audio && audio->playerIsMale ? PuzzleNarrativePopIn::PLAYER_MALE : PuzzleNarrativePopIn::PLAYER_FEMALE;
}

void NewElementMiniTutorial::say(PuzzleNarrativePopIn::PopInType speaker, const char* text, int milliseconds) {
    if (popInManager) popInManager->createNarrativePopIn(speaker, text, milliseconds, false);
}

void NewElementMiniTutorial::onPhaseStarted(eng::Ref*) {
    const int phase = PuzzleTurnManager::_currentPhase;
    const StateManager* state = StateManager::_instance;
    if (phase == INTRODUCTION_PHASE) {
        if (!isNewPower) {
            say(playerPortrait(), OTHER_ELEMENTS_HINT, INTRODUCTION_MILLISECONDS);
            return;
        }
        say(companion(), teachesRed() ? RED_INTRODUCTION : YELLOW_INTRODUCTION, INTRODUCTION_MILLISECONDS);
        if (popInManager)
            pointerPopIn.reset(popInManager->createPopIn(PuzzleNarrativePopIn::SLIDE_VERTICAL_POINTER, POINTER_CELL));
    } else if (phase == SWITCH_PHASE && isNewPower) {
        if (!(state && state->hasUsedAnotherColorPiece))
            say(companion(), teachesRed() ? RED_SWITCH : YELLOW_SWITCH, SWITCH_MILLISECONDS);
    } else if (phase == ANOTHER_PATH_PHASE && !isNewPower && !pathCleared) {
        say(playerPortrait(), ANOTHER_PATH_HINT, ANOTHER_PATH_MILLISECONDS);
    }
}

// Once the player has switched colour, the pointer has done its job.
void NewElementMiniTutorial::update(float) {
    if (!pointerPopIn || !(StateManager::_instance && StateManager::_instance->elementSwitchedThisPuzzle)) return;
    pointerPopIn->hideThenDestroy();
    pointerPopIn.reset();
}
