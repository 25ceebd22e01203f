// The host's frame loop: plays the script's steps and runs frames of 1/60 s.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/InputScript.h"

struct HostLoopResult {
    int frames = 0;           // frames run
    bool quitByScript = false;
    int failedSavesAndLoads = 0;  // script lines "save" and "load" that did not do what they say
};

// What the program's front end (window, screenshots) adds to the loop; the defaults are a
// plain headless run that draws nothing.
struct HostLoopHooks {
    float frameTime = HostOptions::DEFAULT_FIXED_STEP;   // dt of each frame (--fixed-step)
    std::function<float()> nextFrameTime;                 // when set, each frame's dt (--real-time)
    std::function<bool()> beforeFrame;                    // before each frame; false ends the run
    bool runAfterScript = false;                          // a window stays until it is closed
    std::function<bool(const std::string&)> screenshot;   // the current frame to a PNG file
    std::function<void()> afterRun;                       // closes the window
};
// Called once the game has started; gives the loop its hooks. main.cpp passes the window and
// screenshot front end; tests run without one.
using HostFrontEnd = std::function<HostLoopHooks(const HostOptions&)>;

// Plays `steps` and runs frames until `frameLimit` frames have run (NO_FRAME_LIMIT: until the
// steps are used up), a "quit" step, or the director ends.
HostLoopResult runHostLoop(const std::vector<ScriptStep>& steps, int frameLimit, const HostLoopHooks& hooks = {});
// The same with the script's commands, each expanded into its steps when it comes up.
HostLoopResult runHostLoop(const std::vector<ScriptCommand>& commands, int frameLimit, const HostLoopHooks& hooks = {});

// The whole run: options to exit code (reads the script, prepares the engine, starts the game,
// loops, prints the tree when asked, tears down). 1 when the script cannot be read or one of its
// save or load lines failed.
int runHost(const HostOptions& options, const HostFrontEnd& frontEnd = {});
