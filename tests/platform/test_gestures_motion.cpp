// Long press, pan, swipe and pinch from scripted touches on the frame clock, and what each
// takes from the screen below once it is recognised.
#include "GestureScript.h"

using namespace gesturetest;
using namespace gfgesture;

namespace {

class LongPress : public GestureTest {};

TEST_F(LongPress, BeginsWhenTheTimeIsUpOnTheFrameClock) {
    add(LongPressGestureRecognizer::create(), "press");
    const int frames = framesFor(LongPressGestureRecognizer::LONG_PRESS_DURATION);
    // The press accounts for one frame and the wait for frames - 2, so the clock stands one frame
    // short of the duration and nothing may be reported yet. The wait(1) below supplies the
    // missing frame.
    play({down(0, 10, 10), wait(frames - 2)});  // the press itself took one frame
    EXPECT_TRUE(only("press:").empty());
    play({wait(1), move(0, 30, 10), up(0, 30, 12)});
    // The beginning carries the place of the press, 10,10, because the time ran out before the
    // finger moved. The end carries the place where the finger lifted, 30,12.
    EXPECT_EQ(only("press:"), (Journal{"press:began@10,10", "press:changed@30,10", "press:ended@30,12"}));
}

TEST_F(LongPress, TakesTheTouchFromTheScreenWhenItBegins) {
    add(LongPressGestureRecognizer::create(), "press")->setCancelsTouchesInView(true);
    play({down(0, 10, 10), wait(framesFor(LongPressGestureRecognizer::LONG_PRESS_DURATION)), move(0, 20, 10),
          up(0, 20, 10)});
    // The whole journal is compared, so the order counts: the screen loses its touch before the
    // handler hears of the press, and neither the move nor the lift reaches the screen afterwards.
    EXPECT_EQ(journal, (Journal{"screen:began0", "screen:cancelled0", "press:began@10,10", "press:changed@20,10",
                                "press:ended@20,10"}));
}

TEST_F(LongPress, NotAfterAShortPressOrAWanderingOne) {
    add(LongPressGestureRecognizer::create(), "press");
    // One frame more than a long press needs, so that only the short touch, the movement or the
    // second finger can be what prevents it.
    const int hold = framesFor(LongPressGestureRecognizer::LONG_PRESS_DURATION) + 1;
    const float wander = LongPressGestureRecognizer::LONG_PRESS_MAX_MOVEMENT + 1;
    play({down(0, 10, 10), up(0, 10, 10), wait(hold)});
    // The finger strays before the wait and lifts at its starting point: coming back does not make
    // the press valid again. All three scripts share one recogniser, so each ends with every
    // finger up.
    play({down(0, 10, 10), move(0, 10 + wander, 10), wait(hold), up(0, 10, 10)});
    play({down(0, 10, 10), down(1, 50, 50), wait(hold), up(0, 10, 10), up(1, 50, 50)});
    EXPECT_TRUE(only("press:").empty());
}

class Pan : public GestureTest {};

TEST_F(Pan, BeginsPastTheThresholdAndItsDeltasAddUpToTheTranslation) {
    eng::Vec2 sum;
    auto* pan = PanGestureRecognizer::create();
    // Sets its own handler because the test needs the delta of each report as well as the state
    // and place. The locals it captures by reference outlive the play call.
    pan->setHandler([&](PanGestureRecognizer& p) {
        sum += p.getDelta();
        journal.push_back(std::string("pan:") + stateName(p.getState()) + "@" + at(p.getLocation()) + " d" +
                          at(p.getDelta()));
    });
    screen->addChild(pan);
    const float below = PanGestureRecognizer::PAN_MIN_DISTANCE - 1;
    // The first move stays one unit under the threshold and reports nothing, but its distance is
    // not lost: the beginning at 115 has a delta of 15, measured from the press at 100. Next comes
    // -25,20 and then 0,0 for the lift. The sum is -10,20, which is the way from 100,100 to
    // 90,120.
    play({down(0, 100, 100), move(0, 100 + below, 100), move(0, 115, 100), move(0, 90, 120), up(0, 90, 120)});
    EXPECT_EQ(only("pan:"), (Journal{"pan:began@115,100 d15,0", "pan:changed@90,120 d-25,20", "pan:ended@90,120 d0,0"}));
    EXPECT_EQ(sum, pan->getTranslation());
    EXPECT_EQ(pan->getStartLocation(), eng::Vec2(100, 100));
}

TEST_F(Pan, FollowsTheFirstFingerOnlyAndCancelsItForTheScreen) {
    add(PanGestureRecognizer::create(), "pan")->setCancelsTouchesInView(true);
    // Finger 1 travels 50 units without starting the pan, and its events go on reaching the
    // screen. Finger 0 is cancelled for the screen as the pan begins, so its moves appear only as
    // pan lines.
    play({down(0, 0, 0), down(1, 200, 0), move(1, 250, 0), move(0, 20, 0), move(0, 30, 0), up(0, 30, 0), up(1, 250, 0)});
    EXPECT_EQ(journal, (Journal{"screen:began0", "screen:began1", "screen:moved1", "screen:cancelled0",
                                "pan:began@20,0", "pan:changed@30,0", "pan:ended@30,0", "screen:ended1"}));
}

struct SwipeCase {
    const char* what;
    // A mask of the directions the recogniser may report. In the expected lines right is 1, left
    // 2, up 4 and down 8.
    unsigned directions;
    std::vector<Step> script;
    Journal expected;
};

// Failures name the case, not its bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.what; }

class Swipes : public GestureTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, Recognised) {
    const SwipeCase& c = GetParam();
    auto* swipe = SwipeGestureRecognizer::create(c.directions);
    swipe->setHandler([this](SwipeGestureRecognizer& s) {
        // The number is the direction that was recognised, and the expected places show that the
        // location is where the stroke started, not where it ended.
        journal.push_back("swipe:" + std::to_string(s.getDirection()) + "@" + at(s.getLocation()));
    });
    screen->addChild(swipe);
    play(c.script);
    EXPECT_EQ(only("swipe:"), c.expected) << c.what;
}

