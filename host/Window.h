// The desktop window: shows each drawn frame, turns the mouse into the touch and Escape into
// the back key. Opened only when a display is there; without one the host runs headless.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "host/HostLoop.h"

namespace eng {
class Canvas;
class GLView;
}  // namespace eng

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class HostWindow {
public:
    HostWindow() = default;
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Whether a window can be opened at all ($DISPLAY or $WAYLAND_DISPLAY set).
    static bool displayAvailable();
    // Opens a window of the frame size; false, with a log line, when SDL cannot.
    bool open(int width, int height, const std::string& title);
    bool isOpen() const { return _window != nullptr; }
    void close();

    // Uploads the frame and shows it.
    void present(const eng::Canvas& frame);
    // Handles the pending window events. Returns false once the window was closed; `onClose`
    // has run by then.
    bool pumpEvents(const eng::GLView& view);
    void setCloseHandler(std::function<void()> onClose) { _onClose = std::move(onClose); }

private:
    // A window pixel as the frame pixel the game's touch entries take.
    eng::Vec2 toPixels(const eng::GLView& view, int x, int y) const;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _width = 0, _height = 0;
    bool _mouseDown = false;
    bool _closed = false;
    bool _closeReported = false;
    eng::Vec2 _lastTouch;  // frame pixels
    bool _videoStarted = false;
    std::function<void()> _onClose;
};

// The desktop program's front end: a window when a display is there and --headless is not
// given (each frame drawn into it, mouse and keys fed to the game, frames paced to the frame
// time), and PNG screenshots in either mode.
HostLoopHooks startFrontEnd(const HostOptions& options);
