// Host screenshots: one on-demand frame written as PNG.
#include "host/Screenshot.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"

// Reads the scene and the view from the director at the moment of the call, draws them into the
// given renderer's canvas and writes that canvas as a PNG. Without a GL view it returns false
// before drawing anything.
bool writeScreenshot(eng::Renderer& renderer, const std::string& file) {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    if (!view) {
        eng::log("Screenshot: no view yet, %s not written", file.c_str());
        return false;
    }
    renderer.renderFrame(director->getRunningScene(), *view);
    const eng::Canvas& frame = renderer.canvas();
    if (!eng::writePng(file, frame.width(), frame.height(), frame.pixels())) return false;
    eng::log("Screenshot written: %s", file.c_str());
    return true;
}

// For callers that hold no renderer: one is built on the first call and reused by later ones.
bool writeScreenshot(const std::string& file) {
    static eng::Renderer renderer;  // keeps its text cache between shots
    return writeScreenshot(renderer, file);
}
