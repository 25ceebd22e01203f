// The tutorial's flows, its next message, its per-frame step and its reactions to the player.
#include "puzzlescene/TutorialManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/SingleInstance.h"
#include "frame/values/Notifications.h"
#include "game/state/StateManager.h"
#include "hub/GameManager.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTileGrid.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/popins/PuzzlePopInManager.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "puzzlescene/PuzzleScreen.h"

namespace {

using Step = TutorialManager::PopupType;
using PopIn = PuzzleNarrativePopIn;

// Keeps a board's tutorial steps as a stack and moves through them on triggers, notifications and
// the per-frame update. chooseTutorialFlow loads the stack; triggerNextTutorialMessage pops a step
// and shows its text and pointer. The notification handlers share _current with the flow and may
// set it to a step that was never on the stack, which changes what update and the next trigger do.
// Pop-ins are looked up through the hub at each use, so without a current puzzle nothing is shown,
// yet the steps still advance.
struct Flow {
    int board;
    std::vector<Step> steps;  // in the order shown
};
// NO_POPUP uses up one trigger: on board 3 the trigger after EXPERIENCE only clears its text, and
// the one after that shows GOOD_ALVERTIST.
const std::vector<Flow> FLOWS = {
    {1, {TutorialManager::MOVEMENT, TutorialManager::MOVEMENT_2, TutorialManager::MOVEMENT_3}},
    {2, {TutorialManager::PIECE_PLACEMENT, TutorialManager::POWER}},
    {3, {TutorialManager::ROTATION, TutorialManager::EXPERIENCE, TutorialManager::NO_POPUP,
         TutorialManager::GOOD_ALVERTIST}},
    {4, {TutorialManager::ROCKS, TutorialManager::ROCKS_2}},
    {5, {TutorialManager::ITEMS, TutorialManager::MOVEMENT, TutorialManager::KEEPING_ITEMS}},
    {6, {TutorialManager::OTHER_ELEMENTS, TutorialManager::OTHER_ELEMENTS_2, TutorialManager::OTHER_ELEMENTS_3,
         TutorialManager::USING_ITEMS, TutorialManager::USING_ITEMS_2}},
};

// USING_ITEMS is absent because its answer depends on the items tab; advancesByItself handles it.
constexpr Step ALWAYS_SELF_ADVANCING[] = {TutorialManager::MOVEMENT_2, TutorialManager::PIECE_PLACEMENT,
                                          TutorialManager::ROCKS,      TutorialManager::ITEMS,
                                          TutorialManager::OTHER_ELEMENTS, TutorialManager::OTHER_ELEMENTS_3};

// The pointer a step shows (board 0: any board).
struct StepPointer {
    Step step;
    int board;
    PopIn::PopInType type;
    ZelbarGridPosition cell;
};
// MOVEMENT is tied to board 1 because board 5's flow contains it too and gets no pointer there.
const StepPointer STEP_POINTERS[] = {
    {TutorialManager::MOVEMENT, 1, PopIn::TAP_POINTER, {1, 1}},
    {TutorialManager::PIECE_PLACEMENT, 0, PopIn::DRAW_Z_POINTER, {4, 3}},
    {TutorialManager::ROTATION, 0, PopIn::TAP_POINTER, {10, 1}},
    {TutorialManager::USING_ITEMS, 0, PopIn::SLIDE_POINTER, {10, 3}},
    {TutorialManager::USING_ITEMS_2, 0, PopIn::TAP_POINTER, {10, 5}},
};
const ZelbarGridPosition SECOND_PIECE_HINT_CELL{4, 4};
constexpr int REMINDER_AFTER_TRIGGERS = 3;

}  // namespace

GF_STATE_DEFINE(TutorialManager, numMoves, 0);

std::vector<TutorialManager::PopupType> TutorialManager::flowFor(AuthoredPuzzle::Type board) {
    for (const Flow& flow : FLOWS)
        if (flow.board == board) return flow.steps;
    return {};
}

