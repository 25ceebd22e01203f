// Layout timelines: exact keyframes, autoplay on enter, one timeline at a time, completion once;
// chains, loops, callback keys and several completion listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutReader.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

class TimelineTest : public gftest::EngineTest {
protected:
    // Loads the layout but leaves it off screen, so that a test can change nodes or the manager
    // before show makes the root enter.
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->setSearchPaths({gftest::sourcePath("tests/fixtures/layouts")});
        root = LayoutReader::create(LoaderLibrary::createDefault())->readFile("Timeline.layout");
        ASSERT_NE(root, nullptr);
        panel = root->getChildByName("panel");
        // The glow node is looked up through the panel because it is the panel's child, not the
        // root's.
        glow = panel->getChildByName("glow");
        manager = getAnimationManager(root);
        ASSERT_NE(manager, nullptr);
        manager->setAnimationCompletedCallback([this](const std::string& name) { completed.push_back(name); });
    }
    // The root goes into the scene before the scene runs; the scene itself enters only at the end
    // of the next frame, so that frame does not advance a timeline.
    void show() {
        scene = Scene::create();
        scene->addChild(root);
        Director::getInstance()->runWithScene(scene);
    }
    Node* root = nullptr;
    Node* panel = nullptr;
    Node* glow = nullptr;
    Scene* scene = nullptr;
    AnimationManager* manager = nullptr;
    std::vector<std::string> completed;
};

TEST_F(TimelineTest, AutoplayWaitsForTheRootToEnterAndKeyframesLandExactly) {
    // Nothing else holds the root until show gives it a parent, so the test keeps a reference
    // while the frames below run. It is released once the scene has taken over.
    root->retain();
    panel->setPositionX(-7);  // the timeline must not touch it while the root is off screen
    gftest::stepFrames(20);
    EXPECT_FLOAT_EQ(panel->getPositionX(), -7);
    // Autoplay has already chosen Intro, so its name is reported even though its clock stands
    // still until the root enters.
    EXPECT_EQ(manager->getRunningTimelineName(), "Intro");
    show();
    root->release();
    gftest::stepFrames(1);  // the scene enters at the end of this frame
    gftest::stepFrames(15);
    // Fifteen frames at 60 per second are 0.25 s, and the next fifteen reach 0.5 s. The values at
    // those times are compared with the keys themselves, not with a point near them.
    EXPECT_FLOAT_EQ(panel->getPositionX(), 100);
    gftest::stepFrames(15);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 40);
    gftest::stepFrames(2);
    EXPECT_EQ(manager->getRunningTimelineName(), "");
    EXPECT_EQ(completed, std::vector<std::string>{"Intro"});
}

TEST_F(TimelineTest, PlayingASecondTimelineStopsTheFirstWhereItWas) {
    show();
    // The first frame only lets the scene enter, so the timeline has moved for six frames, or 0.1
    // s, and is still in mid-motion.
    gftest::stepFrames(7);
    const float xWhenStopped = panel->getPositionX();
    EXPECT_GT(xWhenStopped, 0);
    ASSERT_TRUE(playTimeline(root, "Popout"));
    EXPECT_EQ(manager->getRunningTimelineName(), "Popout");
    // Popout lasts 1 s, so 1.2 s lets it complete. The panel's x staying put shows that Intro no
    // longer drives it.
    gftest::stepSeconds(1.2f);
    EXPECT_FLOAT_EQ(panel->getPositionX(), xWhenStopped);
    EXPECT_EQ(completed, std::vector<std::string>{"Popout"});  // never the stopped one
}

