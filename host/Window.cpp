// The SDL2 window of the desktop host: streaming-texture frame upload and mouse/key input.
#include "host/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/Touch.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/EditBox.h"
#include "host/HostOptions.h"
#include "host/Keyboard.h"
#include "host/Screenshot.h"
#include "host/TouchPixels.h"
#include "launch/NativeEntries.h"

namespace {
constexpr int MOUSE_TOUCH_ID = 0;  // the mouse is the one finger
}

HostWindow::~HostWindow() { close(); }

// A variable that is set but empty counts as no display.
bool HostWindow::displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Window, renderer and texture each need the one before, so a failure at any step leaves the
// texture null and the single check below catches it. close() then releases whatever was made.
bool HostWindow::open(int width, int height, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        eng::log("Window: no video (%s); running headless", SDL_GetError());
        return false;
    }
    // Tells close() that SDL has to be shut down, even when the window itself could not be made.
    _videoStarted = true;
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (_window) _renderer = SDL_CreateRenderer(_window, -1, 0);
    if (_renderer)
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!_texture) {
        eng::log("Window: could not open a %dx%d window (%s); running headless", width, height, SDL_GetError());
        close();
        return false;
    }
    _width = width;
    _height = height;
    _closed = false;
    _closeReported = false;
    return true;
}

// Releases in reverse order of creation. The pointers and the flag are cleared, so a second call,
// such as the destructor's after an explicit close, does nothing.
void HostWindow::close() {
    if (_texture) SDL_DestroyTexture(_texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    _texture = nullptr;
    _renderer = nullptr;
    _window = nullptr;
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        _videoStarted = false;
    }
}

