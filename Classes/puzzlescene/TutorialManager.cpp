// The tutorial's count of moves, reset with the single instances.
#include "puzzlescene/TutorialManager.h"

#include "frame/kit/SingleInstance.h"

GF_STATE_DEFINE(TutorialManager, numMoves, 0);
