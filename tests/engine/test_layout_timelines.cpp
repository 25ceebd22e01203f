// Layout timelines: exact keyframes, autoplay on enter, one timeline at a time, completion once.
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
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->setSearchPaths({gftest::sourcePath("tests/fixtures/layouts")});
        root = LayoutReader::create(LoaderLibrary::createDefault())->readFile("Timeline.layout");
        ASSERT_NE(root, nullptr);
        panel = root->getChildByName("panel");
        glow = panel->getChildByName("glow");
        manager = getAnimationManager(root);
        ASSERT_NE(manager, nullptr);
        manager->setAnimationCompletedCallback([this](const std::string& name) { completed.push_back(name); });
    }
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
    root->retain();
    panel->setPositionX(-7);  // the timeline must not touch it while the root is off screen
    gftest::stepFrames(20);
    EXPECT_FLOAT_EQ(panel->getPositionX(), -7);
    EXPECT_EQ(manager->getRunningTimelineName(), "Intro");
    show();
    root->release();
    gftest::stepFrames(1);  // the scene enters at the end of this frame
    gftest::stepFrames(15);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 100);
    gftest::stepFrames(15);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 40);
    gftest::stepFrames(2);
    EXPECT_EQ(manager->getRunningTimelineName(), "");
    EXPECT_EQ(completed, std::vector<std::string>{"Intro"});
}

TEST_F(TimelineTest, PlayingASecondTimelineStopsTheFirstWhereItWas) {
    show();
    gftest::stepFrames(7);
    const float xWhenStopped = panel->getPositionX();
    EXPECT_GT(xWhenStopped, 0);
    ASSERT_TRUE(playTimeline(root, "Popout"));
    EXPECT_EQ(manager->getRunningTimelineName(), "Popout");
    gftest::stepSeconds(1.2f);
    EXPECT_FLOAT_EQ(panel->getPositionX(), xWhenStopped);
    EXPECT_EQ(completed, std::vector<std::string>{"Popout"});  // never the stopped one
}

TEST_F(TimelineTest, TracksInterpolateHoldInstantKeysAndEndOnTheirLastValues) {
    show();
    manager->play("Popout");
    gftest::stepFrames(1);
    gftest::stepFrames(30);  // 0.5 s
    EXPECT_FALSE(glow->isVisible());
    EXPECT_EQ(panel->getColor(), (Color3B{200, 100, 0}));
    gftest::stepFrames(15);  // 0.75 s: an instant key holds
    EXPECT_EQ(panel->getColor(), (Color3B{200, 100, 0}));
    EXPECT_NEAR(root->getOpacity(), 64, 1);
    gftest::stepFrames(15);  // 1 s
    EXPECT_FLOAT_EQ(panel->getScale(), 0.5f);
    EXPECT_EQ(panel->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(root->getOpacity(), 0);
    EXPECT_FLOAT_EQ(manager->getTimelineDuration("Popout"), 1.0f);
}

TEST_F(TimelineTest, CompletionIsReportedOncePerCompletedPlay) {
    show();
    manager->stop();
    manager->play("Popout");
    gftest::stepSeconds(1.5f);
    manager->play("Popout");
    gftest::stepSeconds(1.5f);
    EXPECT_EQ(completed, (std::vector<std::string>{"Popout", "Popout"}));
}

TEST_F(TimelineTest, ACompletionCallbackMayStartTheNextTimeline) {
    manager->setAnimationCompletedCallback([this](const std::string& name) {
        completed.push_back(name);
        if (name == "Intro") manager->play("Popout");
    });
    show();
    gftest::stepSeconds(2);
    EXPECT_EQ(completed, (std::vector<std::string>{"Intro", "Popout"}));
}

TEST_F(TimelineTest, PlayTimelineRefusesNodesWithoutTimelinesAndUnknownNames) {
    LogCapture capture;
    EXPECT_FALSE(playTimeline(panel, "Popout"));
    EXPECT_FALSE(playTimeline(root, "Missing"));
    EXPECT_TRUE(capture.contains("no timeline named Missing"));
    EXPECT_EQ(manager->getTimelineDuration("Missing"), 0);
}

}  // namespace
