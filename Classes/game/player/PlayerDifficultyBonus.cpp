// TEMPORARY until the difficulty model lands.
#include "game/player/Player.h"
int Player::getDifficultyBonus(const PuzzleDifficulty*) { return 0; }
