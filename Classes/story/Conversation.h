// A conversation script. So far only the character poses, which also key the voices.
#pragma once

#include "frame/vocabulary/CharacterPoses.h"

class Conversation : public CharacterPoses {};
