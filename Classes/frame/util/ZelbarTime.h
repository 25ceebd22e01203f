// The game's one clock, used for animation timing (map, dialogue, loading screen, clouds,
// gusts, currents) and for the delayed sound starts. Its millisecond source is injectable:
// by default it is the frame clock (the sum of the frames' dt), so a fixed-step run (the
// host's default, every test) replays exactly; on a device the launch wires it to the Java
// side's monotonic clock.
#pragma once

#include <cstdint>
#include <functional>

class ZelbarTime {
public:
    using MillisecondSource = std::function<int64_t()>;

    // Stores the clock's current milliseconds as the zero point (once at launch).
    static void initTime();
    // Seconds since initTime.
    static float getSeconds();

    // An empty source restores the frame clock.
    static void setClockSource(MillisecondSource source);
    static int64_t nowMilliseconds();
    // The director's frame time so far, in milliseconds (the default source).
    static int64_t frameClockMilliseconds();
    // The process's monotonic clock in milliseconds.
    static int64_t steadyMilliseconds();

    static int64_t _initTime;
};
