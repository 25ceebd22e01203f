// The current's line, its tiles' current direction, and the half-second slide.
#include "puzzle/components/Current.h"

#include <algorithm>

#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/SingleInstance.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/items/Item.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/components/BoardLine.h"

// Moves the contents of a line of tiles one cell on in two stages. turnUpdate records a slide for
// each display node and update carries them along frame by frame; onAnimationComplete then puts
// the nodes back and shifts types and items in the tiles themselves. The count defined here is
// shared by all currents: the turn waits until it is 0, and the first to start and the last to
// finish post the notifications.
GF_STATE_DEFINE(Current, s_animationsInProgress, 0);

Current::Current(ZelbarEnums::directions flow, int lineIndex, PuzzleTileGrid* boardTiles)
    : direction(flow), line(lineIndex), tiles(boardTiles) {
    // Each new current zeroes the shared count, so it must be made while none is sliding;
    // otherwise finishedUpdating would report the turn done too early.
    s_animationsInProgress = 0;
    // Without tiles the line stays empty, so the loops over cells never reach tileAt, which reads
    // through tiles.
    if (tiles) cells = BoardLine::cells(direction, line, *tiles);
    setTileCurrentProperties();
}

// A slide cut short by the puzzle going away is no longer counted.
Current::~Current() {
    if (isAnimating) s_animationsInProgress = std::max(0, s_animationsInProgress - 1);
}

PuzzleTile* Current::tileAt(int index) const { return (*tiles)[cells[index].x][cells[index].y]; }

bool Current::isPartOfCurrent(int index) const { return tileAt(index)->hasCurrent(); }

// A tile right behind a Rocks tile keeps its previous current direction.
void Current::setTileCurrentProperties() {
    blockedCells.clear();
    for (int i = int(cells.size()) - 1; i >= 0; --i) {
        PuzzleTile* tile = tileAt(i);
        if (tile->getType() == PuzzleTile::ROCKS || tile->isImmutable()) {
            // These tiles get no direction here; the kept index lets turnUpdate notice that Rocks
            // have gone.
            blockedCells.push_back(i);
        } else if (i == 0 || tileAt(i - 1)->getType() != PuzzleTile::ROCKS) {
            tile->setCurrentDirection(direction);
        }
    }
}

void Current::generateNodes(eng::Node*) { updateFlowAnimations(); }

void Current::updateFlowAnimations() {
    const int last = int(cells.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        PuzzleTile* tile = tileAt(i);
        if (!tile->hasCurrent() || tile->getType() != PuzzleTile::WATER) continue;
        // The head has no upstream cell and the last cell no downstream one; both count as not
        // Water, which also keeps tileAt inside the line.
        const bool upstreamNotWater = i == 0 || tileAt(i - 1)->getType() != PuzzleTile::WATER;
        const bool downstreamNotWater = i == last || tileAt(i + 1)->getType() != PuzzleTile::WATER;
        tile->updateFlowingCurrentAnimation(upstreamNotWater, downstreamNotWater);
    }
}

void Current::turnUpdate() {
    if (isAnimating) return;
    for (int index : blockedCells) {
        if (tileAt(index)->getType() != PuzzleTile::ROCKS) {
            setTileCurrentProperties();
            // setTileCurrentProperties has just refilled blockedCells, the list this loop walks,
            // so the loop must end here.
            break;
        }
    }
    const eng::Vec2 step = ZelbarUtilities::directionToPoint(direction) * SLIDE_POINTS;
    for (int i = int(cells.size()) - 1; i >= 0; --i) {
        PuzzleTile* tile = tileAt(i);
        if (!tile->hasCurrent()) continue;
        auto slide = [&](eng::Node* node) {
            if (node) _slides.push_back({node, node->getPosition(), node->getPosition() + step});
        };
        if (tile->getType() != PuzzleTile::WATER) slide(tile->getElementLayerNode());
        if (tile->getItem() && tile->getItem()->isCollectible()) slide(tile->getItemNode());
    }
    // With two currents, the first sees 0 and announces the start, the second sees 1 and stays
    // quiet; at the end the count falls from 2 to 1 to 0, and only the last step posts
    // CURRENTS_UPDATED.
    if (s_animationsInProgress == 0) {
        eng::NotificationCenter::getInstance()->postNotification(Notifications::CURRENTS_START_MOVING);
        AudioStatic::startEvent(FLOW_EVENT);
    }
    startAnimations();
}

void Current::startAnimations() {
    ++s_animationsInProgress;
    isAnimating = true;
    startTime = _clock;
}

void Current::update(float dt) {
    _clock += dt;
    if (!isAnimating) return;
    // After 0.25 s t is 0.5, so a node is 20 of its 40 points along; the cap at 1 stops a long
    // frame from overshooting.
    const float t = std::min(1.0f, (_clock - startTime) * SLIDES_PER_SECOND);
    for (const Slide& slide : _slides) slide.node->setPosition(slide.from + (slide.to - slide.from) * t);
    if (t >= 1) onAnimationComplete();
}

// Last cell first, so each tile takes what its upstream neighbour held before the slide.
void Current::onAnimationComplete() {
    for (const Slide& slide : _slides) slide.node->setPosition(slide.from);
    const int last = int(cells.size()) - 1;
    // With Earth in cell 1 and Water elsewhere, cell 2 takes the Earth before cell 1 takes Water
    // from the head. Going the other way, cell 1 would be overwritten first and the Earth lost.
    for (int i = last; i >= 0; --i) {
        PuzzleTile* tile = tileAt(i);
        if (!tile->hasCurrent()) continue;
        tile->resetFlowingCurrentNodePosition();
        if (i == last || tileAt(i + 1)->getType() == PuzzleTile::ROCKS) tile->clearItem();
        if (i == 0) {
            tile->changeElement(PuzzleTile::WATER, false);
            continue;
        }
        PuzzleTile* upstream = tileAt(i - 1);
        const bool invisible = tile->getType() == PuzzleTile::INVISIBLE_BLOCK;
        if (upstream->hasCurrent()) {
            if (upstream->getItem() && upstream->getItem()->isCollectible()) tile->setItem(upstream->removeItem());
            if (upstream->getType() == PuzzleTile::INVISIBLE_BLOCK) {
                tile->changeElement(PuzzleTile::EMPTY, false);
            } else if (!invisible) {
                tile->changeElement(upstream->getType(), false);
            }
        } else if (!invisible) {
            // Nothing flows out of a neighbour without a current, so Water fills in behind it as
            // it does at the head.
            tile->changeElement(PuzzleTile::WATER, false);
        }
    }
    // Waits for the whole loop, because each tile's flow depends on its neighbours' new types.
    updateFlowAnimations();
    isAnimating = false;
    s_animationsInProgress = std::max(0, s_animationsInProgress - 1);
    cleanupDownstreamAnimations();
    if (s_animationsInProgress == 0)
        eng::NotificationCenter::getInstance()->postNotification(Notifications::CURRENTS_UPDATED);
}

void Current::cleanupDownstreamAnimations() { _slides.clear(); }
