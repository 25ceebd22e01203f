// The elapsed-time clock used for animation timing (map, dialogue, loading screen, clouds,
// gusts, currents). Its millisecond source is injectable: the launch wires it to the Java
// side's monotonic clock; until then it reads the process's steady clock.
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

    // An empty source restores the steady clock.
    static void setClockSource(MillisecondSource source);
    static int64_t nowMilliseconds();
    // The process's steady clock in milliseconds (the default source).
    static int64_t steadyMilliseconds();

    static int64_t _initTime;
};