// The observers stay registered for the manager's whole life, so the handlers check the board or
// the current step themselves.
TutorialManager::TutorialManager(GameManager* hub) : _hub(hub) {
    auto* centre = eng::NotificationCenter::getInstance();
    centre->addObserver(this, GF_OBSERVER(TutorialManager::onValidPieceDrawn), Notifications::VALID_PIECE_DRAWN);
    centre->addObserver(this, GF_OBSERVER(TutorialManager::onBalanceCrystalUsed), Notifications::BALANCE_CRYSTAL_USED);
    centre->addObserver(this, GF_OBSERVER(TutorialManager::onOpenedItemSidebar),
                        Notifications::OPENED_ITEM_SIDEBAR_DURING_TUTORIAL);
    centre->addObserver(this, GF_OBSERVER(TutorialManager::onClosedItemSidebar),
                        Notifications::POTENTIALLY_CLOSED_ITEM_SIDEBAR_DURING_TUTORIAL);
    centre->addObserver(this, GF_OBSERVER(TutorialManager::onDrawingCancelled), Notifications::DRAWING_CANCELLED);
    centre->addObserver(this, GF_OBSERVER(TutorialManager::onPathCleared), Notifications::PATH_CLEARED);
}

// Undoes the constructor's registrations, so that no notification reaches a destroyed manager.
TutorialManager::~TutorialManager() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

void TutorialManager::chooseTutorialFlow(AuthoredPuzzle::Type board) { chooseTutorialFlow(board, flowFor(board)); }

// Loads the steps without showing any; the first appears on the next trigger. _current, the tab
// flag and the two early-remark flags carry over from the previous board. An empty list is logged
// and leaves an empty flow.
void TutorialManager::chooseTutorialFlow(AuthoredPuzzle::Type board, const std::vector<PopupType>& steps) {
    _board = board;
    if (steps.empty()) eng::log("ERROR. Incorrect tutorial type");
    // A stack: the first step shown is taken from the back.
    _flow.assign(steps.rbegin(), steps.rend());
    // The reminder on board 2 depends on the counter's parity, so it has to start from a known
    // value.
    if (board == AuthoredPuzzle::BLUE_TUTORIAL_2) _triggers = 0;
    // Only drops the reference; unlike hidePointer it does not ask the pop-in to hide.
    _pointer.reset();
    _pathCleared = false;
}

bool TutorialManager::advancesByItself(PopupType step) const {
    // With the tab closed this step waits for the player to open it; with the tab already open
    // there is nothing to wait for.
    if (step == USING_ITEMS) return _itemsTabOpen;
    return std::find(std::begin(ALWAYS_SELF_ADVANCING), std::end(ALWAYS_SELF_ADVANCING), step) !=
           std::end(ALWAYS_SELF_ADVANCING);
}

bool TutorialManager::onBoards(std::initializer_list<int> boards) const {
    return std::find(boards.begin(), boards.end(), int(_board)) != boards.end();
}

// Null without a hub or a current puzzle, so every caller checks the result.
PuzzlePopInManager* TutorialManager::popIns() const {
    Puzzle* puzzle = _hub ? _hub->getCurrentPuzzle() : nullptr;
    return puzzle ? puzzle->getPopInManager() : nullptr;
}

// The step's number is cast straight to the reader's condition, so the two enums must keep
// matching values when a step is added or moved.
void TutorialManager::showStepText(PopupType step, int milliseconds) {
    if (PuzzlePopInManager* manager = popIns())
        manager->createNarrativePopIn(
            PopIn::CHARACTER_0,
            TutorialReader::getTutorialTextForPuzzlePopInDuringPlay(
                TutorialReader::PuzzlePopInDuringPlayConditions(step), TEXT_INTERFACE),
            milliseconds, false);
}

void TutorialManager::hideNarratives() {
    if (PuzzlePopInManager* manager = popIns()) manager->hideThenDestroyNarrativePopIns();
}

