// The board input's option saved with the player: a valid drawing is placed as soon as the
// finger that drew it lifts. The player's save reads and writes it; the board input reads it.
#pragma once

struct DrawOptions {
    static bool taplessSet;
};