// These three are defined above SWIPE_CASES because the table is built from them, and namespace
// variables of one file are initialised in the order of their definition.
const float LONG_ENOUGH = SwipeGestureRecognizer::SWIPE_MIN_DISTANCE;
// The sideways drift allowed grows with the length of the stroke, so the limit is computed for a
// stroke of exactly the minimum length and then passed by one unit.
const float TOO_SLANTED = LONG_ENOUGH * SwipeGestureRecognizer::SWIPE_MAX_SLANT + 1;
const int TOO_SLOW = framesFor(SwipeGestureRecognizer::SWIPE_MAX_DURATION) + 1;

// The accepted strokes are exactly the minimum length, so they pin the limit as inclusive, and
// "too short" lies one unit below it. Left and down also drift by 10 to show that a slight slant
// is tolerated. The first case keeps moving to 300 and still expects a single swipe.
const SwipeCase SWIPE_CASES[] = {
    {"right, once, at its start", SWIPE_ANY,
     {down(0, 100, 100), move(0, 100 + LONG_ENOUGH, 100), move(0, 300, 100), up(0, 300, 100)},
     {"swipe:1@100,100"}},
    {"left", SWIPE_ANY, {down(0, 100, 100), move(0, 100 - LONG_ENOUGH, 110), up(0, 0, 110)}, {"swipe:2@100,100"}},
    {"up (y grows upwards)", SWIPE_UP | SWIPE_DOWN, {down(0, 100, 100), move(0, 100, 100 + LONG_ENOUGH), up(0, 100, 160)},
     {"swipe:4@100,100"}},
    {"down", SWIPE_UP | SWIPE_DOWN, {down(0, 100, 100), move(0, 90, 100 - LONG_ENOUGH), up(0, 90, 40)},
     {"swipe:8@100,100"}},
    {"a direction not asked for", SWIPE_UP | SWIPE_DOWN,
     {down(0, 100, 100), move(0, 100 + LONG_ENOUGH, 100), up(0, 200, 100)}, {}},
    {"too short", SWIPE_ANY, {down(0, 100, 100), move(0, 100 + LONG_ENOUGH - 1, 100), up(0, 149, 100)}, {}},
    {"too slow", SWIPE_ANY, {down(0, 100, 100), wait(TOO_SLOW), move(0, 100 + LONG_ENOUGH, 100), up(0, 150, 100)}, {}},
    {"too slanted", SWIPE_ANY,
     {down(0, 100, 100), move(0, 100 + LONG_ENOUGH, 100 + TOO_SLANTED), up(0, 150, 100 + TOO_SLANTED)}, {}},
    {"with a second finger down", SWIPE_ANY,
     {down(0, 100, 100), down(1, 10, 10), move(0, 100 + LONG_ENOUGH, 100), up(0, 150, 100), up(1, 10, 10)}, {}},
    {"two strokes, two swipes", SWIPE_ANY,
     {down(0, 100, 100), move(0, 100 + LONG_ENOUGH, 100), up(0, 150, 100), down(0, 100, 100),
      move(0, 100 - LONG_ENOUGH, 100), up(0, 50, 100)},
     {"swipe:1@100,100", "swipe:2@100,100"}},
};

