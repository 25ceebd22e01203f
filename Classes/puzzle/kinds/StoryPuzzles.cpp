// The rescue of the companion and the fight against her: their components, remarks and ends.
#include "puzzle/kinds/StoryPuzzles.h"

#include "frame/kit/Create.h"
#include "game/player/Player.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/components/HannaComponent.h"
#include "puzzle/components/TrappedHanaComponent.h"
#include "puzzle/popins/PuzzlePopInManager.h"

namespace {

PuzzleNarrativePopIn* remark(Puzzle& puzzle, PuzzleNarrativePopIn::PopInType speaker, const char* text,
                             int milliseconds) {
    PuzzlePopInManager* popIns = puzzle.getPopInManager();
    return popIns ? popIns->createNarrativePopIn(speaker, text, milliseconds, false) : nullptr;
}

}  // namespace

PuzzleNarrativePopIn::PopInType PuzzlePlayerSource::playerPortrait() const {
    const Player* player = currentPlayer();
    return player && player->getIsMale() ? PuzzleNarrativePopIn::PLAYER_MALE : PuzzleNarrativePopIn::PLAYER_FEMALE;
}

// --- the rescue ---

const ZelbarGridPosition SaveHanaPuzzle::HANA_CELL{6, 4};

SaveHanaPuzzle::SaveHanaPuzzle() {
    setDescription(DESCRIPTION);
    createAuthoredPuzzle(AuthoredPuzzle::STORY_RIVER_RESCUE, RANDOM_SEED);
}

void SaveHanaPuzzle::addAdditionalElements() {
    hana = kit::createAutoreleased<TrappedHanaComponent>(HANA_CELL, &getTiles(), getBoardNode());
    addComponent(hana);
    PathfindingPuzzle::addAdditionalElements();
}

void SaveHanaPuzzle::setGoal() {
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
    if (!under || under->getType() == PuzzleTile::EMPTY) return;
    if (!complainedOnce) {
        remark(*this, PuzzleNarrativePopIn::RED_COMPANION, WATCH_IT, REMARK_MILLISECONDS);
        complainedOnce = true;
    }
    hana->getIcon()->playShakeAnimation();
    under->changeElementWithPower(PuzzleTile::EMPTY, false);
}

void SaveHanaPuzzle::checkPuzzleEndCondition() {
    if (!hana) return;
    if (ZelbarGridPosition::dist(getPlayerPosition(), hana->getPosition()) <= REACH) solvePuzzle();
}

// --- the fight ---

const ZelbarGridPosition HannaFightPuzzle::START_CELL{4, 3};

HannaFightPuzzle::HannaFightPuzzle() {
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
    previousHitPoints = hana->getHitPoints();
}

void HannaFightPuzzle::checkPuzzleEndCondition() {
    if ((hana && hana->getHitPoints() == 0) || goalReached) solvePuzzle();
}

void HannaFightPuzzle::retreatFromPuzzle() {
    getOutcome().setRetreated(PuzzleOutcome::TO_LAST_HAVEN);
    endPuzzle(false);
}

bool HannaFightPuzzle::didHanaNewlyTakeDamage() const { return hana && hana->getHitPoints() < previousHitPoints; }

void HannaFightPuzzle::replaceCurrentRemark(const char* text) {
    if (currentRemark) currentRemark->hideThenDestroy();
    currentRemark.reset(remark(*this, PuzzleNarrativePopIn::RED_COMPANION, text, REMARK_MILLISECONDS));
}

void HannaFightPuzzle::onPhaseStarted() {
    if (!hana) return;
    const int hitPoints = hana->getHitPoints();
    if (PuzzleTurnManager::_currentPhase == TAUNT_PHASE) {
        currentRemark.reset(remark(*this, PuzzleNarrativePopIn::RED_COMPANION, TAUNT, REMARK_MILLISECONDS));
    } else if (didHanaNewlyTakeDamage() && hitPoints == LUCKY_HIT_POINTS) {
        replaceCurrentRemark(LUCKY_HIT);
    } else if (didHanaNewlyTakeDamage() && hitPoints == GLOVES_OFF_HIT_POINTS) {
        replaceCurrentRemark(GLOVES_OFF);
    } else if (hitPoints == HannaComponent::MAX_HITPOINTS && PuzzleTurnManager::_currentPhase == TRAPPED_PHASE) {
        remark(*this, playerPortrait(), TRAPPED, PLAYER_REMARK_MILLISECONDS);
    }
    previousHitPoints = hitPoints;
}
