// The ordinary map puzzle: its creatures, its closed exits, the goal hint and the companions' remarks.
#include "puzzle/kinds/MapPathfindingPuzzle.h"

#include "frame/util/ZelbarUtilities.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/popins/PuzzlePopInManager.h"

// Fills the ordinary map board with creatures and closed exits, and runs the talk over it. When
// the player's turn ends, a snapshot of phase, progress, player, difficulty and board goes to the
// remark rules along with remarkFlags, and the lines they choose go to the pop-in manager. The
// goal hint takes the same way to the screen.
void showGoalHint(Puzzle& puzzle, const char* text, int milliseconds) {
    if (PuzzlePopInManager* popIns = puzzle.getPopInManager())
        popIns->createNarrativePopIn(PuzzleNarrativePopIn::GOAL_HINT, text, milliseconds, true);
}

MapPathfindingPuzzle::MapPathfindingPuzzle(int seed, PuzzleDifficulty* difficulty) {
    setDescription(DESCRIPTION);
    createRandomPuzzle(seed, difficulty);
}

void MapPathfindingPuzzle::addAdditionalElements() {
    // The goal goes first: placing it may turn a rock tile into the majority colour, and the flood
    // that closes the exits must see that tile as it will be played.
    PathfindingPuzzle::addAdditionalElements();
    closeExitsReachableFromStart();
}

void MapPathfindingPuzzle::generateGolems() {
    PuzzleDifficulty* difficulty = getDifficulty();
    // This comes from the seeded generator, so adding or moving a draw changes the board that a
    // seed gives.
    const float draw = ZelbarUtilities::safeRandBetween(CREATURE_DRAW_MIN, CREATURE_DRAW_MAX);
    // With a total of 1.0, a danger of 0.5 and a draw of 2, this is 0.2 + 1.5 x 2 = 3.2, so 3
    // creatures.
    const int count =
        ZelbarUtilities::toWholeNumber(CREATURE_BASE + (difficulty->getTotalDifficulty() + difficulty->danger) * draw);
    generateGolemsRandomly(count);
}

void MapPathfindingPuzzle::animatePuzzleAtStart(Player* player) {
    PathfindingPuzzle::animatePuzzleAtStart(player);
    showGoalHint(*this, GOAL_HINT, GOAL_HINT_MILLISECONDS);
}

Puzzle* MapPathfindingPuzzle::cloneAsNew() {
    auto* copy = new MapPathfindingPuzzle(getSeed(), getDifficulty());
    // The constructor takes no player source, so it is handed over here; without it the copy's
    // remarks would find no player. The remark flags are not copied and start afresh.
    copy->setPlayerSource(playerSource);
    return copy;
}

CompanionRemarks::Situation MapPathfindingPuzzle::remarkSituation() const {
    CompanionRemarks::Situation s;
    s.phase = PuzzleTurnManager::_currentPhase;
    // Without a state manager or a player, the fields set in these blocks keep the defaults of
    // Situation.
    if (const StateManager* state = StateManager::_instance) {
        s.showRedMiniTutorial = state->showRedMiniTutorial;
        s.showYellowMiniTutorial = state->showYellowMiniTutorial;
        s.restarts = state->restartCount;
    }
    if (const Player* player = sourcePlayer()) {
        s.hasRed = player->getUnlockedPowers().hasRed();
        s.hasYellow = player->getUnlockedPowers().hasYellow();
        s.playerIsMale = player->getIsMale();
    }
    PuzzleDifficulty* difficulty = const_cast<MapPathfindingPuzzle*>(this)->getDifficulty();
    s.total = difficulty->getTotalDifficulty();
    s.danger = difficulty->danger;
    s.blue = difficulty->getElementOfID(PuzzleDifficulty::BLUE_INDEX);
    s.crowded = int(getCreatures().size()) >= CompanionRemarks::CROWDED_CREATURE_COUNT;
    // This is only as fresh as the last reachability flood, which must have run since the board
    // last changed.
    s.hasPath = hasPathToAnExit();
    return s;
}

// The remarks are not part of the board, so they draw from the plain generator.
void MapPathfindingPuzzle::onPlayerTurnEnded() {
    const CompanionRemarks::Draw draw = [](int a, int b) { return ZelbarUtilities::randBetween(a, b); };
    PuzzlePopInManager* popIns = getPopInManager();
    // The rules are run even when there is no manager; only the showing is skipped.
    for (const CompanionRemarks::Remark& remark : CompanionRemarks::choose(remarkSituation(), remarkFlags, draw)) {
        if (!popIns) break;
        // The speaker is cast straight to the pop-in type, so the values of the two must stay in
        // step.
        popIns->createNarrativePopIn(PuzzleNarrativePopIn::PopInType(remark.speaker),
                                     CompanionRemarks::LINES[size_t(remark.line)], CompanionRemarks::MILLISECONDS_SHOWN,
                                     false);
    }
}
