// The rusher's dash and the guardian's one dash.
#include "puzzle/creatures/RusherGolem.h"

#include <cstdlib>

#include "engine/scene/Node.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"

namespace {
// Moves a golem several cells in a single turn, changing the tiles on the way. The rusher picks a
// random open neighbour for its direction, while the guardian waits for the player to be adjacent
// and uses a fixed one; both hand over to rushPosition. That walks the cells first and then calls
// moveToPosition once for the whole dash, so the slide and the sound happen once.
constexpr const char* RUSH_EVENT = "event:/FX_Puzzle/FX_GolemRusherMove";
constexpr const char* RUSHER_DEATH_EVENT = "event:/FX_Puzzle/FX_GolemRusherDeath";
}  // namespace

void RusherGolem::updateMovement(ZelbarGridPosition player) {
    const std::vector<ZelbarGridPosition> open = getOpenNeighborsPositions(player);
    if (open.empty()) return;
    const int last = int(open.size()) - 1;
    int pick = ZelbarUtilities::safeRandBetween(0, last);
    if (open[pick] == previousPosition) pick = ZelbarUtilities::safeRandBetween(0, last);
    rushPosition(position, open[pick], player);
}

void RusherGolem::rushPosition(ZelbarGridPosition from, ZelbarGridPosition toward, ZelbarGridPosition player) {
    // The difference serves as the stride, so toward must be a direct neighbour of from; a target
    // two cells off would make the dash skip cells.
    const ZelbarGridPosition step(toward.x - from.x, toward.y - from.y);
    bool reached = false;
    ZelbarGridPosition last = from;
    for (int i = 1; i <= RUSH_CELLS; ++i) {
        const ZelbarGridPosition cell(from.x + step.x * i, from.y + step.y * i);
        PuzzleTile* tile = tileAt(cell);
        // From (2, 2) toward (3, 2) the dash tries (3, 2), (4, 2) and (5, 2); a creature on (5, 2)
        // ends it at (4, 2). Off the board tileAt gives null, which must be tested before the tile
        // is used.
        if (!tile || !canEnterThisTileType(tile, cell == player) || isCreatureOnPuzzleAtPosition(cell)) break;
        last = cell;
        reached = true;
        if (color == Clear) {
            tile->changeElementWithPower(PuzzleTile::EMPTY, false);  // immutable tiles too
        } else {
            changeElementAtPosition(cell, false);
        }
    }
    // When the first cell is refused nothing moves and no sound plays.
    if (reached) moveToPosition(last, player);
}

void RusherGolem::moveToPosition(ZelbarGridPosition to, ZelbarGridPosition player) {
    Golem::moveToPosition(to, player);
    AudioStatic::startEvent(RUSH_EVENT);
}

void RusherGolem::die() {
    AudioStatic::startEvent(RUSHER_DEATH_EVENT);
    Golem::die();
}

// The same colour layout with only the rusher's body shown.
eng::Node* RusherGolem::loadColorSprite(int golemColor) {
    eng::Node* look = loadColorLayout(golemColor);
    // This hides the health marks too, so setVisualsForHealth has to run afterwards to show the
    // right one.
    for (eng::Node* child : look->getChildren()) child->setVisible(child->getTag() == RUSHER_BODY_CHILD);
    return look;
}

void RusherGolem::setVisualsForHealth() { showHealthMarks(RUSHER_TWO_HEALTH_CHILD, RUSHER_ONE_HEALTH_CHILD); }

eng::Node* RusherGolem::getDeathAnimation() {
    eng::Node* look = SpriteLoader::loadLayout("GolemRusherDeathAnimation.layout");
    return look ? look : eng::Node::create();
}

void GuardianGolem::updateMovement(ZelbarGridPosition player) {
    // Only a distance of exactly 1 counts: a diagonal neighbour gives 2 and the golem's own cell
    // 0.
    const bool playerNextToIt = std::abs(player.x - position.x) + std::abs(player.y - position.y) == 1;
    if (!playerNextToIt) return;
    if (rushCount == 0) {
        rushPosition(position, ZelbarGridPosition(position.x, position.y + (rushesDown ? -1 : 1)), player);
        // Set whether or not the dash got anywhere, so a blocked dash also uses up the single try.
        rushCount = 1;
    } else {
        playTimeline("Shake");
    }
}
