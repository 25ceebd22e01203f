// A conversation script. So far only the character poses, which also key the voices; a pose's
// number is the tag of its child node in a portrait layout.
#pragma once

class Conversation {
public:
    enum CharacterPose {
        POSE_UNCHANGED = -1,
        NEUTRAL = 0,
        HAPPY = 1,
        SERIOUS = 2,
        SHOCKED = 3,
        CLOSED_EYES = 4,
        UNCONVINCED = 5
    };
};
