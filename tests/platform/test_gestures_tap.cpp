// Taps and double taps on the frame clock: what counts as a tap, what breaks a sequence, and
// cancelling the recognised touch for the screen below.
#include "GestureScript.h"

using namespace gesturetest;
using gfgesture::TapGestureRecognizer;

namespace {

// Each of these four lies one step past its limit, a frame or a unit, so that a case built with it
// fails for that one reason. They stand above TAP_CASES because the table uses them while it is
// initialised.
const int PRESS_TOO_LONG = framesFor(TapGestureRecognizer::TAP_MAX_DURATION) + 1;
const int PAUSE_TOO_LONG = framesFor(TapGestureRecognizer::TAP_MAX_INTERVAL) + 1;
const float WANDER = TapGestureRecognizer::TAP_MAX_MOVEMENT + 1;
const float FAR = TapGestureRecognizer::TAP_MAX_SPREAD + 1;

struct TapCase {
    const char* what;
    // How many taps in a row the recogniser waits for before it reports.
    int taps;
    std::vector<Step> script;
    Journal expected;
};

// Failures name the case, not its bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.what; }

class Taps : public GestureTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Taps, Recognised) {
    const TapCase& c = GetParam();
    // One recogniser is made for each case, so no tap counted in one script carries over to
    // another.
    add(TapGestureRecognizer::create(c.taps), "tap");
    play(c.script);
    EXPECT_EQ(only("tap:"), c.expected) << c.what;
}

// The reported place is where the first press of the sequence went down: 10,10 even when the
// finger lifts at 11,10 or the second tap lands at 14,12. A tap that comes too late or too far
// away is not thrown away but counts as the first of a new sequence, so one more quick tap beside
// it completes the double. With three quick taps the first two are used up by the report and the
// third stands alone.
const TapCase TAP_CASES[] = {
    {"one tap", 1, {down(0, 10, 10), up(0, 11, 10)}, {"tap:ended@10,10"}},
    {"a press held too long is no tap", 1, {down(0, 10, 10), wait(PRESS_TOO_LONG), up(0, 10, 10)}, {}},
    {"a press that wanders is no tap", 1, {down(0, 10, 10), move(0, 10 + WANDER, 10), up(0, 10 + WANDER, 10)}, {}},
    {"a second finger spoils it", 1, {down(0, 10, 10), down(1, 90, 90), up(0, 10, 10), up(1, 90, 90)}, {}},
    {"double tap, reported at the first tap", 2, {down(0, 10, 10), up(0, 10, 10), down(0, 14, 12), up(0, 14, 12)},
     {"tap:ended@10,10"}},
    {"one tap of a double is nothing", 2, {down(0, 10, 10), up(0, 10, 10), wait(PAUSE_TOO_LONG)}, {}},
    {"a pause too long between the taps", 2,
     {down(0, 10, 10), up(0, 10, 10), wait(PAUSE_TOO_LONG), down(0, 10, 10), up(0, 10, 10)}, {}},
    {"the pause starts afresh: two more quick taps count", 2,
     {down(0, 10, 10), up(0, 10, 10), wait(PAUSE_TOO_LONG), down(0, 10, 10), up(0, 10, 10), down(0, 10, 10),
      up(0, 10, 10)},
     {"tap:ended@10,10"}},
    {"a second tap far away starts a new sequence", 2,
     {down(0, 10, 10), up(0, 10, 10), down(0, 10 + FAR, 10), up(0, 10 + FAR, 10), down(0, 10 + FAR, 10),
      up(0, 10 + FAR, 10)},
     {"tap:ended@" + at(eng::Vec2(10 + FAR, 10))}},
    {"three quick taps make one double tap", 2,
     {down(0, 10, 10), up(0, 10, 10), down(0, 10, 10), up(0, 10, 10), down(0, 10, 10), up(0, 10, 10)},
     {"tap:ended@10,10"}},
    {"triple tap", 3,
     {down(0, 10, 10), up(0, 10, 10), down(0, 10, 10), up(0, 10, 10), down(0, 10, 10), up(0, 10, 10)},
     {"tap:ended@10,10"}},
};

