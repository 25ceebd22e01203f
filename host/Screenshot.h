// PNG screenshots of the current frame for the host (the --screenshot option and the input
// script's "screenshot FILE" step). Frames are drawn on demand, so a headless run that takes
// no screenshot never draws at all.
#pragma once

#include <string>

namespace eng {
class Renderer;
}

// Draws the running scene as the GL view shows it and writes it to `file`. Logs the outcome
// ("Screenshot written: FILE" or why not) and returns whether the file was written.
bool writeScreenshot(const std::string& file);
// The same with a renderer the caller keeps (the window's, so its caches are reused).
bool writeScreenshot(eng::Renderer& renderer, const std::string& file);