TEST_F(TimelineTest, TracksInterpolateHoldInstantKeysAndEndOnTheirLastValues) {
    show();
    // Played before the scene enters, this replaces the waiting Intro. The single frame that
    // follows is the one in which the scene enters.
    manager->play("Popout");
    gftest::stepFrames(1);
    gftest::stepFrames(30);  // 0.5 s
    EXPECT_FALSE(glow->isVisible());
    EXPECT_EQ(panel->getColor(), (Color3B{200, 100, 0}));
    gftest::stepFrames(15);  // 0.75 s: an instant key holds
    EXPECT_EQ(panel->getColor(), (Color3B{200, 100, 0}));
    // A quarter of 255 is 63.75, so the tolerance of 1 leaves room for rounding to a whole
    // opacity.
    EXPECT_NEAR(root->getOpacity(), 64, 1);
    gftest::stepFrames(15);  // 1 s
    EXPECT_FLOAT_EQ(panel->getScale(), 0.5f);
    // The held colour changes only when the next key is reached, without passing through shades in
    // between.
    EXPECT_EQ(panel->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(root->getOpacity(), 0);
    EXPECT_FLOAT_EQ(manager->getTimelineDuration("Popout"), 1.0f);
}

TEST_F(TimelineTest, CompletionIsReportedOncePerCompletedPlay) {
    show();
    // Intro is waiting from autoplay. Stopping it reports no completion, so its name must not
    // appear in the list below.
    manager->stop();
    manager->play("Popout");
    // 1.5 s is longer than Popout's 1 s, so the first play is over before the second begins.
    gftest::stepSeconds(1.5f);
    manager->play("Popout");
    gftest::stepSeconds(1.5f);
    EXPECT_EQ(completed, (std::vector<std::string>{"Popout", "Popout"}));
}

TEST_F(TimelineTest, ACompletionCallbackMayStartTheNextTimeline) {
    // This replaces the callback installed in SetUp, so it has to record the name itself.
    manager->setAnimationCompletedCallback([this](const std::string& name) {
        completed.push_back(name);
        // The play started here has to survive the end of Intro: the manager must not clear the
        // running timeline after the callback returns.
        if (name == "Intro") manager->play("Popout");
    });
    show();
    gftest::stepSeconds(2);
    EXPECT_EQ(completed, (std::vector<std::string>{"Intro", "Popout"}));
}

TEST_F(TimelineTest, PlayTimelineRefusesNodesWithoutTimelinesAndUnknownNames) {
    LogCapture capture;
    // The panel lies inside the tree, but the manager belongs to the root, so playing through the
    // panel is refused.
    EXPECT_FALSE(playTimeline(panel, "Popout"));
    EXPECT_FALSE(playTimeline(root, "Missing"));
    EXPECT_TRUE(capture.contains("no timeline named Missing"));
    EXPECT_EQ(manager->getTimelineDuration("Missing"), 0);
}

}  // namespace

namespace {

// A root whose handlers the callback keys name; it records each call with the frame it came in.
class Chime : public Node, public HandlerResolver {
public:
    // The handlers named by callback keys are looked up here. Null for an unknown name leads to a
    // log line, and the key is skipped.
    MenuHandler resolveMenuHandler(Ref* target, const char* name) override {
        GF_BIND_MENU_SELECTOR(target, name, "onRing", Chime::onRing);
        GF_BIND_MENU_SELECTOR(target, name, "onStop", Chime::onStop);
        return nullptr;
    }
    void onRing(Ref* sender) {
        // The frame number is part of the entry, so a test can check when a key fired as well as
        // how often.
        calls.push_back("ring@" + std::to_string(Director::getInstance()->getTotalFrames()));
        senders.push_back(sender);
    }
    void onStop(Ref*) {
        calls.push_back("stop");
        // This runs while the manager is firing keys, so the manager has to cope with being
        // stopped in the middle of its own step.
        getAnimationManager(this)->stop();
    }
    std::vector<std::string> calls;
    std::vector<Ref*> senders;
};

class ChimeLoader : public NodeLoader {
public:
    Node* createNode(Node*, LayoutReader*) override {
        auto* chime = new Chime;
        chime->autorelease();
        return chime;
    }
};

// Timelines that chain, loop and call back, read from text and shown in a running scene.
class TimelineFlowTest : public gftest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        library = LoaderLibrary::createDefault();
        auto* loader = new ChimeLoader;
        library->registerNodeLoader("Chime", loader);
        loader->release();
    }
    // The timelines are placed after the root node, inside the layout element. On return the scene
    // has entered but no timeline time has passed, so the next frame a test steps is the first of
    // an autoplay timeline.
    void show(const std::string& timelines) {
        root = LayoutReader::create(library)->readString(
            R"(<layout><node type="node" class="Chime"><node type="sprite" name="s"/></node>)" + timelines + "</layout>",
            "flow.layout");
        ASSERT_NE(root, nullptr);
        chime = dynamic_cast<Chime*>(root);
        sprite = root->getChildByName("s");
        manager = getAnimationManager(root);
        ASSERT_NE(manager, nullptr);
        // The listener is added before the scene runs, so no completion can come too early to be
        // recorded.
        manager->addCompletionListener([this](const std::string& name) { completed.push_back(name); });
        auto* scene = Scene::create();
        scene->addChild(root);
        Director::getInstance()->runWithScene(scene);
        gftest::stepFrames(1);  // the scene enters at the end of this frame
    }
    Node* root = nullptr;
    Chime* chime = nullptr;
    Node* sprite = nullptr;
    AnimationManager* manager = nullptr;
    LoaderLibrary* library = nullptr;
    std::vector<std::string> completed;
};

