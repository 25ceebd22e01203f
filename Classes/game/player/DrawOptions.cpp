// The board input option's first value, reset with the single instances.
#include "game/player/DrawOptions.h"

#include "frame/kit/SingleInstance.h"

GF_STATE_DEFINE(DrawOptions, taplessSet, false);
