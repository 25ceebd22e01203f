// The debug menu (reached only with a build switch). So far only the flag the map reads: with
// flight on, every world tile is walkable.
#pragma once

class DebugScreen {
public:
    static inline bool flightEnabled = false;
};
