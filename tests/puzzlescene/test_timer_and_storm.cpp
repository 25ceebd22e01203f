// The timer display's texts and alert, and the storm's choice of weather and its rate.
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/ParticleSystem.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzlescene/PuzzleScreenFixture.h"
#include "puzzlescene/PuzzleTimer.h"
#include "puzzlescene/StormGraphics.h"

namespace gftest {
namespace {

// Minutes are not padded and seconds are: 65 is 1 * 60 + 5 and gives "1:05", while 659 is 10 * 60
// + 59 and gives "10:59".
TEST(PuzzleTimerText, TheClockIsMinutesAndTwoDigitSeconds) {
    const std::pair<int, const char*> cases[] = {{0, "0:00"}, {9, "0:09"},   {10, "0:10"},
                                                 {65, "1:05"}, {120, "2:00"}, {659, "10:59"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(PuzzleTimer::clockText(seconds), text) << seconds;
}

// Zero takes the plural, so the singular must be tied to exactly 1.
TEST(PuzzleTimerText, OneTurnIsSingular) {
    EXPECT_EQ(PuzzleTimer::turnsText(1), "1 TURN LEFT");
    EXPECT_EQ(PuzzleTimer::turnsText(2), "2 TURNS LEFT");
    EXPECT_EQ(PuzzleTimer::turnsText(0), "0 TURNS LEFT");
}

// The arguments are the seconds left, the start rate and the full rate. With 5 of the 10 seconds
// left, the rate is halfway from 10 to 80, which is 45; with 1 left, it is 8 - (8 - 3) * 0.1 =
// 7.5. Time below zero is held at the full rate.
TEST(StormRate, RampsFromTheStartRateOverTheLastTenSeconds) {
    EXPECT_FLOAT_EQ(StormGraphics::rateFor(10, 10, 80), 10);
    EXPECT_FLOAT_EQ(StormGraphics::rateFor(5, 10, 80), 45);
    EXPECT_FLOAT_EQ(StormGraphics::rateFor(1, 3, 8), 7.5f);
    EXPECT_FLOAT_EQ(StormGraphics::rateFor(0, 10, 80), 80);
    EXPECT_FLOAT_EQ(StormGraphics::rateFor(-2, 3, 8), 8);
}

class TimerAndStormTest : public PuzzleScreenTest {};

TEST_F(TimerAndStormTest, TheAlertFlashPlaysOnceAtTenSecondsAndTheLabelFollowsTheClock) {
    eng::Node* anchor = eng::Node::create();
    PuzzleTimer* timer = PuzzleTimer::createNew("STORM APPROACHING", false, anchor, false);
    ASSERT_NE(timer, nullptr);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(anchor);
    scene->addChild(timer);
    eng::Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    ASSERT_NE(timer->_warningLbl, nullptr);
    EXPECT_EQ(timer->_warningLbl->getString(), "STORM APPROACHING");
    // The threshold includes ten itself: 11 leaves the alert off and 10 sets it.
    timer->setTimerLbl(11);
    EXPECT_FALSE(timer->hasAlerted());
    timer->setTimerLbl(10);
    EXPECT_TRUE(timer->hasAlerted());
    EXPECT_EQ(timer->_timerLbl->getString(), "0:10");
    eng::LogCapture log;
    timer->setTimerLbl(9);
    EXPECT_EQ(timer->_timerLbl->getString(), "0:09");
}

TEST_F(TimerAndStormTest, TheStormTakesTheWeatherOfTheBoardsDominantElement) {
    struct Case {
        const char* difficulty;
        // A pointer to member, so that a row can name the weather it expects before any storm
        // exists; it is applied to the row's own storm further down.
        eng::ParticleSystemQuad* StormGraphics::*expected;
        float start, full;
    };
    // The position of the 0.6 picks the weather: the first six places stand for earth, light,
    // water, life, fog and fire. Water, life and fire go from 10 to 80, the other three from 3 to
    // 8.
    const Case cases[] = {
        {"(0.6,0.2,0.2,0,0,0,0,0,0)", &StormGraphics::_particlesEarth, 3, 8},
        {"(0.2,0.6,0.2,0,0,0,0,0,0)", &StormGraphics::_particlesLight, 3, 8},
        {"(0.2,0.2,0.6,0,0,0,0,0,0)", &StormGraphics::_particlesWater, 10, 80},
        {"(0,0,0.2,0.6,0.2,0,0,0,0)", &StormGraphics::_particlesLife, 10, 80},
        {"(0,0,0.2,0.2,0.6,0,0,0,0)", &StormGraphics::_particlesFog, 3, 8},
        {"(0,0,0.2,0,0.2,0.6,0,0,0)", &StormGraphics::_particlesFire, 10, 80},
    };
    for (const Case& c : cases) {
        std::unique_ptr<PuzzleDifficulty> d(PuzzleDifficulty::makeDifficultyFromString(c.difficulty));
        ASSERT_NE(d, nullptr) << c.difficulty;
        auto* puzzle = new Puzzle();
        puzzle->setDifficulty(d.get());
        StormGraphics* storm = StormGraphics::createNew(puzzle);
        // Gives up the test's own reference; the puzzle is not used by the test after this.
        puzzle->release();
        ASSERT_NE(storm, nullptr);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(storm);
        eng::Director::getInstance()->replaceScene(scene);
        stepFrames(1);
        // An assertion, because the lines below work on the active particles.
        ASSERT_EQ(storm->getActiveParticles(), storm->*c.expected) << c.difficulty;
        EXPECT_TRUE(storm->getActiveParticles()->isVisible());
        EXPECT_FLOAT_EQ(storm->getActiveParticles()->getEmissionRate(), c.start);
        EXPECT_FLOAT_EQ(storm->getFullRate(), c.full);
        // The emitter stands beyond the right edge of the window.
        EXPECT_GT(storm->getActiveParticles()->getPositionX(), eng::Director::getInstance()->getWinSize().width);
        storm->setTimeLeft(20);
        EXPECT_FLOAT_EQ(storm->getActiveParticles()->getEmissionRate(), c.start) << "more than ten seconds";
        // Zero seconds left would call for the full rate, 8 or 80, so an unchanged start rate
        // shows that stop() cuts the storm off from the clock.
        storm->stop();
        storm->setTimeLeft(0);
        EXPECT_FLOAT_EQ(storm->getActiveParticles()->getEmissionRate(), c.start) << "a stopped storm";
    }
}

}  // namespace
}  // namespace gftest
