// The element mix of a puzzle. So far only the colour names other subsystems already use.
#pragma once

#include "frame/vocabulary/PuzzleDifficultyColors.h"

class PuzzleDifficulty : public PuzzleDifficultyColors {};
