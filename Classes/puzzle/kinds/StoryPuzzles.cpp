// The story village defences, the rescue of the companion and the fight against her: their
// boards, creatures, components, remarks and ends.
#include "puzzle/kinds/StoryPuzzles.h"

#include "frame/kit/Create.h"
#include "frame/values/PuzzleDifficulty.h"
#include "game/items/ItemGenerator.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/components/HannaComponent.h"
#include "puzzle/components/TrappedHanaComponent.h"
#include "puzzle/popins/PuzzlePopInManager.h"

namespace {

// Runs the story's authored boards. Each constructor creates its board, and the overridden hooks
// supply the start cell, the Eidolons or the companion's component. The turn and phase hooks
// compare counters with fixed numbers and speak through one helper, which returns null without a
// pop-in manager, so a board then plays on silently. The villages leave their end check to
// VillagePuzzle, while the rescue and the fight test their own conditions and call solvePuzzle.
// The rescue and the fight reach the companion through a raw pointer that stays null until
// addAdditionalElements has run, hence the null checks.
PuzzleNarrativePopIn* remark(Puzzle& puzzle, PuzzleNarrativePopIn::PopInType speaker, const char* text,
                             int milliseconds) {
    PuzzlePopInManager* popIns = puzzle.getPopInManager();
    return popIns ? popIns->createNarrativePopIn(speaker, text, milliseconds, false) : nullptr;
}

}  // namespace


// --- the villages ---

const ZelbarGridPosition StoryVillagePuzzle::START_CELL{4, 2};

StoryVillagePuzzle::StoryVillagePuzzle(AuthoredPuzzle::Type board, std::vector<Eidolon> theEidolons)
    : eidolons(std::move(theEidolons)) {
    // The board is created under this light blue difficulty of 0.2; generateGolems adopts another
    // one for the creatures.
    adoptDifficulty(new PuzzleDifficulty(0, 0, BOARD_BLUE, 0, 0, 0, 0, 0, 0));
    createAuthoredPuzzle(board, RANDOM_SEED);
}

void StoryVillagePuzzle::initPlayerStartingSpot() { setPlayerStartSpot(START_CELL.x, START_CELL.y); }

void StoryVillagePuzzle::generateGolems() {
    // Must come before the loop, so that the Eidolons are added under blue 1 and danger -1 and not
    // under the board's own values.
    adoptDifficulty(new PuzzleDifficulty(0, 0, CREATURE_BLUE, CREATURE_DANGER, 0, 0, 0, 0, 0));
    for (const Eidolon& eidolon : eidolons)
        addCreatureToPuzzle(kit::createAutoreleased<Golem>(eidolon.colour, false), eidolon.cell);
}

void StoryVillagePuzzle::say(PuzzleNarrativePopIn::PopInType speaker, const char* text) {
    remark(*this, speaker, text, REMARK_MILLISECONDS);
}

FirstVillagePuzzle::FirstVillagePuzzle()
    : StoryVillagePuzzle(AuthoredPuzzle::FIRST_VILLAGE, {{Golem::Blue, {1, 4}},
                                                         {Golem::Blue, {2, 5}},
                                                         {Golem::Blue, {6, 4}},
                                                         {Golem::Blue, {7, 2}},
                                                         {Golem::Blue, {7, 0}},
                                                         {Golem::Blue, {1, 1}}}) {}

Puzzle* FirstVillagePuzzle::cloneAsNew() {
    auto* copy = new FirstVillagePuzzle();
    // The constructor takes no player source, so a copy has to be handed the one in use here.
    copy->setPlayerSource(getPlayerSource());
    return copy;
}

void FirstVillagePuzzle::onPlayerTurnEnded() {
    // The second remark needs all six Eidolons still standing after turn two. With five left the
    // player has already found the power, and nothing is said.
    if (getTurnsTaken() == 1) say(playerPortrait(), STOP_THEM);
    else if (getTurnsTaken() == 2 && int(getCreatures().size()) == EIDOLONS) say(playerPortrait(), USE_THE_POWER);
}

