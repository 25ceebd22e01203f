// What the map kinds' remarks need: where the player is read from when a remark is chosen
// (handed in by whoever makes the puzzle, the game hub: its current player; kept by a
// restart's copy), the player's portrait, and a remark shown as a narrative pop-in.
#pragma once

#include <functional>

#include "puzzle/popins/PuzzleNarrativePopIn.h"

class Player;
class Puzzle;

class PuzzlePlayerSource {
public:
    using PlayerSource = std::function<const Player*()>;

    virtual ~PuzzlePlayerSource() = default;

    void setPlayerSource(PlayerSource source) { playerSource = std::move(source); }
    const PlayerSource& getPlayerSource() const { return playerSource; }
    // None without a source.
    const Player* sourcePlayer() const { return playerSource ? playerSource() : nullptr; }
    // The powers and the portrait the remarks go by: no power and the female portrait without
    // a player.
    bool playerHasRed() const;
    bool playerHasYellow() const;
    PuzzleNarrativePopIn::PopInType playerPortrait() const;

protected:
    PlayerSource playerSource;
};

// A remark over the board: shown at once unless `collapsed` (then only its icon until tapped).
void showRemark(Puzzle& puzzle, PuzzleNarrativePopIn::PopInType speaker, const char* text, int milliseconds,
                bool collapsed = false);
