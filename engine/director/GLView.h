// The stand-in for the engine's GL view: frame size, design resolution and its policy.
// It draws nothing itself (the renderer does); it records the GL state calls the game makes
// so tests can check them.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

class GLView : public Ref {
public:
    static GLView* create(const std::string& name);  // autoreleased
    static GLView* createWithRect(const std::string& name, const Rect& rect);

    void setFrameSize(float width, float height);
    Size getFrameSize() const { return _frameSize; }
    // NO_BORDER: scale = max(frame.w / design.w, frame.h / design.h); the design area fills the
    // frame and the longer side is cropped. The visible size is frame / scale, centred.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Pixel position in the frame (origin top left, as touch events come) to design coordinates.
    Vec2 frameToDesign(Vec2 pixel) const;
    Vec2 designToFrame(Vec2 point) const;  // design point to frame pixel (origin bottom left)

    const std::string& getViewName() const { return _name; }
    bool isOpenGLReady() const { return true; }
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

private:
    std::string _name;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::NO_BORDER;
    float _scaleX = 1, _scaleY = 1;
    bool _ended = false;
    void updateScale();
};

// The GL state calls of a graphics-context re-creation, recorded in order (names as in the calls).
namespace gl {
void invalidateStateCache();
void reloadDefaultShaders();
void initPrimitives();
const std::vector<std::string>& journal();
void record(const std::string& call);
void clearJournal();
}  // namespace gl

}  // namespace eng