// The sprite moves 30 units in 0.5 s, which is one unit per frame at 60 frames per second; after n
// frames of the run, x is n.
constexpr const char* SLIDE = R"(<track node="s" property="x"><key time="0" value="0"/><key time="0.5" value="30"/></track>)";

TEST_F(TimelineFlowTest, AChainedTimelinePlaysWhenTheFirstEnds) {
    show(std::string(R"(<timeline name="A" duration="0.5" autoplay="true" next="B">)") + SLIDE +
         R"(</timeline><timeline name="B" duration="0.25"><track node="s" property="y">)"
         R"(<key time="0" value="0"/><key time="0.25" value="10"/></track></timeline>)");
    // Thirty frames are exactly the 0.5 s of A. B must already be running by then, with no idle
    // frame between the two.
    gftest::stepFrames(30);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 30);
    EXPECT_EQ(manager->getRunningTimelineName(), "B");
    // Fifteen more frames cover the 0.25 s of B only if it started right at the end of A.
    gftest::stepFrames(15);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 10);
    EXPECT_EQ(completed, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(manager->getRunningTimelineName(), "");
}

TEST_F(TimelineFlowTest, ALoopingTimelineKeepsTheFrameClocksPace) {
    show(std::string(R"(<timeline name="Pulse" duration="0.5" autoplay="true" loop="true">)") + SLIDE + "</timeline>");
    gftest::stepFrames(30 * 4);  // four runs exactly
    // Each pass through a loop counts as a completion, although the timeline stays the running
    // one.
    EXPECT_EQ(completed.size(), 4u);
    EXPECT_EQ(manager->getRunningTimelineName(), "Pulse");
    gftest::stepFrames(15);  // a quarter of the way into the fifth run, not a frame behind
    // 0.25 s into a 0.5 s run gives 30 * 0.25 / 0.5 = 15. Losing one frame at each of the four
    // restarts would leave x at 11, far outside the tolerance.
    EXPECT_NEAR(sprite->getPositionX(), 15, 1e-3);
}

TEST_F(TimelineFlowTest, CallbackKeysCallTheRootsHandlerOnTheFrameThatPassesThem) {
    show(R"(<timeline name="T" duration="0.5" autoplay="true">)"
         R"(<callback time="0" handler="onRing"/><callback time="0.25" handler="onRing"/>)"
         R"(<callback time="0.5" handler="onRing"/></timeline>)");
    const unsigned start = Director::getInstance()->getTotalFrames();
    // Forty frames run ten past the end, so a key that fired a second time would add an extra
    // entry.
    gftest::stepFrames(40);
    // The offset is one less than the timeline's frame number, because the first frame after show
    // still reads the total taken in start.
    auto at = [start](unsigned framesIn) { return "ring@" + std::to_string(start + framesIn); };
    // Frame n of the timeline reaches n/60 s: 0 s on the first, 0.25 s on the 15th, the end on the 30th.
    EXPECT_EQ(chime->calls, (std::vector<std::string>{at(0), at(14), at(29)}));
    ASSERT_FALSE(chime->senders.empty());
    EXPECT_EQ(chime->senders[0], root);
}

TEST_F(TimelineFlowTest, ACallbackMayStopItsTimelineAndLaterKeysDoNotFire) {
    // Both keys share the time 0.1, so they fall due in the same frame. The stop comes first in
    // the file and must hold back the ring behind it.
    show(R"(<timeline name="T" duration="0.5" autoplay="true" loop="true">)"
         R"(<callback time="0.1" handler="onStop"/><callback time="0.1" handler="onRing"/></timeline>)");
    // A full second would cover two runs of the loop, so a timeline that had not really stopped
    // would call again.
    gftest::stepFrames(60);
    EXPECT_EQ(chime->calls, std::vector<std::string>{"stop"});
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(manager->getRunningTimelineName(), "");
}

TEST_F(TimelineFlowTest, AnUnresolvedCallbackHandlerIsLoggedAndSkipped) {
    LogCapture capture;
    show(R"(<timeline name="T" duration="0.2" autoplay="true"><callback time="0.1" handler="onNothing"/></timeline>)");
    // The handler is resolved ahead of time: the line is there before the key's time of 0.1 s is
    // reached.
    EXPECT_TRUE(capture.contains("callback handler \"onNothing\" was not resolved"));
    gftest::stepFrames(20);
    EXPECT_EQ(completed, std::vector<std::string>{"T"});
}

