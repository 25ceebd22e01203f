// The kinds of puzzle a map tile launches.
#pragma once

#include "frame/vocabulary/PuzzleTypes.h"

class PuzzleType : public PuzzleTypes {};
