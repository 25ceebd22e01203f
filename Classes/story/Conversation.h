// A conversation script. So far only the character poses, which also key the voices, and the
// virtual destructor its owner (a story event) deletes it through.
#pragma once

#include "frame/vocabulary/CharacterPoses.h"

class Conversation : public CharacterPoses {
public:
    virtual ~Conversation() = default;
};
