// The drawing input on the board. So far only its automatic-placement option, which the player's
// settings already save.
#pragma once

class Draw {
public:
    // A valid drawing is placed as soon as the finger that drew it lifts.
    static inline bool taplessSet = false;
};
