// The authored board layouts; 0 is a random board.
#pragma once

#include "frame/vocabulary/AuthoredPuzzleTypes.h"

class AuthoredPuzzle : public AuthoredPuzzleTypes {};