void TutorialManager::hidePointer() {
    // Hiding must come before the reset, which gives up the reference.
    if (_pointer) _pointer->hideThenDestroy();
    _pointer.reset();
}

// One pointer is held at a time, so the old one goes first, even if no manager is there to create
// the new one. For a sidebar cell on a 568-point-wide screen, the shift is 568 - 480 = 88 points.
void TutorialManager::showPointer(PopIn::PopInType type, const ZelbarGridPosition& cell) {
    hidePointer();
    if (PuzzlePopInManager* manager = popIns()) _pointer.reset(manager->createPopIn(type, cell));
    // A cell past the board's last column points at the sidebar (a piece, the items tab, an
    // item): it counts in the drawer's 480-point frame, which on a wider screen stands right of
    // the board by the extra width, as the scene places it.
    if (_pointer && cell.x >= PuzzleBoard::COLUMNS)
        _pointer->setPositionX(_pointer->getPositionX() + eng::Director::getInstance()->getWinSize().width -
                               PuzzleScreen::SIDEBAR_FRAME_WIDTH);
}

void TutorialManager::triggerNextTutorialMessage() {
    eng::log("Trigger next Tutorial");
    // The drawing pointer of PIECE_PLACEMENT outlives its step, so it stays up while POWER's text
    // is shown.
    if (_current != PIECE_PLACEMENT) hidePointer();
    // Counts triggers on an empty flow as well, which the reminder below relies on.
    ++_triggers;
    if (!_flow.empty()) {
        // A self-advancing step's text is left to go in its own time. That includes USING_ITEMS
        // once the tab is open.
        if (_current != NO_POPUP && !advancesByItself(_current)) hideNarratives();
        _current = _flow.back();
        _flow.pop_back();
        if (_current == EXIT) AudioStatic::startEvent(AudioManager::FX_PopUp);
        if (_current != NO_POPUP) showStepText(_current, MESSAGE_MILLISECONDS);
        for (const StepPointer& pointer : STEP_POINTERS) {
            if (pointer.step != _current || (pointer.board && pointer.board != _board)) continue;
            // The tab is already open, so the slide pointer has nothing left to ask for.
            if (_current == USING_ITEMS && _itemsTabOpen) continue;
            showPointer(pointer.type, pointer.cell);
        }
        return;
    }
    // Board 2 repeats its reminder every second trigger once the flow is done.
    if (_board == AuthoredPuzzle::BLUE_TUTORIAL_2 && (_triggers - 1) % 2 == 1 && _triggers > REMINDER_AFTER_TRIGGERS) {
        // Counting from 0, triggers 1 and 2 show the board's two steps, 3 shows nothing, and 4, 6,
        // 8 and so on bring the reminder.
        hideNarratives();
        showStepText(_pathCleared ? REMINDER_TO_REACH_EXIT : REMINDER_TO_USE_ON_WATER, MESSAGE_MILLISECONDS);
    }
}

void TutorialManager::update(float) {
    // The trigger replaces MOVEMENT as the current step, so this does not fire again on the next
    // frame while numMoves is still 1.
    if (_board == AuthoredPuzzle::BLUE_TUTORIAL_1 && numMoves == 1 && _current == MOVEMENT) {
        triggerNextTutorialMessage();
        hidePointer();
    }
    // A step with nothing after it has nowhere to go: it waits for the player's actions.
    PuzzlePopInManager* manager = popIns();
    // PIECE_PLACEMENT, for example, gives way to POWER when its text starts hiding; POWER is not
    // self-advancing, so the flow then waits for a trigger.
    if (manager && !_flow.empty() && manager->isLastNarrativePopinHiding() && advancesByItself(_current))
        triggerNextTutorialMessage();
}