YourVillagePuzzle::YourVillagePuzzle()
    : StoryVillagePuzzle(AuthoredPuzzle::YOUR_VILLAGE, {{Golem::Blue, {3, 5}},
                                                        {Golem::Blue, {4, 0}},
                                                        {Golem::Yellow, {8, 6}},
                                                        {Golem::Yellow, {7, 0}},
                                                        {Golem::Red, {0, 1}},
                                                        {Golem::Red, {1, 3}}}) {
    setSpecialReward(ItemGenerator::getItemFromType(MAP_ITEM_TYPE, WORLD_MAP_POWER));
    // With this limit VillagePuzzle's end check solves the board once six turns are taken, even
    // with Eidolons left. The first village sets no limit.
    setTurnLimit(TURN_LIMIT);
}

Puzzle* YourVillagePuzzle::cloneAsNew() {
    auto* copy = new YourVillagePuzzle();
    copy->setPlayerSource(getPlayerSource());
    return copy;
}

void YourVillagePuzzle::onPlayerTurnEnded() {
    // RETREAT_TURN is 5, one below the limit of 6, so the call to fall back comes while a turn is
    // still left.
    if (getTurnsTaken() == 1) say(PuzzleNarrativePopIn::CHARACTER_0, TRAGEDY);
    else if (getTurnsTaken() == RETREAT_TURN) say(PuzzleNarrativePopIn::CHARACTER_0, RETREAT);
}

// --- the rescue ---

const ZelbarGridPosition SaveHanaPuzzle::HANA_CELL{6, 4};

SaveHanaPuzzle::SaveHanaPuzzle() {
    setDescription(DESCRIPTION);
    createAuthoredPuzzle(AuthoredPuzzle::STORY_RIVER_RESCUE, RANDOM_SEED);
}

void SaveHanaPuzzle::addAdditionalElements() {
    // Created autoreleased, so the raw pointer stays valid only because addComponent hands her to
    // the puzzle's components.
    hana = kit::createAutoreleased<TrappedHanaComponent>(HANA_CELL, &getTiles(), getBoardNode());
    addComponent(hana);
    PathfindingPuzzle::addAdditionalElements();
}

void SaveHanaPuzzle::setGoal() {
    // Without her the goal falls back to HANA_CELL, the cell she is created with, so both cases
    // agree until she moves.
    const ZelbarGridPosition cell = hana ? hana->getPosition() : HANA_CELL;
    createGoalAt(cell.x, cell.y, false);
}

void SaveHanaPuzzle::onPhaseStarted() {
    if (PuzzleTurnManager::_currentPhase == FETCH_PHASE)
        remark(*this, PuzzleNarrativePopIn::RED_COMPANION, FETCH_ME, REMARK_MILLISECONDS);
    else if (PuzzleTurnManager::_currentPhase == COMPLAINT_PHASE)
        remark(*this, PuzzleNarrativePopIn::RED_COMPANION, USELESS_POWERS, REMARK_MILLISECONDS);
}

// A piece that changed the ground under her: she protests the first time, shakes every time,
// and her ground is cleared again.
void SaveHanaPuzzle::onPlayerTurnEnded() {
    PuzzleTile* under = hana ? hana->tileUnder() : nullptr;
    // An empty tile means nothing has landed on her since the last check; a missing tile or
    // companion also ends the step here.
    if (!under || under->getType() == PuzzleTile::EMPTY) return;
    if (!complainedOnce) {
        remark(*this, PuzzleNarrativePopIn::RED_COMPANION, WATCH_IT, REMARK_MILLISECONDS);
        complainedOnce = true;
    }
    hana->getIcon()->playShakeAnimation();
    // Emptying the tile also rearms the test above. If the element stayed, she would shake again
    // after every turn without a new piece.
    under->changeElementWithPower(PuzzleTile::EMPTY, false);
}

