// The debug flags' first values, reset with the single instances.
#include "game/state/DebugFlags.h"

#include "frame/kit/SingleInstance.h"

GF_STATE_DEFINE(DebugFlags, flightEnabled, false);
GF_STATE_DEFINE(DebugFlags, instantlyWinPuzzle, false);