void TutorialManager::onValidPieceDrawn(eng::Ref*) {
    if (!onBoards({2, 3}) || !StateManager::_instance || !StateManager::_instance->inTutorial) return;
    // Replaces the current step but leaves the stack alone. VALID_PIECE is not self-advancing, so
    // update stops moving the flow until something triggers it.
    _current = VALID_PIECE;
    PuzzlePopInManager* manager = popIns();
    if (!manager) return;
    manager->createPopIn(PopIn::PIECE_DRAWN, "", DRAWN_MILLISECONDS);
    PuzzleToolbox* toolbox = _hub ? _hub->getToolbox() : nullptr;
    Drawing* drawing = toolbox ? toolbox->getCompletedDrawing() : nullptr;
    // With no finished drawing there is nothing to tap, so any older pointer is removed as well.
    if (!drawing) {
        hidePointer();
        return;
    }
    const eng::Rect box = drawing->getContainingBox(0);
    const float x = box.origin.x + box.size.width / 2;
    const float y = box.origin.y + box.size.height / 2;
    // Turns the centre of the drawing's box into a cell, dropping the fraction: a centre at (217,
    // 155) gives 180 / 40 = 4.5 and 140 / 40 = 3.5, so cell (4, 3).
    showPointer(PopIn::TAP_POINTER, ZelbarGridPosition(int((x - 37) / 40), int((y - 15) / 40)));
}

void TutorialManager::onDrawingCancelled(eng::Ref*) {
    if (!onBoards({2, 3})) return;
    // The pointer may still mark the drawing that was just cancelled.
    hidePointer();
    PuzzleToolbox* toolbox = _hub ? _hub->getToolbox() : nullptr;
    if (_board == AuthoredPuzzle::BLUE_TUTORIAL_2 && toolbox && toolbox->getPiecesLeft() == PIECES_LEFT_FOR_SECOND_HINT)
        showPointer(PopIn::DRAW_Z_POINTER, SECOND_PIECE_HINT_CELL);
}

void TutorialManager::onPathCleared(eng::Ref*) {
    // Only the first clearing on board 1 announces the exit. The steps left on the stack remain,
    // but EXIT does not advance by itself.
    if (_board == AuthoredPuzzle::BLUE_TUTORIAL_1 && !_pathCleared) {
        hideNarratives();
        _current = EXIT;
        showStepText(EXIT, MESSAGE_MILLISECONDS);
    }
    // Set on every board; on board 2 it switches the reminder from the water to the exit.
    _pathCleared = true;
}

void TutorialManager::onBalanceCrystalUsed(eng::Ref*) {
    // The crystal was used before its explanation finished, so the rest of the flow is dropped and
    // a single remark takes its place.
    if (_current == OTHER_ELEMENTS) {
        _current = USING_BALANCE_BEFORE_TUTORIAL;
        showStepText(_current, BALANCE_MESSAGE_MILLISECONDS);
        _flow.clear();
        return;
    }
    triggerNextTutorialMessage();
}

void TutorialManager::onOpenedItemSidebar(eng::Ref*) {
    // Must be set before the trigger below, which reads it through advancesByItself to decide
    // whether to hide the text of USING_ITEMS.
    _itemsTabOpen = true;
    if (_current == USING_ITEMS) {
        triggerNextTutorialMessage();
    } else if (onBoards({1, 2, 3, 4})) {
        // Each remark is shown once per manager, not once per board, as chooseTutorialFlow does
        // not reset these flags.
        if (!_veryEarlyRemarkShown) showStepText(OPENING_ITEM_BAR_VERY_EARLY, MESSAGE_MILLISECONDS);
        _veryEarlyRemarkShown = true;
    } else if (_board == AuthoredPuzzle::BLUE_TUTORIAL_5) {
        if (!_earlyRemarkShown) showStepText(OPENING_ITEM_BAR_EARLY, MESSAGE_MILLISECONDS);
        _earlyRemarkShown = true;
    }
}

void TutorialManager::onClosedItemSidebar(eng::Ref*) {
    _itemsTabOpen = false;
    // The pointer of USING_ITEMS_2 marks a place in the items tab, so it goes when the tab closes;
    // the step itself stays current.
    if (_current == USING_ITEMS_2) hidePointer();
}
