// The tutorial track: the authored tutorial boards played in order from the tutorial stack, each
// a path-finding board whose solve and retreat keep the new player's values playable.
#pragma once

#include <functional>

#include "frame/vocabulary/AuthoredPuzzle.h"
#include "puzzle/kinds/PathfindingPuzzle.h"

class Player;

class TutorialPuzzle : public PathfindingPuzzle {
public:
    static constexpr int FIRST_BOARD_ENDURANCE = 4;
    static constexpr int KNOWLEDGE_BEFORE = 2;
    static constexpr int KNOWLEDGE_AFTER = 3;
    static constexpr int BALANCE_CRYSTAL_TYPE = 7;
    static constexpr int BALANCE_CRYSTAL_POWER = 1;

    // The next board of the tutorial stack.
    TutorialPuzzle();
    explicit TutorialPuzzle(AuthoredPuzzle::Type board);

    Puzzle* cloneAsNew() override;
    Puzzle* createSequentialPuzzle() override;
    void addAdditionalElements() override;
    void solvePuzzle() override;
    void retreatFromPuzzle() override;
    void onPlayerTurnEnded() override {}

    // Where the solve and the retreat find the player (the game hub hands in its own).
    using PlayerSource = std::function<Player*()>;
    void setPlayerSource(PlayerSource source) { playerSource = std::move(source); }

private:
    void build(AuthoredPuzzle::Type board);
    void keepEnduranceForFirstBoard(Player* player) const;

    PlayerSource playerSource;
};
