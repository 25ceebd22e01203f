// Where a puzzle kind finds the running game's player, for the rules and remarks that depend on
// the player (the game hub hands in its own when it launches the puzzle).
#pragma once

#include <functional>

#include "puzzle/popins/PuzzleNarrativePopIn.h"

class Player;

class PuzzlePlayerSource {
public:
    using Source = std::function<Player*()>;

    virtual ~PuzzlePlayerSource() = default;
    void setPlayerSource(Source source) { playerSource = std::move(source); }
    const Source& getPlayerSource() const { return playerSource; }

protected:
    Player* currentPlayer() const { return playerSource ? playerSource() : nullptr; }
    // The player's own portrait: the male one when the player's gender flag is set.
    PuzzleNarrativePopIn::PopInType playerPortrait() const;

private:
    Source playerSource;
};
