// Drives the director frame by frame and feeds it the script's touches and back key.
#include "host/HostLoop.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/director/GLView.h"
#include "engine/notify/NotificationCenter.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Notifications.h"
#include "host/GameStart.h"
#include "host/Keyboard.h"
#include "host/ScriptedGame.h"
#include "host/SoundJournalFile.h"
#include "host/HostOptions.h"
#include "host/HostSetup.h"
#include "host/TouchPixels.h"
#include "host/TreePrint.h"
#include "launch/NativeEntries.h"

namespace {

constexpr int SCRIPT_TOUCH_ID = 0;  // the script has one finger

void takeScreenshot(const HostLoopHooks& hooks, const std::string& file) {
    if (hooks.screenshot) {
        hooks.screenshot(file);
    } else {
        eng::log("Screenshot: this run draws nothing, %s not written", file.c_str());
    }
}

// The script's design point through the device's door: as frame pixels into the touch entry.
void touch(void (*entry)(int, float, float), eng::Vec2 designPoint) {
    const eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    const eng::Vec2 pixels = view ? designToTouchPixels(*view, designPoint) : designPoint;
    entry(SCRIPT_TOUCH_ID, pixels.x, pixels.y);
}

// Applies one non-frame step; false when it asks to quit.
bool applyStep(const ScriptStep& step, const HostLoopHooks& hooks, HostLoopResult& result) {
    switch (step.kind) {
        case ScriptStep::Kind::TouchDown: touch(&NativeEntries::touchBegan, step.point); break;
        case ScriptStep::Kind::TouchMove: touch(&NativeEntries::touchMoved, step.point); break;
        case ScriptStep::Kind::TouchUp: touch(&NativeEntries::touchEnded, step.point); break;
        case ScriptStep::Kind::Back: NativeEntries::keyDown(NativeEntries::KEYCODE_BACK); break;
        case ScriptStep::Kind::Tree: printRunningSceneTree(); break;
        case ScriptStep::Kind::Quit: return false;
        case ScriptStep::Kind::Screenshot: takeScreenshot(hooks, step.file); break;
        case ScriptStep::Kind::Type: typeIntoFocusedBox(step.text); break;
        case ScriptStep::Kind::Return: pressReturnInFocusedBox(); break;
        case ScriptStep::Kind::Clear: clearFocusedBox(); break;
        // Until the sidebar's options carry it, the quit button is this post.
        case ScriptStep::Kind::QuitGame:
            eng::NotificationCenter::getInstance()->postNotification(Notifications::QUIT_GAME_BUTTON_TAPPED);
            break;
        case ScriptStep::Kind::Cross: result.failedSavesAndLoads += ScriptedGame::cross(step.text) ? 0 : 1; break;
        case ScriptStep::Kind::Save: result.failedSavesAndLoads += ScriptedGame::save(step.slot) ? 0 : 1; break;
        case ScriptStep::Kind::Load: result.failedSavesAndLoads += ScriptedGame::load(step.slot) ? 0 : 1; break;
        case ScriptStep::Kind::Frame: break;
    }
    return true;
}

// The script path is taken from the working folder, not through the asset search paths.
std::optional<std::string> readScript(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return std::nullopt;
    return eng::FileUtils::getInstance()->getContents(absolute.string());
}

// Fixed steps replay exactly: the sound loader the title started has finished before the next
// frame, so the title's wait is one frame whatever the machine's load.
void waitForTheSoundLoader() {
    while (AudioStatic::loadingThread.joinable() && !AudioStatic::isReady())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void tearDown() {
    stopGame();
    eng::Director::reset();
    eng::NotificationCenter::getInstance()->reset();
    eng::AutoreleasePool::getInstance().clear();
}

}  // namespace

namespace {

// The loop over steps handed out one at a time by `nextStep` (null when there are no more).
HostLoopResult runSteps(const std::function<const ScriptStep*()>& nextStep, int frameLimit, const HostLoopHooks& hooks) {
    eng::Director* director = eng::Director::getInstance();
    HostLoopResult result;
    int framesOwed = 0;  // frames left of the current Frame step
    auto limitReached = [&] { return frameLimit != HostOptions::NO_FRAME_LIMIT && result.frames >= frameLimit; };
    while (!limitReached() && !director->isEnded()) {
        while (framesOwed == 0) {
            const ScriptStep* next = nextStep();
            if (!next) break;
            const ScriptStep& step = *next;
            if (step.kind == ScriptStep::Kind::Frame) {
                framesOwed = step.frames;
            } else if (!applyStep(step, hooks, result)) {
                result.quitByScript = true;
                return result;
            }
        }
        if (framesOwed == 0 && frameLimit == HostOptions::NO_FRAME_LIMIT && !hooks.runAfterScript) break;  // the script is over
        if (hooks.beforeFrame && !hooks.beforeFrame()) break;
        if (framesOwed > 0) --framesOwed;
        NativeEntries::render(hooks.nextFrameTime ? hooks.nextFrameTime() : hooks.frameTime);
        ++result.frames;
        if (!hooks.nextFrameTime) waitForTheSoundLoader();
    }
    return result;
}

}  // namespace

HostLoopResult runHostLoop(const std::vector<ScriptStep>& steps, int frameLimit, const HostLoopHooks& hooks) {
    size_t next = 0;
    return runSteps([&]() -> const ScriptStep* { return next < steps.size() ? &steps[next++] : nullptr; }, frameLimit,
                    hooks);
}

HostLoopResult runHostLoop(const std::vector<ScriptCommand>& commands, int frameLimit, const HostLoopHooks& hooks) {
    size_t nextCommand = 0, nextStep = 0;
    std::vector<ScriptStep> steps;  // of the command being played
    return runSteps(
        [&]() -> const ScriptStep* {
            while (nextStep == steps.size()) {
                if (nextCommand == commands.size()) return nullptr;
                steps.clear();
                nextStep = 0;
                expandCommand(commands[nextCommand++], steps);
            }
            return &steps[nextStep++];
        },
        frameLimit, hooks);
}

// A run that cannot do what it was asked ends with one line saying why and exit code 1.
int runHost(const HostOptions& options, const HostFrontEnd& frontEnd) {
    std::vector<ScriptCommand> commands;
    if (!options.scriptPath.empty()) {
        const std::optional<std::string> text = readScript(options.scriptPath);
        if (!text) {
            eng::log("Cannot read the script %s", options.scriptPath.c_str());
            return 1;
        }
        commands = parseInputScript(*text).commands;
    }
    if (const std::string error = hostRequestError(options); !error.empty()) {
        eng::log("%s", error.c_str());
        return 1;
    }
    prepareHost(options);
    if (const std::string error = startGame(options); !error.empty()) {
        eng::log("%s", error.c_str());
        tearDown();
        return 1;
    }
    HostLoopHooks hooks;
    hooks.frameTime = options.fixedStep;
    if (frontEnd) hooks = frontEnd(options);
    SoundJournalFile journal;
    if (!options.soundJournalPath.empty()) {
        if (!journal.open(options.soundJournalPath)) {
            eng::log("Cannot write the sound journal %s", options.soundJournalPath.c_str());
            tearDown();
            return 1;
        }
        hooks.beforeFrame = [&journal, before = hooks.beforeFrame] {
            journal.drain();
            return !before || before();
        };
    }
    // A window run without --frames lasts until the window is closed.
    const bool untilClosed = hooks.runAfterScript && options.frames == HostOptions::NO_FRAME_LIMIT;
    const HostLoopResult result =
        runHostLoop(commands, untilClosed ? HostOptions::NO_FRAME_LIMIT : options.frameLimit(), hooks);
    if (!options.screenshotPath.empty()) takeScreenshot(hooks, options.screenshotPath);
    journal.drain();
    if (hooks.afterRun) hooks.afterRun();
    if (options.printTree) printRunningSceneTree();
    tearDown();
    if (result.failedSavesAndLoads > 0) {
        eng::log("Host: %d save or load line(s) of the script failed", result.failedSavesAndLoads);
        return 1;
    }
    return 0;
}
