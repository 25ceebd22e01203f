// The player the kinds' remarks read, and a remark put up over the board.
#include "puzzle/kinds/KindRemarks.h"

#include "game/player/Player.h"
#include "puzzle/Puzzle.h"
#include "puzzle/popins/PuzzlePopInManager.h"

// Answers the remarks' questions about the player through the source handed in, asking it afresh
// on each call so that no player pointer is held here. A remark is put up through the puzzle's own
// pop-in manager.
bool PuzzlePlayerSource::playerHasRed() const {
    const Player* player = sourcePlayer();
    return player && player->getUnlockedPowers().hasRed();
}

bool PuzzlePlayerSource::playerHasYellow() const {
    const Player* player = sourcePlayer();
    return player && player->getUnlockedPowers().hasYellow();
}

PuzzleNarrativePopIn::PopInType PuzzlePlayerSource::playerPortrait() const {
    const Player* player = sourcePlayer();
    return player && player->getIsMale() ? PuzzleNarrativePopIn::PLAYER_MALE : PuzzleNarrativePopIn::PLAYER_FEMALE;
}

void showRemark(Puzzle& puzzle, PuzzleNarrativePopIn::PopInType speaker, const char* text, int milliseconds,
                bool collapsed) {
    // A puzzle without a pop-in manager drops the remark; it is not kept for later.
    if (PuzzlePopInManager* popIns = puzzle.getPopInManager())
        popIns->createNarrativePopIn(speaker, text, milliseconds, collapsed);
}
