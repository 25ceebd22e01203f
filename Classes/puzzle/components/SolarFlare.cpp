// The solar flare's countdown, its wall of rays and the beam markers where the rays will end.
#include "puzzle/components/SolarFlare.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/popins/PuzzlePopInManager.h"

// Counts turns down to a flare, then sends one ray in from each cell of the board edge where the
// flare enters. Rays, beam markers and edge cells are matched by index, so generateNodes must run
// once, after the tiles exist and before the first flare. turnUpdate only starts the wall; update
// moves it each frame and ends it when all rays are finished. A destroyed rock merely sets a flag,
// and the next update moves the beams.
SolarFlare::SolarFlare(Puzzle* owner, ZelbarEnums::directions from, int turnsBetweenFlares)
    : puzzle(owner), direction(from), countdown(turnsBetweenFlares) {
    // Settled before the switch, since the edge cells, the rays and the beams' rotation all follow
    // from it.
    if (direction == ZelbarEnums::NO_DIRECTION) direction = ZelbarEnums::directions(ZelbarUtilities::randBetween(0, 3));
    const int columns = PuzzleBoard::COLUMNS, rows = PuzzleBoard::ROWS;
    switch (direction) {
        case ZelbarEnums::UP:
            for (int c = 0; c < columns; ++c) edgeCells.push_back({c, 0});
            break;
        case ZelbarEnums::DOWN:
            for (int c = 0; c < columns; ++c) edgeCells.push_back({c, rows - 1});
            break;
        case ZelbarEnums::RIGHT:
            for (int r = 0; r < rows; ++r) edgeCells.push_back({0, r});
            break;
        default:
            for (int r = 0; r < rows; ++r) edgeCells.push_back({columns - 1, r});
            break;
    }
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(SolarFlare::onRockDestroyed),
                                                        Notifications::ROCK_DESTROYED);
}

SolarFlare::~SolarFlare() {
    // The notification center must not call onRockDestroyed on a flare that is gone.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    for (eng::Node* beam : beams) beam->removeFromParent();
}

std::vector<PuzzleProjectile*> SolarFlare::getProjectiles() const {
    std::vector<PuzzleProjectile*> rays;
    for (const auto& ray : _projectiles) rays.push_back(ray.get());
    // The pointers stay owned by _projectiles and are good only as long as this component keeps
    // its rays.
    return rays;
}

void SolarFlare::generateNodes(eng::Node* parent) {
    for (size_t i = 0; i < edgeCells.size(); ++i) {
        _projectiles.emplace_back(SolarFlareProjectile::create(direction, parent));
        _projectiles.back()->node->setVisible(false);
        eng::Node* beam = SpriteLoader::loadLayout("SolarFlareBeam.layout");
        // An empty node stands in for a missing layout, so beams keeps one entry per edge cell.
        if (!beam) beam = eng::Node::create();
        beam->setRotation(ZelbarUtilities::directionToDegrees(direction));
        if (parent) parent->addChild(beam, BEAM_DEPTH);
        _beamsHeld.emplace_back(beam);
        beams.push_back(beam);
    }
    updateSolarBeamPositions();
    resetCountdown();
}

void SolarFlare::updateSolarBeamPositions() {
    const ZelbarGridPosition step = ZelbarUtilities::directionToPuzzlePosition(direction);
    for (size_t i = 0; i < edgeCells.size() && i < beams.size(); ++i) {
        ZelbarGridPosition cell = edgeCells[i];
        // The walk ends on the blocking tile or on the first cell off the board. For a RIGHT flare
        // in row 2 with Rocks in column 5, it goes from (0, 2) to (5, 2) and the beam is centred
        // there; with nothing in the way it stops at x = COLUMNS.
        while (Puzzle::isPositionOnGrid(cell)) {
            const PuzzleTile::Type type = puzzle->getTileAt(cell)->getType();
            if (type == PuzzleTile::ROCKS || type == PuzzleTile::LOCK) break;
            cell = ZelbarGridPosition(cell.x + step.x, cell.y + step.y);
        }
        const eng::Vec2 corner = ZelbarUtilities::puzzlePositionToPoint(cell);
        beams[i]->setPosition(corner.x + PuzzleProjectile::CELL_CENTRE, corner.y + PuzzleProjectile::CELL_CENTRE);
    }
    beamsNeedUpdate = false;
    GF_LOG("beams repositioned");
}

void SolarFlare::turnUpdate() {
    ++turnsElapsed;
    // With a countdown of 3, the first turn shows "2 turns", the second "1 turn", and the third
    // leaves 0 and fires. A countdown of 1 or less fires every turn.
    const int left = countdown - turnsElapsed;
    if (left > 0) {
        if (PuzzlePopInManager* popIns = puzzle->getPopInManager())
            popIns->createPopIn(std::to_string(left) + (left == 1 ? " turn" : " turns"), COUNTDOWN_LOWER_LINE,
                                COUNTDOWN_POPIN_MILLISECONDS);
        return;
    }
    // Cleared before the wall starts, so the next countdown begins afresh and resetCountdown,
    // which leaves this counter alone, finds it at 0.
    turnsElapsed = 0;
    createFlareWall();
}

// The sound leans toward the side the wall sweeps to.
float SolarFlare::soundDirection(ZelbarEnums::directions d) {
    switch (d) {
        case ZelbarEnums::LEFT: return SOUND_LEFT;
        case ZelbarEnums::RIGHT: return SOUND_RIGHT;
        default: return SOUND_UP_OR_DOWN;
    }
}

void SolarFlare::createFlareWall() {
    if (AudioManager* audio = AudioStatic::manager()) {
        // Set ahead of startEvent so the sound already leans the right way when it begins.
        audio->setParameter(AudioManager::FX_SolarFlare, FLARE_DIRECTION_PARAMETER, soundDirection(direction));
        audio->startEvent(AudioManager::FX_SolarFlare);
    }
    isFiring = true;
    elapsed = 0;
    for (size_t i = 0; i < _projectiles.size(); ++i) _projectiles[i]->setStartingGridPos(edgeCells[i]);
}

void SolarFlare::update(float dt) {
    elapsed += dt;
    if (isFiring) {
        bool allFinished = true;
        for (auto& ray : _projectiles) {
            // Called outside the && below, so a ray that is still under way does not keep the
            // later ones from moving. With no rays at all, allFinished stays true and the flare
            // ends at once.
            ray->update(dt, puzzle->getTiles());
            allFinished = allFinished && ray->isFinished;
        }
        const bool lastMoved = !_projectiles.empty() && _projectiles.back()->movedThisFrame;
        if (allFinished) resetCountdown();
        if (lastMoved) puzzle->updateTileJoints();
    }
    // Comes after the rays have moved, so a rock reported during their step is taken into account
    // in the same frame.
    if (beamsNeedUpdate) updateSolarBeamPositions();
}

void SolarFlare::resetCountdown() {
    isFiring = false;
    for (auto& ray : _projectiles)
        if (ray->node) ray->node->setVisible(false);
    updateBeamVisuals();
}

void SolarFlare::updateBeamVisuals() {
    const float x = turnsElapsed == 0 ? 0.1f : turnsElapsed == 1 ? 0.2f : 0.4f;
    for (eng::Node* beam : beams)
        if (!beam->getChildren().empty()) beam->getChildren().front()->setOpacity(uint8_t(int(x * 255)));
    GF_LOG("beam opacity: %f", x);
}

// Only marks the beams, so several rocks destroyed between two updates cost a single pass over the
// board.
void SolarFlare::onRockDestroyed(eng::Ref*) { beamsNeedUpdate = true; }
