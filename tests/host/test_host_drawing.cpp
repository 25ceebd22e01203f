// The host's drawing hooks: the drawing options, the "screenshot FILE" script step and the
// loop hooks a window run uses (frame time, stopping when the window closes, going on after
// the script).
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "host/HostLoop.h"
#include "host/HostOptions.h"
#include "host/InputScript.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

// Checks the host's drawing side in three stages: options, script steps and the loop's hooks. The
// two helpers shorten the way in: one parses arguments against a fixed environment, the other
// turns script text into the steps runHostLoop takes. The loop tests need a running scene, which
// their fixture provides, and measure frames and time as differences, since the Director's
// counters run on across calls.
bool parse(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    return parseHostOptions(args, HostEnvironment{"", "/home/p", "", "/src"}, out, error);
}

// Parse errors are dropped here, so a mistyped line would just be missing from the steps.
std::vector<ScriptStep> stepsOf(const std::string& script) { return expandScript(parseInputScript(script).commands); }

}  // namespace

TEST(HostDrawingOptions, ParsedWithDefaultsForAFixedStepHeadlessRun) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_TRUE(o.screenshotPath.empty());
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.realTime);
    EXPECT_FLOAT_EQ(o.fixedStep, 1.0f / 60.0f);
    ASSERT_TRUE(parse({"--screenshot", "out.png", "--headless", "--fixed-step", "0.02", "--real-time"}, o, error));
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.realTime);
    EXPECT_FLOAT_EQ(o.fixedStep, 0.02f);
    // Zero, a negative, a step of two seconds, a word and empty text are all refused, and the
    // message has to name the option.
    for (const char* bad : {"0", "-1", "2", "fast", ""}) {
        EXPECT_FALSE(parse({"--fixed-step", bad}, o, error)) << bad;
        EXPECT_NE(error.find("--fixed-step"), std::string::npos);
    }
    EXPECT_FALSE(parse({"--screenshot"}, o, error));
}

TEST(HostDrawingScript, ScreenshotStepCarriesItsFileAndTakesNoFrame) {
    LogCapture quiet;
    // The second line names no file and the third names two. Both become errors without costing
    // the good first line.
    ParsedScript parsed = parseInputScript("screenshot shots/a.png\nscreenshot\nscreenshot a b\n");
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(parsed.errors.size(), 2u);
    std::vector<ScriptStep> steps = expandScript(parsed.commands);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Screenshot);
    EXPECT_EQ(steps[0].file, "shots/a.png");
}

class HostDrawingLoop : public gftest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Director::getInstance()->runWithScene(Scene::create());
    }
};

TEST_F(HostDrawingLoop, ScreenshotStepsGoToTheFrontEndInScriptOrder) {
    std::vector<std::string> shots;
    HostLoopHooks hooks;
    hooks.screenshot = [&](const std::string& file) {
        // Tags each file with the frame count at the moment of the call, which shows order and
        // timing at once.
        shots.push_back(file + "@" + std::to_string(Director::getInstance()->getTotalFrames()));
        return true;
    };
    unsigned start = Director::getInstance()->getTotalFrames();
    runHostLoop(stepsOf("screenshot a.png\nwait 2\nscreenshot b.png\n"), HostOptions::NO_FRAME_LIMIT, hooks);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0], "a.png@" + std::to_string(start));
    // Only the wait moves the count on: the first picture is taken at the start and the second two
    // frames later.
    EXPECT_EQ(shots[1], "b.png@" + std::to_string(start + 2));
}

TEST_F(HostDrawingLoop, WithoutAFrontEndAScreenshotIsOnlyLogged) {
    LogCapture log;
    HostLoopResult r = runHostLoop(stepsOf("screenshot never.png\nwait 1\n"), HostOptions::NO_FRAME_LIMIT);
    // Four frames of 0.05 s each make 0.2 s.
    EXPECT_EQ(r.frames, 1);
    EXPECT_TRUE(log.contains("never.png not written"));
}

TEST_F(HostDrawingLoop, FrameTimeAndWindowHooksDriveTheLoop) {
    Director* director = Director::getInstance();
    HostLoopHooks hooks;
    hooks.frameTime = 0.05f;
    double before = director->getElapsedTime();
    runHostLoop(stepsOf("wait 4\n"), HostOptions::NO_FRAME_LIMIT, hooks);
    EXPECT_NEAR(director->getElapsedTime() - before, 0.2, 1e-4);

    // A window stays after the script until it is closed.
    int framesBeforeClose = 7;
    hooks.runAfterScript = true;
    // The count is tested before it drops, so 7 down to 1 let a frame run and 0 stops the loop:
    // seven frames, five of them after the script's two.
    hooks.beforeFrame = [&] { return framesBeforeClose-- > 0; };
    // Takes precedence over the frameTime of 0.05 still set in these hooks: 7 x 0.01 gives the
    // 0.07 expected below, where the fixed time would give 0.35.
    hooks.nextFrameTime = [] { return 0.01f; };
    before = director->getElapsedTime();
    HostLoopResult r = runHostLoop(stepsOf("wait 2\n"), HostOptions::NO_FRAME_LIMIT, hooks);
    EXPECT_EQ(r.frames, 7);
    EXPECT_NEAR(director->getElapsedTime() - before, 0.07, 1e-4);
}