INSTANTIATE_TEST_SUITE_P(Script, Taps, ::testing::ValuesIn(TAP_CASES));

class TapRecognizer : public GestureTest {};

TEST_F(TapRecognizer, CancellingTakesTheSecondTapFromTheScreen) {
    auto* tap = add(TapGestureRecognizer::create(2), "tap");
    tap->setCancelsTouchesInView(true);
    play({down(0, 10, 10), up(0, 10, 10), down(0, 10, 10), up(0, 10, 10)});
    // The first tap had already ended on the screen before the double tap was known, so only the
    // second can be withdrawn: its end becomes a cancellation, delivered ahead of the handler's
    // line.
    EXPECT_EQ(journal, (Journal{"screen:began0", "screen:ended0", "screen:began0", "screen:cancelled0",
                                "tap:ended@10,10"}));
}

TEST_F(TapRecognizer, WithoutCancellingTheScreenGetsBothTaps) {
    add(TapGestureRecognizer::create(2), "tap");
    play({down(0, 10, 10), up(0, 10, 10), down(0, 10, 10), up(0, 10, 10)});
    // The handler runs while the lift is being delivered, before the screen gets it, which is why
    // the last "screen:ended0" comes after the tap line.
    EXPECT_EQ(journal, (Journal{"screen:began0", "screen:ended0", "screen:began0", "tap:ended@10,10",
                                "screen:ended0"}));
}

TEST_F(TapRecognizer, ASwallowingRecogniserHidesEveryTouch) {
    auto* tap = add(TapGestureRecognizer::create(1), "tap");
    // Swallowing differs from cancelling: the screen does not even see the touch begin, so there
    // is nothing to cancel later.
    tap->setSwallowsTouches(true);
    play({down(0, 10, 10), up(0, 10, 10)});
    EXPECT_EQ(journal, (Journal{"tap:ended@10,10"}));
}

TEST_F(TapRecognizer, AHandlerMayCloseTheWholeScreen) {
    auto* tap = TapGestureRecognizer::create(2);
    tap->setCancelsTouchesInView(true);
    tap->setHandler([this](TapGestureRecognizer&) {
        journal.push_back("skip");
        screen->removeFromParent();  // frees the screen and the recogniser with it
    });
    screen->addChild(tap);
    // The script goes on with a third tap after the handler has removed the screen. Nothing may be
    // recorded for it, and the tap pointer must not be used after this call.
    play({down(0, 10, 10), up(0, 10, 10), down(0, 10, 10), up(0, 10, 10), down(0, 10, 10), up(0, 10, 10)});
    EXPECT_EQ(journal, (Journal{"screen:began0", "screen:ended0", "screen:began0", "screen:cancelled0", "skip"}));
}

TEST_F(TapRecognizer, DisabledItForgetsItsTapsAndClaimsNothing) {
    auto* tap = add(TapGestureRecognizer::create(2), "tap");
    // Half of a double tap, played four times below: the first is counted, the second meets a
    // disabled recogniser, the third has to count as a first tap again, and only the fourth
    // completes a pair. Had the count survived disabling, the third would already have reported.
    const std::vector<Step> oneTap{down(0, 10, 10), up(0, 10, 10)};
    play(oneTap);
    tap->setEnabled(false);
    play(oneTap);
    EXPECT_FALSE(eng::Director::getInstance()->getTouchDispatcher()->isRegistered(
        static_cast<eng::TargetedTouchDelegate*>(tap)));
    tap->setEnabled(true);
    play(oneTap);  // the tap before it was disabled no longer counts
    EXPECT_TRUE(only("tap:").empty());
    play(oneTap);
    EXPECT_EQ(only("tap:"), (Journal{"tap:ended@10,10"}));
}

}  // namespace
