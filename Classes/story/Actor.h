// A member of the dialogue's cast. So far only the cast's names, which also key the voices.
#pragma once

#include "frame/vocabulary/ActorNames.h"

class Actor : public ActorNames {};
