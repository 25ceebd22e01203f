// The host's frame loop: plays the script's steps and runs frames of 1/60 s.
#pragma once

#include <functional>
#include <vector>

#include "host/InputScript.h"

struct HostOptions;

struct HostLoopResult {
    int frames = 0;           // frames run
    bool quitByScript = false;
};

// What a window run adds to the loop; the defaults are the headless run.
struct HostLoopHooks {
    float frameTime = 1.0f / 60.0f;       // dt of each frame (--fixed-step)
    std::function<float()> nextFrameTime;  // when set, gives each frame's dt instead (--real-time)
    std::function<bool()> beforeFrame;     // runs before each frame; false ends the run (window closed)
    bool runAfterScript = false;           // with no frame limit, go on after the last step
};

// Plays `steps` and runs frames until `frameLimit` frames have run (NO_FRAME_LIMIT: until the
// steps are used up), a "quit" step, or the director ends.
HostLoopResult runHostLoop(const std::vector<ScriptStep>& steps, int frameLimit, const HostLoopHooks& hooks = {});

// The whole run: options to exit code (reads the script, prepares the engine, starts the game,
// loops, prints the tree when asked, tears down).
int runHost(const HostOptions& options);
