// A wall of light that sweeps the board every few turns: a ray from each cell of one edge
// lights every cell it crosses up to the Rocks or Lock that stops it.
#pragma once

#include <memory>
#include <vector>

#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/components/PuzzleComponent.h"
#include "puzzle/creatures/PuzzleProjectile.h"

class Puzzle;

class SolarFlare : public PuzzleComponent {
public:
    static constexpr int GENERATED_COUNTDOWN = 4;  // turns between two flares of a generated board
    static constexpr int BEAM_DEPTH = 98;
    static constexpr int COUNTDOWN_POPIN_TYPE = 19;
    static constexpr int COUNTDOWN_POPIN_MILLISECONDS = 1000;
    static constexpr const char* COUNTDOWN_LOWER_LINE = "Solar Flare in";
    static constexpr const char* FLARE_DIRECTION_PARAMETER = "Direction";
    static constexpr float SOUND_RIGHT = 0, SOUND_LEFT = 1, SOUND_UP_OR_DOWN = 2;

    // A direction of NO_DIRECTION draws one.
    SolarFlare(Puzzle* owner, ZelbarEnums::directions from, int turnsBetweenFlares);
    ~SolarFlare() override;

    void generateNodes(eng::Node* parent) override;
    void turnUpdate() override;
    bool finishedUpdating() override { return !isFiring; }
    int getTurn() override { return PuzzleTurnManager::Component_P2; }
    void update(float dt) override;

    void updateSolarBeamPositions();
    void resetCountdown();
    void createFlareWall();
    // The flare sound's "Direction" for a wall sweeping that way.
    static float soundDirection(ZelbarEnums::directions d);
    const std::vector<ZelbarGridPosition>& getEdgeCells() const { return edgeCells; }
    std::vector<PuzzleProjectile*> getProjectiles() const;
    const std::vector<eng::Node*>& getBeams() const { return beams; }

    Puzzle* puzzle;
    ZelbarEnums::directions direction;
    int countdown;
    int turnsElapsed = 0;
    bool isFiring = false;
    float elapsed = 0;
    bool beamsNeedUpdate = false;
    std::vector<ZelbarGridPosition> edgeCells;
    std::vector<eng::Node*> beams;  // held in _beamsHeld

private:
    void onRockDestroyed(eng::Ref*);
    void updateBeamVisuals();

    std::vector<std::unique_ptr<PuzzleProjectile>> _projectiles;
    std::vector<kit::RefHolder<eng::Node>> _beamsHeld;
};