void SaveHanaPuzzle::checkPuzzleEndCondition() {
    if (!hana) return;
    // Measured from where she stands now, not from HANA_CELL or the goal. A player on {5, 4} is at
    // distance 1 from {6, 4}, which is enough.
    if (ZelbarGridPosition::dist(getPlayerPosition(), hana->getPosition()) <= REACH) solvePuzzle();
}

// --- the fight ---

const ZelbarGridPosition HannaFightPuzzle::START_CELL{4, 3};

HannaFightPuzzle::HannaFightPuzzle() {
    // The fight derives straight from Puzzle, so it has to set the path-finding type itself.
    setPuzzleType(PuzzleType::PATHFINDING);
    createAuthoredPuzzle(AuthoredPuzzle::STORY_BORDER_PATROL, RANDOM_SEED);
}

Puzzle* HannaFightPuzzle::cloneAsNew() {
    auto* copy = new HannaFightPuzzle();
    copy->setPlayerSource(getPlayerSource());
    return copy;
}

void HannaFightPuzzle::initPlayerStartingSpot() { setPlayerStartSpot(START_CELL.x, START_CELL.y); }

void HannaFightPuzzle::addAdditionalElements() {
    hana = kit::createAutoreleased<HannaComponent>(this);
    addComponent(hana);
    // Starting from her full hit points keeps the first phase from counting as damage.
    previousHitPoints = hana->getHitPoints();
}

void HannaFightPuzzle::checkPuzzleEndCondition() {
    // Either way wins: her hit points at 0, or the flag that onGoalReached sets. Without her
    // component only the goal can end the fight.
    if ((hana && hana->getHitPoints() == 0) || goalReached) solvePuzzle();
}

void HannaFightPuzzle::retreatFromPuzzle() {
    getOutcome().setRetreated(PuzzleOutcome::TO_LAST_HAVEN);
    endPuzzle(false);
}

// Compares with the value stored at the end of the last onPhaseStarted, so the answer holds only
// until that method stores the new one.
bool HannaFightPuzzle::didHanaNewlyTakeDamage() const { return hana && hana->getHitPoints() < previousHitPoints; }

void HannaFightPuzzle::replaceCurrentRemark(const char* text) {
    // The old remark has to be told to hide while the holder still points at it; after the reset
    // it can no longer be reached from here. The new one may be null, and the next call then skips
    // this step.
    if (currentRemark) currentRemark->hideThenDestroy();
    currentRemark.reset(remark(*this, PuzzleNarrativePopIn::RED_COMPANION, text, REMARK_MILLISECONDS));
}

void HannaFightPuzzle::onPhaseStarted() {
    if (!hana) return;
    const int hitPoints = hana->getHitPoints();
    // At most one branch speaks in a phase, and the taunt comes before the hit remarks.
    if (PuzzleTurnManager::_currentPhase == TAUNT_PHASE) {
        currentRemark.reset(remark(*this, PuzzleNarrativePopIn::RED_COMPANION, TAUNT, REMARK_MILLISECONDS));
    } else if (didHanaNewlyTakeDamage() && hitPoints == LUCKY_HIT_POINTS) {
        replaceCurrentRemark(LUCKY_HIT);
    } else if (didHanaNewlyTakeDamage() && hitPoints == GLOVES_OFF_HIT_POINTS) {
        replaceCurrentRemark(GLOVES_OFF);
    } else if (hitPoints == HannaComponent::MAX_HITPOINTS && PuzzleTurnManager::_currentPhase == TRAPPED_PHASE) {
        // The player's own line is not kept in currentRemark, so a later remark of hers does not
        // hide it.
        remark(*this, playerPortrait(), TRAPPED, PLAYER_REMARK_MILLISECONDS);
    }
    // Has to stay last: stored any earlier, the new value would equal the current one and no hit
    // would ever be noticed.
    previousHitPoints = hitPoints;
}