// Without a name generator the tests are numbered by their place in the table, so inserting a case
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Script, Swipes, ::testing::ValuesIn(SWIPE_CASES));

class Pinch : public GestureTest {};

TEST_F(Pinch, ScalesByTheFingersDistanceFromWhenTheSecondWentDown) {
    std::vector<float> scales;
    auto* pinch = PinchGestureRecognizer::create();
    pinch->setCancelsTouchesInView(true);
    pinch->setHandler([&](PinchGestureRecognizer& p) {
        scales.push_back(p.getScale());
        journal.push_back(std::string("pinch:") + stateName(p.getState()) + "@" + at(p.getLocation()));
    });
    screen->addChild(pinch);
    // One unit under the change that starts a pinch, so the first move of the second finger still
    // goes to the screen and yields "screen:moved1".
    const float small = PinchGestureRecognizer::PINCH_MIN_CHANGE - 1;
    // The fingers start 100 apart. At 100 and 300 they are 200 apart, giving scale 2 around
    // 200,100; at 0 and 300 they are 300 apart, giving scale 3 around 150,100. Lifting one finger
    // ends the pinch with the last scale and centre, and the finger left behind reports nothing
    // more.
    play({down(0, 100, 100), down(1, 200, 100), move(1, 200 + small, 100), move(1, 300, 100), move(0, 0, 100),
          up(1, 300, 100), move(0, 10, 100), up(0, 10, 100)});
    EXPECT_EQ(journal, (Journal{"screen:began0", "screen:began1", "screen:moved1", "screen:cancelled0",
                                "screen:cancelled1", "pinch:began@200,100", "pinch:changed@150,100",
                                "pinch:ended@150,100"}));
    EXPECT_EQ(scales, (std::vector<float>{2, 3, 3}));
}

TEST_F(Pinch, OneFingerAloneNeverPinches) {
    add(PinchGestureRecognizer::create(), "pinch");
    // The second part puts two fingers down but lifts one before their distance changes. The long
    // move that follows is by a single finger and must not be measured against the one that left.
    play({down(0, 100, 100), move(0, 300, 100), up(0, 300, 100), down(0, 0, 0), down(1, 10, 0), up(1, 10, 0),
          move(0, 200, 0), up(0, 200, 0)});
    EXPECT_TRUE(only("pinch:").empty());
}

// Timers run on the frame clock of the scheduler: a paused recogniser's long press waits.
TEST_F(LongPress, WaitsWhileItsScreenIsPaused) {
    auto* press = add(LongPressGestureRecognizer::create(), "press");
    const int frames = framesFor(LongPressGestureRecognizer::LONG_PRESS_DURATION);
    play({down(0, 10, 10)});
    press->pause();
    // Twice the needed time passes with the finger down, but the recogniser is paused, so its
    // timer must not fire. After resuming, a full duration of frames is enough for the press to
    // begin.
    play({wait(frames * 2)});
    EXPECT_TRUE(only("press:").empty());
    press->resume();
    play({wait(frames)});
    EXPECT_EQ(only("press:"), (Journal{"press:began@10,10"}));
}

}  // namespace