// The texture has the size given to open(), so a frame of another size is dropped. The row length
// passed to SDL is four bytes a pixel: 3200 for a frame 800 wide.
void HostWindow::present(const eng::Canvas& frame) {
    if (!_texture || frame.width() != _width || frame.height() != _height) return;
    SDL_UpdateTexture(_texture, nullptr, frame.pixels().data(), _width * 4);
    SDL_RenderClear(_renderer);
    SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

// The window's size is asked for at each event, since it can differ from the frame's. With a frame
// 800 wide in a window 1600 wide, x 400 becomes 200.
eng::Vec2 HostWindow::toPixels(const eng::GLView& view, int x, int y) const {
    int w = _width, h = _height;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return windowToTouchPixels(view.getFrameSize(), eng::Size(static_cast<float>(w), static_cast<float>(h)),
                               eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

// Empties the SDL queue until a close event turns up; events behind that one are not handled. The
// close is reported once, and later calls return false straight away.
bool HostWindow::pumpEvents(const eng::GLView& view) {
    if (!_window || _closeReported) return false;
    SDL_Event e;
    while (!_closed && SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                // Only the left button touches, and a second press before the release is ignored,
                // so each touch begins once.
                if (e.button.button != SDL_BUTTON_LEFT || _mouseDown) break;
                _mouseDown = true;
                _lastTouch = toPixels(view, e.button.x, e.button.y);
                NativeEntries::touchBegan(MOUSE_TOUCH_ID, _lastTouch.x, _lastTouch.y);
                break;
            case SDL_MOUSEMOTION:
                // Movement with the button up is no touch, as a finger has no hover.
                if (!_mouseDown) break;
                _lastTouch = toPixels(view, e.motion.x, e.motion.y);
                NativeEntries::touchMoved(MOUSE_TOUCH_ID, _lastTouch.x, _lastTouch.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
                _mouseDown = false;
                _lastTouch = toPixels(view, e.button.x, e.button.y);
                NativeEntries::touchEnded(MOUSE_TOUCH_ID, _lastTouch.x, _lastTouch.y);
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, so holding Escape sends a single back key.
                if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) NativeEntries::keyDown(NativeEntries::KEYCODE_BACK);
                // Return arrives as a key press and not as SDL text input, so it is passed to the
                // edit box from here.
                if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && eng::EditBox::focused())
                    pressReturnInFocusedBox();
                break;
            case SDL_TEXTINPUT:  // the keyboard types only while an edit box has the focus
                if (eng::EditBox::focused()) typeIntoFocusedBox(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) _closed = true;
                break;
            case SDL_QUIT:
                _closed = true;
                break;
            default:
                break;
        }
    }
    if (!_closed) return true;
    if (_mouseDown) {  // a finger still down when the window goes must not stay claimed
        _mouseDown = false;
        NativeEntries::touchCancelled(MOUSE_TOUCH_ID, _lastTouch.x, _lastTouch.y);
    }
    // Set before the handler runs, so that a call made from inside it cannot report the close
    // again.
    _closeReported = true;
    if (_onClose) _onClose();
    return false;
}

namespace {

constexpr const char* WINDOW_TITLE = "Glimmerfold";
constexpr float MAX_REAL_FRAME_TIME = 0.1f;  // a stall must not leap the game ahead

// One window run: the window, the renderer drawing into it and the frame pacing.
class WindowSession {
public:
    // The renderer is attached only once the window is open. The callback keeps this object's
    // address, so the session must not move while attached.
    bool open(const HostOptions& options) {
        if (!_window.open(options.frameWidth, options.frameHeight, WINDOW_TITLE)) return false;
        _fixedStep = options.fixedStep;
        _renderer.attachToDirector([this](const eng::Canvas& frame) { _window.present(frame); });
        // Closing the window is the app going to the background, then the run ends.
        _window.setCloseHandler([] { NativeEntries::onPause(); });
        // Both start at the present: the first frame is due at once, and the first measured time
        // counts from here.
        _lastFrame = _nextFrameDue = std::chrono::steady_clock::now();
        eng::log("Window: %dx%d", options.frameWidth, options.frameHeight);
        return true;
    }
    // An open window means open() got as far as attaching. The renderer is detached first, so no
    // frame is sent to a closed window.
    ~WindowSession() {
        if (_window.isOpen()) eng::Renderer::detachFromDirector();
        _window.close();
    }
    // Handles input first, then sleeps until the frame is due. False, for a closed window or a
    // missing view, comes without any wait.
    bool beforeFrame() {
        eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
        if (!view || !_window.pumpEvents(*view)) return false;
        // Frames are paced to the frame time, so a window run plays at real speed.
        auto now = std::chrono::steady_clock::now();
        if (_nextFrameDue > now) std::this_thread::sleep_until(_nextFrameDue);
        auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(_fixedStep));
        // With a step of 0.02 s, a frame due at 1.00 sets the next to 1.02. If it is already 1.50,
        // the next is due at 1.50, so lost frames are not made up in a burst.
        _nextFrameDue = std::max(_nextFrameDue + step, now);
        return true;
    }
    // Time since the previous call, capped: a stall of 0.25 s counts as 0.1, and the rest is
    // dropped because the start mark moves to now regardless.
    float measuredFrameTime() {
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - _lastFrame).count();
        _lastFrame = now;
        return std::clamp(dt, 0.0f, MAX_REAL_FRAME_TIME);
    }
    eng::Renderer& renderer() { return _renderer; }

private:
    HostWindow _window;
    eng::Renderer _renderer;
    float _fixedStep = HostOptions::DEFAULT_FIXED_STEP;
    std::chrono::steady_clock::time_point _nextFrameDue, _lastFrame;
};

// Holds the session after startFrontEnd returns, until the afterRun hook drops it.
std::unique_ptr<WindowSession>& currentSession() {
    static std::unique_ptr<WindowSession> session;
    return session;
}

}  // namespace

// Starts from hooks that work without a window and returns them as they are when none is wanted or
// can be opened. Otherwise the window's hooks are added and its renderer takes over the
// screenshots.
HostLoopHooks startFrontEnd(const HostOptions& options) {
    HostLoopHooks hooks;
    hooks.frameTime = options.fixedStep;
    hooks.screenshot = [](const std::string& file) { return writeScreenshot(file); };
    if (options.headless || !HostWindow::displayAvailable()) return hooks;
    auto session = std::make_unique<WindowSession>();
    if (!session->open(options)) return hooks;
    // Taken before the move. The session stays at the same heap address, so the hooks may keep
    // this pointer, but only until afterRun destroys the session.
    WindowSession* s = session.get();
    currentSession() = std::move(session);
    hooks.beforeFrame = [s] { return s->beforeFrame(); };
    hooks.runAfterScript = true;
    // Without real time no measuring hook is set, and the fixed step in frameTime stands.
    if (options.realTime) hooks.nextFrameTime = [s] { return s->measuredFrameTime(); };
    hooks.screenshot = [s](const std::string& file) { return writeScreenshot(s->renderer(), file); };
    hooks.afterRun = [] { currentSession().reset(); };
    return hooks;
}
