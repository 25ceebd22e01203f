// The companion's token on the board and her power.
#include "puzzle/components/CompanionComponent.h"

#include "engine/director/Director.h"
#include "engine/schedule/Scheduler.h"
#include "frame/kit/Create.h"
#include "puzzle/PuzzleTile.h"

CompanionComponent::CompanionComponent(PuzzleTileGrid* boardTiles, eng::Node* parent) : tiles(boardTiles) {
    icon.reset(kit::createAutoreleased<CharacterIcon>(ICON_LAYOUT, parent));
    icon->setSpeed(ICON_SPEED);
    icon->setObserver(this);
}

// The token's nodes leave the board with it; a pending timer of the component must not fire
// on what is left of it.
CompanionComponent::~CompanionComponent() {
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    icon->setObserver(nullptr);
}

void CompanionComponent::update(float dt) { icon->update(dt); }

PuzzleTile* CompanionComponent::tileAt(const ZelbarGridPosition& cell) const {
    return PuzzleBoard::tileOnGrid(tiles, cell.x, cell.y);
}

bool CompanionComponent::isOnBoard() const { return tileAt(getPosition()) != nullptr; }

PuzzleTile* CompanionComponent::tileUnder() const { return tileAt(getPosition()); }

void CompanionComponent::usePower(const ZelbarGridPosition& step, int count) {
    for (int i = 1; i <= count; ++i)
        if (PuzzleTile* tile = tileAt(getPosition() + ZelbarGridPosition(step.x * i, step.y * i)))
            tile->useElementalPower(PuzzleTile::EARTH);
}
