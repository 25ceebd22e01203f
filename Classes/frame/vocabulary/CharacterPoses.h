// A character's poses; a pose's number is the tag of its child node in a portrait layout, and it
// keys the voices. Earlier code names them through this header; `Conversation` inherits them, so
// they keep the owner's spelling (Conversation::...).
#pragma once

struct CharacterPoses {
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