TEST_F(TimelineFlowTest, EveryCompletionListenerHearsEachEndAndOneMayRemoveAnother) {
    show(std::string(R"(<timeline name="A" duration="0.5" autoplay="true">)") + SLIDE + "</timeline>");
    std::vector<std::string> heard;
    AnimationManager::ListenerId second = 0;
    // The lambda captures the id by reference because the second listener is added only
    // afterwards. When A ends, the variable holds the real id and no longer 0.
    manager->addCompletionListener([&](const std::string& name) {
        heard.push_back("first:" + name);
        manager->removeCompletionListener(second);
    });
    second = manager->addCompletionListener([&](const std::string& name) { heard.push_back("second:" + name); });
    manager->setAnimationCompletedCallback([&](const std::string& name) { heard.push_back("callback:" + name); });
    gftest::stepFrames(30);
    EXPECT_EQ(completed, std::vector<std::string>{"A"});
    // The single callback is heard before the listeners, even though it was set last. The first
    // listener then removes the second before its turn, so the second is never called for this
    // end.
    EXPECT_EQ(heard, (std::vector<std::string>{"callback:A", "first:A"}));
}

TEST_F(TimelineFlowTest, AListenerThatPlaysAnotherTimelineOverridesTheChain) {
    show(std::string(R"(<timeline name="A" duration="0.5" autoplay="true" next="B">)") + SLIDE +
         R"(</timeline><timeline name="B" duration="1"/><timeline name="C" duration="1"/>)");
    manager->addCompletionListener([this](const std::string& name) {
        // B is a valid chain target, so C can win only if the manager notices, after calling its
        // listeners, that one of them has started a play.
        if (name == "A") manager->play("C");
    });
    // One frame past the end of A gives the chain a chance to start B if it were still pending.
    gftest::stepFrames(31);
    EXPECT_EQ(manager->getRunningTimelineName(), "C");
}

TEST_F(TimelineFlowTest, KeysPastTheDurationLengthenTheTimeline) {
    LogCapture capture;
    show(R"(<timeline name="T" duration="0.25" autoplay="true"><track node="s" property="x">)"
         R"(<key time="0" value="0"/><key time="0.5" value="30"/></track></timeline>)");
    EXPECT_TRUE(capture.contains("the duration grows to cover them"));
    EXPECT_FLOAT_EQ(manager->getTimelineDuration("T"), 0.5f);
    // Thirty frames reach the key at 0.5 s. With the written duration of 0.25 s the slide would
    // have ended early, at x = 15.
    gftest::stepFrames(30);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 30);
    EXPECT_EQ(completed, std::vector<std::string>{"T"});
}

TEST_F(TimelineFlowTest, AChainToAMissingTimelineIsDroppedWithALogLine) {
    LogCapture capture;
    show(R"(<timeline name="A" duration="0.1" autoplay="true" next="Nowhere"/>)");
    EXPECT_TRUE(capture.contains("chains to \"Nowhere\", which the file does not have"));
    // Ten frames are about 0.17 s, past the 0.1 s of A, which still completes although it has
    // nowhere to go.
    gftest::stepFrames(10);
    EXPECT_EQ(completed, std::vector<std::string>{"A"});
}

TEST_F(TimelineFlowTest, AZeroLengthLoopRunsOnceAFrame) {
    show(R"(<timeline name="Z" duration="0" autoplay="true" loop="true"/>)");
    // A run of no length is over as soon as it starts, so the manager must stop after one run per
    // frame; repeating until the frame's time was used up would never end.
    gftest::stepFrames(5);
    EXPECT_EQ(completed.size(), 5u);
}

TEST_F(TimelineFlowTest, RemovingTheRootEndsItsLoopingPlay) {
    show(R"(<timeline name="T" duration="0.5" autoplay="true" loop="true" ><callback time="0.1" handler="onRing"/></timeline>)");
    manager->addCompletionListener([](const std::string&) { FAIL() << "a removed root's play never completes"; });
    gftest::stepFrames(3);
    // This destroys the root along with its manager, so the fixture's pointers to them must not be
    // used from here on. Only the list of completed names, which the fixture owns, is read
    // afterwards.
    root->removeFromParentAndCleanup(true);  // the scene held the only reference
    gftest::stepFrames(60);
    EXPECT_TRUE(completed.empty());
}

}  // namespace
