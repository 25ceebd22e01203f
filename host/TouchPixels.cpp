// Design points and window pixels to the frame pixels the game's touch entries take.
#include "host/TouchPixels.h"

#include "engine/director/GLView.h"

eng::Vec2 designToTouchPixels(const eng::GLView& view, eng::Vec2 designPoint) {
    // designToFrame counts rows from the bottom; touches count them from the top.
    const eng::Vec2 fromBottom = view.designToFrame(designPoint);
    return eng::Vec2(fromBottom.x, view.getFrameSize().height - fromBottom.y);
}

eng::Vec2 windowToTouchPixels(eng::Size frameSize, eng::Size windowSize, eng::Vec2 windowPixel) {
    const float sx = windowSize.width > 0 ? frameSize.width / windowSize.width : 1;
    const float sy = windowSize.height > 0 ? frameSize.height / windowSize.height : 1;
    return eng::Vec2(windowPixel.x * sx, windowPixel.y * sy);
}
