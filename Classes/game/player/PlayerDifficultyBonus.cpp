// The difficulty's share of a puzzle's experience: a bonus per colour fraction.
#include "game/player/Player.h"
#include "frame/values/PuzzleDifficulty.h"

int Player::getDifficultyBonus(const PuzzleDifficulty* difficulty) {
    if (!difficulty) return 0;
    int bonus = 0;
    for (int id = 0; id < PuzzleDifficulty::ELEMENT_COUNT; ++id)
        bonus += PuzzleDifficulty::getDifficultyBonusXp(difficulty->getElementOfID(id));
    return bonus;
}
