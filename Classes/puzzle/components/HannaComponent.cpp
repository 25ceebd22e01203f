// The boss companion's cycle: warning, arrival and attack, then the hit check and her retreat.
#include "puzzle/components/HannaComponent.h"

#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/schedule/Scheduler.h"
#include "engine/widgets/Sprite.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTile.h"

namespace {
constexpr float CELL_CENTRE = 20;
constexpr int MIDDLE_COLUMN = 4, MIDDLE_ROW = 3;
constexpr int LAST_COLUMN = PuzzleBoard::COLUMNS - 1, LAST_ROW = PuzzleBoard::ROWS - 1;
}  // namespace

HannaComponent::HannaComponent(Puzzle* owner)
    : CompanionComponent(owner ? &owner->getTiles() : nullptr, owner ? owner->getBoardNode() : nullptr),
      puzzle(owner) {
    eng::Node* marker = SpriteLoader::loadSprite(WARNING_IMAGE, eng::Vec2(0.5f, 0), eng::Vec2());
    warningMarker.reset(marker ? marker : eng::Node::create());
    warningMarker->setVisible(false);
    if (eng::Node* parent = owner ? owner->getBoardNode() : nullptr) parent->addChild(warningMarker.get(), WARNING_DEPTH);
    icon->setPosition(START_CELL, true);
}

HannaComponent::~HannaComponent() { warningMarker->removeFromParent(); }

ZelbarGridPosition HannaComponent::sideStep() const { return ZelbarUtilities::directionToPuzzlePosition(side); }

void HannaComponent::turnUpdate() {
    warningMarker->setVisible(false);
    if (isHannaOnscreen()) {
        updateHitPointsAndRetreat();
    } else {
        if (turnsUntilAttack == 1) {
            if (!isFirstTurn) chooseAttackLocation();
            showWarningIndicator();
        } else if (turnsUntilAttack == 0) {
            animateOntoPuzzle();
        }
        --turnsUntilAttack;
    }
    isFirstTurn = false;
}

// She comes in along the player's row or column from the side nearer to the player (a tie
// brings her in from the left or the right).
void HannaComponent::chooseAttackLocation() {
    const ZelbarGridPosition player = puzzle ? puzzle->getPlayerPosition() : ZelbarGridPosition(0, 0);
    const int dx = MIDDLE_COLUMN - std::abs(player.x - MIDDLE_COLUMN);
    const int dy = MIDDLE_ROW - std::abs(player.y - MIDDLE_ROW);
    ZelbarGridPosition waiting;
    if (dx > dy) {
        side = player.y > MIDDLE_ROW ? ZelbarEnums::DOWN : ZelbarEnums::UP;
        waiting = {player.x, side == ZelbarEnums::DOWN ? LAST_ROW + CELLS_OUTSIDE : -CELLS_OUTSIDE};
    } else {
        side = player.x > MIDDLE_COLUMN ? ZelbarEnums::LEFT : ZelbarEnums::RIGHT;
        waiting = {side == ZelbarEnums::LEFT ? LAST_COLUMN + CELLS_OUTSIDE : -CELLS_OUTSIDE, player.y};
    }
    icon->setPosition(waiting, true);
}

// On the edge cell where she will step onto the board, turned the way she will walk.
void HannaComponent::showWarningIndicator() {
    const ZelbarGridPosition at = getPosition();
    ZelbarGridPosition edge;
    switch (side) {
        case ZelbarEnums::UP: edge = {at.x, 0}; break;
        case ZelbarEnums::RIGHT: edge = {0, at.y}; break;
        case ZelbarEnums::DOWN: edge = {at.x, LAST_ROW}; break;
        default: edge = {LAST_COLUMN, at.y}; break;
    }
    warningMarker->setRotation(ZelbarUtilities::directionToDegrees(side));
    warningMarker->setPosition(ZelbarUtilities::puzzlePositionToPoint(edge) + eng::Vec2(CELL_CENTRE, CELL_CENTRE));
    warningMarker->setVisible(true);
}

void HannaComponent::animateOntoPuzzle() {
    const ZelbarGridPosition step = sideStep();
    icon->moveToPosition(getPosition() + ZelbarGridPosition(step.x * CELLS_OUTSIDE, step.y * CELLS_OUTSIDE));
}

void HannaComponent::animateOffPuzzle() {
    const ZelbarGridPosition step = sideStep();
    icon->moveToPosition(getPosition() - ZelbarGridPosition(step.x * CELLS_OUTSIDE, step.y * CELLS_OUTSIDE));
}

// Standing on an edge cell, her four cells all lie on the board.
void HannaComponent::onReachEndOfMovement() {
    if (!isHannaOnscreen()) return;
    usePower(sideStep(), ATTACK_CELLS);
    turnsUntilAttack = 1;
    getHannaTile()->changeElement(PuzzleTile::EMPTY, false);
}

// Only Water the player put on her hurts her; either way she leaves.
void HannaComponent::updateHitPointsAndRetreat() {
    if (getHannaTile()->getType() != PuzzleTile::WATER) {
        animateOffPuzzle();
        return;
    }
    --hitPoints;
    isTakingDamage = true;
    icon->playShakeAnimation();
    eng::Director::getInstance()->getScheduler()->schedule(GF_TIMER(HannaComponent::onFinishTakingDamage), this, 0, 0,
                                                           DAMAGE_SECONDS, false);
}

void HannaComponent::onFinishTakingDamage(float) {
    isTakingDamage = false;
    if (hitPoints > 0) animateOffPuzzle();
}
