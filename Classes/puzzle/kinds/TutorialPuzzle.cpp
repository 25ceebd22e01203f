// The tutorial boards: the chain down the tutorial stack, the first boards' guardians and reward,
// and the player's endurance and knowledge kept playable through a solve or a retreat.
#include "puzzle/kinds/TutorialPuzzle.h"

#include "engine/base/Log.h"
#include "game/items/ItemGenerator.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "frame/kit/Create.h"
#include "puzzle/creatures/RusherGolem.h"

TutorialPuzzle::TutorialPuzzle() {
    StateManager* state = StateManager::_instance;
    build(state ? state->getNextTutorialType() : AuthoredPuzzle::BLUE_TUTORIAL_1);
}

TutorialPuzzle::TutorialPuzzle(AuthoredPuzzle::Type board) { build(board); }

void TutorialPuzzle::build(AuthoredPuzzle::Type board) {
    // An empty stack answers a random board; the track's first board stands in so no tutorial
    // puzzle is ever built without one.
    if (board == AuthoredPuzzle::RANDOM) {
        eng::log("TutorialPuzzle: no tutorial board left; the first one is used");
        board = AuthoredPuzzle::BLUE_TUTORIAL_1;
    }
    createAuthoredPuzzle(board, RANDOM_SEED);
}

Puzzle* TutorialPuzzle::cloneAsNew() {
    auto* copy = new TutorialPuzzle(getAuthoredPuzzleType());
    copy->setPlayerSource(playerSource);
    return copy;
}

Puzzle* TutorialPuzzle::createSequentialPuzzle() {
    StateManager* state = StateManager::_instance;
    if (!state || state->tutorialStack.empty()) return nullptr;
    auto* next = new TutorialPuzzle();
    next->setPlayerSource(playerSource);
    return next;
}

namespace {

// Board 1's two guardians: where each stands and whether it dashes down or up.
struct Guardian {
    ZelbarGridPosition cell;
    bool rushesDown;
};
const Guardian FIRST_BOARD_GUARDIANS[] = {{{6, 5}, true}, {{3, 2}, false}};

}  // namespace

void TutorialPuzzle::addAdditionalElements() {
    PathfindingPuzzle::addAdditionalElements();
    if (getAuthoredPuzzleType() == AuthoredPuzzle::BLUE_TUTORIAL_1)
        for (const Guardian& guardian : FIRST_BOARD_GUARDIANS)
            addCreatureToPuzzle(kit::createAutoreleased<GuardianGolem>(guardian.rushesDown), guardian.cell);
    if (getAuthoredPuzzleType() == AuthoredPuzzle::BLUE_TUTORIAL_5)
        setSpecialReward(ItemGenerator::getItemFromType(BALANCE_CRYSTAL_TYPE, BALANCE_CRYSTAL_POWER));
}

void TutorialPuzzle::keepEnduranceForFirstBoard(Player* player) const {
    if (player && getAuthoredPuzzleType() == AuthoredPuzzle::BLUE_TUTORIAL_1 && player->getEndurance() == 0)
        player->setEndurance(FIRST_BOARD_ENDURANCE);
}

void TutorialPuzzle::solvePuzzle() {
    Player* player = playerSource ? playerSource() : nullptr;
    keepEnduranceForFirstBoard(player);
    if (player && getAuthoredPuzzleType() == AuthoredPuzzle::BLUE_TUTORIAL_3 &&
        player->getKnowledge() == KNOWLEDGE_BEFORE)
        player->setKnowledge(KNOWLEDGE_AFTER);
    PathfindingPuzzle::solvePuzzle();
}

void TutorialPuzzle::retreatFromPuzzle() {
    getOutcome().setRetreated(PuzzleOutcome::STAY_ON_TILE);
    Player* player = playerSource ? playerSource() : nullptr;
    keepEnduranceForFirstBoard(player);
    if (player && player->getKnowledge() == KNOWLEDGE_BEFORE) player->setKnowledge(KNOWLEDGE_AFTER);
    endPuzzle(false);
}
