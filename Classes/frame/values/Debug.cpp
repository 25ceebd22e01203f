// Storage of the diagnostic live-object counters.
#include "frame/values/Debug.h"

int Debug::NB_GAME_OBJECTS = 0;
int Debug::NB_TESTED = 0;
