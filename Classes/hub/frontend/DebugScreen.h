// The debug menu (reached only with a build switch). So far only its flags, which live with the
// game state (game/state/DebugFlags.h) because the map and the puzzle controller read them.
#pragma once

#include "game/state/DebugFlags.h"

class DebugScreen : public DebugFlags {};
