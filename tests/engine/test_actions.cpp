// Actions: exact end values, composition, easing curves and changes made while actions run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "test_node_fixture.h"

using namespace eng;

namespace {

// Runs actions on nodes of a live tree by stepping frames of 1/60 s, or one long frame where a
// test asks for it, and then compares node state, mostly with exact equality. Frame counts are
// chosen around the durations, so a check falls just before an end, on it or just after it. The
// later tests change the set of actions from within a call-back or between frames and check which
// actions still step. The Easing tests need no nodes and call the curve functions directly.
class Actions : public gftest::LiveTree {};

// Durations that 1/60 s steps never hit exactly, so only the exact-end rule lands them.
constexpr float ODD_DURATION = 0.37f;

}  // namespace

TEST_F(Actions, IntervalActionsLandExactlyOnTheirEndValues) {
    Node* node = addNode();
    node->setPosition(3.3f, -7.1f);
    node->setScale(0.3f);
    node->setRotation(10);
    node->setOpacity(17);
    node->runAction(MoveTo::create(ODD_DURATION, Vec2(123.456f, 78.9f)));
    node->runAction(ScaleTo::create(ODD_DURATION, 1.7f, -0.3f));
    node->runAction(RotateTo::create(ODD_DURATION, 93.3f));
    node->runAction(FadeTo::create(ODD_DURATION, 201));
    // 22 frames make about 0.367 s, just short of 0.37, and the 23rd passes it at about 0.383 s.
    // The final step therefore overshoots, and the exact comparisons hold only if the end values
    // are set as given rather than interpolated.
    gftest::stepFrames(22);
    EXPECT_NE(node->getPosition(), Vec2(123.456f, 78.9f)) << "still under way after 22 frames";
    gftest::stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(123.456f, 78.9f));
    EXPECT_EQ(node->getScaleX(), 1.7f);
    EXPECT_EQ(node->getScaleY(), -0.3f);
    EXPECT_EQ(node->getRotation(), 93.3f);
    EXPECT_EQ(node->getOpacity(), 201);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "finished actions are removed";
}

TEST_F(Actions, ByActionsLandExactlyAndReverseBack) {
    Node* node = addNode();
    node->setPosition(10, 20);
    node->setScale(2);
    // A pause between there and back, so the first half can be checked on its own.
    auto thereAndBack = [](FiniteTimeAction* there) {
        // The same action object goes in forwards and supplies its own reverse, so the way back
        // must undo whatever the way there did, starting from where the node is by then.
        return Sequence::create(there, DelayTime::create(0.3f), there->reverse(), nullptr);
    };
    node->runAction(thereAndBack(MoveBy::create(ODD_DURATION, Vec2(5, -5))));
    node->runAction(thereAndBack(ScaleBy::create(ODD_DURATION, 4)));
    node->runAction(thereAndBack(RotateBy::create(ODD_DURATION, 90)));
    // 23 frames reach about 0.383 s, inside the pause that lasts from 0.37 to 0.67 s. The 40
    // frames that follow bring the total to 1.05 s, past the full 1.04 s. Scale multiplies, so 2
    // by 4 gives 8.
    gftest::stepFrames(23);
    EXPECT_EQ(node->getPosition(), Vec2(15, 15));
    EXPECT_EQ(node->getScale(), 8);
    EXPECT_EQ(node->getRotation(), 90);
    gftest::stepFrames(40);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getRotation(), 0);
}

TEST_F(Actions, TwoMoveByActionsRunTogether) {
    Node* node = addNode();
    // Both moves write the same position in the same frames. Each has to add its own change: if
    // one wrote start plus offset, it would wipe out the other's part and (30, 40) could not
    // result.
    node->runAction(Spawn::create(MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(0.25f, Vec2(0, 40))));
    gftest::stepFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
}

TEST_F(Actions, RotateToTakesTheShorterWayAndEndsOnTheGivenAngle) {
    Node* node = addNode();
    node->setRotation(350);
    node->runAction(RotateTo::create(0.5f, 10));
    gftest::stepFrames(15);
    // From 350 the shorter way to 10 is 20 degrees forward, so after 15 of 30 frames the angle is
    // near 360. The end must still read 10 as given, not the equivalent 370.
    EXPECT_NEAR(node->getRotation(), 360, 0.5f) << "through 360, not back through 180";
    gftest::stepFrames(15);
    EXPECT_EQ(node->getRotation(), 10);
}

TEST_F(Actions, SequenceRunsStepsInOrderAndEachLandsExactly) {
    Node* node = addNode();
    std::vector<std::string> log;
    std::vector<Vec2> seenAt;
    // The call-back notes the position at the moment it runs, which shows that the move before it
    // had already landed and the one after it had not begun. The name and node are copied into the
    // inner lambda because it outlives this helper's call.
    auto mark = [&](const char* name) {
        return CallFunc::create([&log, &seenAt, node, name] {
            log.push_back(name);
            seenAt.push_back(node->getPosition());
        });
    };
    node->runAction(Sequence::create(mark("start"), MoveTo::create(0.21f, Vec2(1.1f, 2.2f)), mark("a"),
                                     DelayTime::create(0.13f), MoveTo::create(0.29f, Vec2(-3.3f, 4.4f)), mark("b"),
                                     MoveTo::create(0.07f, Vec2(5.5f, 6.6f)), mark("c"), nullptr));
    gftest::stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // The steps last 0.70 s together and 61 frames give more than a second, so the spare frames
    // would expose a call-back that fires twice.
    gftest::stepFrames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "a", "b", "c"})) << "each call-back runs exactly once";
    EXPECT_EQ(seenAt[1], Vec2(1.1f, 2.2f));
    EXPECT_EQ(seenAt[2], Vec2(-3.3f, 4.4f));
    EXPECT_EQ(seenAt[3], Vec2(5.5f, 6.6f));
}

TEST_F(Actions, OneLongStepRunsEveryPartOfASequenceToItsEnd) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Sequence::create(MoveTo::create(0.2f, Vec2(1, 1)), CallFunc::create([&] { ++calls; }),
                                     MoveTo::create(0.2f, Vec2(2, 2)), CallFunc::create([&] { ++calls; })));
    // One frame of 5 s covers the whole 0.4 s sequence. Stepping only the part that the final time
    // falls in would skip the first move and its call-back, leaving calls below 2.
    gftest::stepFrames(1, 5.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getPosition(), Vec2(2, 2));
}

TEST_F(Actions, SpawnPadsTheShorterActionSoBothEndTogether) {
    Node* node = addNode();
    node->setOpacity(0);
    node->runAction(Spawn::create(MoveTo::create(0.5f, Vec2(50, 0)), FadeIn::create(0.2f)));
    // 12 frames are 0.2 s, so the fade is complete while the move is only at about 20 of 50. The
    // spawn counts as a single running action and must stay until its longer half ends at frame
    // 30.
    gftest::stepFrames(12);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_LT(node->getPositionX(), 50);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    gftest::stepFrames(18);
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatRunsTheGivenNumberOfTimesEachToItsEnd) {
    Node* node = addNode();
    std::vector<float> endsX;
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2(1.5f, 0)),
                                                    CallFuncN::create([&](Node* n) { endsX.push_back(n->getPositionX()); })),
                                   3));
    gftest::stepFrames(40);
    // Each run starts from where the last one ended. Multiples of 1.5 are exact in a float, so the
    // comparison needs no tolerance, and three entries show that the 40 frames, far more than the
    // 18 needed, add no fourth run.
    EXPECT_EQ(endsX, (std::vector<float>{1.5f, 3.0f, 4.5f}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    int instantCalls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++instantCalls; }), 4));
    gftest::stepFrames(2);
    EXPECT_EQ(instantCalls, 4);
}

TEST_F(Actions, RepeatForeverCarriesTimeOverIntoTheNextRun) {
    Node* node = addNode();
    int runs = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++runs; }))));
    gftest::stepFrames(60);  // one second: ten runs, with no drift from rounding to whole frames
    // Each run is six frames long. If rounding pushed an end into a seventh frame and the excess
    // were dropped, only eight runs would fit into 60 frames.
    EXPECT_EQ(runs, 10);
    // The total becomes 1.35 s, which covers 13 whole runs of 0.1 s and leaves 0.05 s for the one
    // under way.
    gftest::stepFrames(1, 0.35f);
    EXPECT_EQ(runs, 13) << "a long frame completes each run it covers";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, ZeroDurationActionsFinishOnTheirFirstStep) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0, Vec2(9, 9)));
    node->runAction(Sequence::create(Hide::create(), Place::create(Vec2(4, 4)), nullptr));
    EXPECT_EQ(node->getPosition(), Vec2::ZERO) << "nothing runs inside runAction";
    gftest::stepFrames(1);
    EXPECT_FALSE(node->isVisible());
    // The zero-length move sets (9, 9) and the sequence then places the node at (4, 4) in the same
    // frame, so the opposite order would leave (9, 9).
    EXPECT_EQ(node->getPosition(), Vec2(4, 4)) << "actions run in the order they were added";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, TintAndBlinkEndOnTheirTargets) {
    Node* node = addNode();
    node->setColor(Color3B{10, 20, 30});
    node->runAction(TintTo::create(ODD_DURATION, 200, 100, 0));
    node->runAction(Blink::create(ODD_DURATION, 3));
    gftest::stepFrames(5);
    gftest::stepFrames(18);
    EXPECT_EQ(node->getColor(), (Color3B{200, 100, 0}));
    EXPECT_TRUE(node->isVisible()) << "blinking ends on the visibility it started with";
    node->runAction(TintBy::create(0.1f, 100, -150, 5));
    gftest::stepFrames(6);
    // From (200, 100, 0) the sums are 300, -50 and 5. The first two are held to 255 and 0 instead
    // of wrapping round in a byte.
    EXPECT_EQ(node->getColor(), (Color3B{255, 0, 5})) << "channels clamp";
}

TEST_F(Actions, EasedActionsLandExactly) {
    const std::vector<std::function<ActionInterval*(ActionInterval*)>> wrappers = {
        [](ActionInterval* a) { return EaseIn::create(a, 3); },
        [](ActionInterval* a) { return EaseOut::create(a, 3); },
        [](ActionInterval* a) { return EaseInOut::create(a, 2); },
        [](ActionInterval* a) { return EaseBounceOut::create(a); },
        [](ActionInterval* a) { return EaseBackIn::create(a); },
        [](ActionInterval* a) { return EaseBackInOut::create(a); },
        [](ActionInterval* a) { return EaseElasticOut::create(a); },
        [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.45f); },
        [](ActionInterval* a) { return EaseSineInOut::create(a); },
    };
    for (size_t i = 0; i < wrappers.size(); ++i) {
        Node* node = addNode();
        node->runAction(wrappers[i](MoveTo::create(ODD_DURATION, Vec2(77.7f, -1.3f))));
    }
    gftest::stepFrames(23);
    // Back and elastic curves run past 1 on their way, so a node may be beyond its target shortly
    // before the end. The last step must still give exactly the target.
    for (Node* node : root->getChildren()) EXPECT_EQ(node->getPosition(), Vec2(77.7f, -1.3f));
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    const char* names[] = {"Linear",   "EaseIn",     "EaseOut",      "EaseInOut", "BounceIn",  "BounceOut",
                           "BounceInOut", "BackIn",  "BackOut",      "BackInOut", "ElasticIn", "ElasticOut",
                           "ElasticInOut", "SineIn", "SineOut",      "SineInOut"};
    for (const char* name : names) {
        EaseType type;
        ASSERT_TRUE(easeTypeFromName(name, type)) << name;
        for (float rate : {0.5f, 2.0f, 3.0f}) {
            EXPECT_EQ(applyEasing(type, 0, rate), 0.0f) << name;
            EXPECT_EQ(applyEasing(type, 1, rate), 1.0f) << name;
        }
    }
    // The elastic curves are built on an exponential that gets small without reaching zero, so
    // their end points are compared exactly for several periods.
    for (float period : {0.3f, 0.45f, 1.0f}) {
        EXPECT_EQ(easing::elasticIn(1, period), 1.0f);
        EXPECT_EQ(easing::elasticOut(0, period), 0.0f);
        EXPECT_EQ(easing::elasticInOut(1, period), 1.0f);
    }
}

TEST(Easing, CurvesHaveTheirShapes) {
    struct Case {
        EaseType type;
        float t, expected;
    };
    // The first rows fit a rate of 2: In squares 0.5 to 0.25, Out takes the root of 0.25 to get
    // 0.5, and InOut gives half of 0.5 squared, 0.125. An In curve mirrors its Out curve, so
    // BounceIn at 0.5 is 1 - 0.765625 = 0.234375. BackIn dips below 0 and BackOut rises above 1 by
    // the same amount.
    const Case cases[] = {
        {EaseType::In, 0.5f, 0.25f},         {EaseType::Out, 0.25f, 0.5f},
        {EaseType::InOut, 0.25f, 0.125f},    {EaseType::InOut, 0.5f, 0.5f},
        {EaseType::BounceOut, 0.5f, 0.765625f}, {EaseType::BounceIn, 0.5f, 0.234375f},
        {EaseType::SineOut, 0.5f, 0.70710678f}, {EaseType::SineInOut, 0.5f, 0.5f},
        {EaseType::BackIn, 0.5f, -0.0876975f},  {EaseType::BackOut, 0.5f, 1.0876975f},
        {EaseType::ElasticOut, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(applyEasing(c.type, c.t), c.expected, 1e-5f) << static_cast<int>(c.type) << " at " << c.t;
    }
    EaseType type;
    EXPECT_FALSE(easeTypeFromName("Wobble", type));
    EXPECT_FALSE(easeTypeFromName("easein", type)) << "names are case-sensitive";
}

// --- changes made while actions run ---

TEST_F(Actions, ActionMayStopItselfOthersAndStartNewOnes) {
    Node* node = addNode();
    Node* other = addNode();
    int otherSteps = 0, laterSteps = 0;
    // A repeated sequence of zero length must run once per frame. The counts below depend on that,
    // and looping until time was used up would never return.
    other->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++otherSteps; }))));
    auto* self = RepeatForever::create(
        Sequence::create(DelayTime::create(0), CallFunc::create([&] {
                             // This stops the very action whose call-back is running, so the
                             // action has to survive until its step returns. The replacement then
                             // starts on the same node while its list is still being stepped.
                             node->stopAllActions();
                             other->stopAllActions();
                             node->runAction(RepeatForever::create(
                                 Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++laterSteps; }))));
                         })));
    node->runAction(self);
    gftest::stepFrames(1);
    EXPECT_EQ(otherSteps, 1) << "the other node's action ran before this frame's stop";
    EXPECT_EQ(laterSteps, 0) << "an action added while actions step waits for the next frame";
    gftest::stepFrames(3);
    EXPECT_EQ(otherSteps, 1);
    EXPECT_EQ(laterSteps, 3);
}

// Whether the receiving node's actions step before or after the one that adds the action,
// the new action's first step comes on the next frame.
TEST_F(Actions, ActionAddedToAnotherBusyNodeWaitsForTheNextFrameWhicheverStepsFirst) {
    Node* before = addNode();
    Node* starter = addNode();
    Node* after = addNode();
    // Nodes' actions step in the order of each node's first action: before, starter, after.
    before->runAction(DelayTime::create(10));
    starter->runAction(CallFunc::create([&] {
        // The long delays keep both nodes busy, so they already have a place in the stepping order
        // when the moves arrive. At 60 units a second, one frame moves a node by 1; a first step
        // taken too early would show as 1 after the first frame or 2 after the second.
        before->runAction(MoveBy::create(1, Vec2(60, 0)));
        after->runAction(MoveBy::create(1, Vec2(60, 0)));
    }));
    after->runAction(DelayTime::create(10));
    gftest::stepFrames(1);
    EXPECT_FLOAT_EQ(before->getPositionX(), 0);
    EXPECT_FLOAT_EQ(after->getPositionX(), 0);
    gftest::stepFrames(1);
    EXPECT_FLOAT_EQ(before->getPositionX(), 1);
    EXPECT_FLOAT_EQ(after->getPositionX(), 1);
}

TEST_F(Actions, StoppingAnotherActionOfTheSameNodeBeforeItsTurnSkipsIt) {
    Node* node = addNode();
    int victimSteps = 0;
    auto* victim = RepeatForever::create(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++victimSteps; })));
    victim->setTag(7);
    // Added before the victim, so it runs first in the frame and removes an action that is still
    // waiting for its turn in the same list.
    node->runAction(CallFunc::create([node] { node->stopActionByTag(7); }));
    node->runAction(victim);
    gftest::stepFrames(2);
    EXPECT_EQ(victimSteps, 0);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(Actions, RemoveSelfInASequenceStopsTheRestAndFreesTheNode) {
    Node* node = addNode();
    int after = 0;
    // The delay ends after about three frames, so the node is gone well before the tenth and the
    // later frames must not reach it.
    node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(),
                                     CallFunc::create([&] { ++after; }), nullptr));
    gftest::stepFrames(10);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0) << "removal with cleanup stops the sequence it ran in";
}

TEST_F(Actions, CallFuncNThatDestroysItsNodeMidSequenceIsSafe) {
    Node* node = addNode();
    // Removing without cleanup does not stop the actions, unlike the RemoveSelf test above, so the
    // move is still queued when the node loses its parent.
    node->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(false); }),
                                     MoveBy::create(0.1f, Vec2(1, 1))));
    gftest::stepFrames(1);  // the node dies with the pool drain; its actions go with it
    gftest::stepFrames(10);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(Actions, ActionsOfANodeThatIsNotRunningWait) {
    auto* node = Node::create();
    node->runAction(MoveTo::create(0.1f, Vec2(10, 0)));
    root->addChild(node);
    node->onExit();  // out of step with its running parent, like a node whose layer is paused
    gftest::stepFrames(10);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    node->onEnter();
    // Six frames equal the full 0.1 s, so the action has no frame to spare after it is released.
    gftest::stepFrames(6);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}

TEST_F(Actions, PauseAndResumeHoldActions) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0.1f, Vec2(10, 0)));
    node->pause();
    gftest::stepFrames(10);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    node->resume();
    gftest::stepFrames(6);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}

TEST_F(Actions, MemberFunctionCallBacks) {
    struct Receiver : Node {
        int plain = 0;
        Node* seen = nullptr;
        void onPlain() { ++plain; }
        void onNode(Node* n) { seen = n; }
    };
    auto* receiver = new Receiver;
    root->addChild(receiver);
    // The tree holds its own reference after addChild, so giving up the one from new leaves the
    // parent as owner and the pointer stays usable while the node is attached.
    receiver->release();
    receiver->runAction(Sequence::create(CallFunc::create(receiver, GF_CALL(Receiver::onPlain)),
                                         CallFuncN::create(receiver, GF_CALL_N(Receiver::onNode))));
    gftest::stepFrames(1);
    EXPECT_EQ(receiver->plain, 1);
    EXPECT_EQ(receiver->seen, receiver);
}

TEST_F(Actions, CloneRunsIndependently) {
    Node* a = addNode();
    Node* b = addNode();
    auto* move = Sequence::create(MoveBy::create(0.1f, Vec2(3, 0)), ScaleTo::create(0.1f, 2), nullptr);
    a->runAction(move);
    b->setPosition(100, 0);
    // The clone is taken after the original was handed to a node but before any frame. Each copy
    // must keep its own start: b moves from 100 to 103 while a moves from 0 to 3, and 13 frames
    // cover the 0.2 s.
    b->runAction(move->clone());
    gftest::stepFrames(13);
    EXPECT_EQ(a->getPosition(), Vec2(3, 0));
    EXPECT_EQ(b->getPosition(), Vec2(103, 0));
    EXPECT_EQ(b->getScale(), 2);
}

TEST_F(Actions, StoppedNodesBetweenFramesLeaveTheOthersAndNewActionsRunningOnce) {
    // Stopping most nodes' actions outside a frame leaves their entries to be compacted later;
    // a node that starts again meanwhile must get one fresh entry, stepping once a frame.
    constexpr int COUNT = 10;
    Node* nodes[COUNT];
    for (Node*& node : nodes) {
        node = addNode();
        node->runAction(MoveBy::create(1, Vec2(60, 0)));
    }
    for (int i = 0; i < COUNT; ++i) {
        // Nodes 0, 4 and 8 keep their actions and the other seven are stopped, so most entries are
        // empty when node 1 starts again.
        if (i % 4 != 0) nodes[i]->stopAllActions();
    }
    nodes[1]->runAction(MoveBy::create(1, Vec2(0, 60)));
    gftest::stepFrames(1);
    for (int i = 0; i < COUNT; ++i) {
        const float expectedX = i % 4 == 0 ? 1 : 0;
        EXPECT_NEAR(nodes[i]->getPositionX(), expectedX, 1e-4) << "node " << i;
    }
    // The new move runs along y, so it cannot be confused with the stopped one along x. A
    // duplicate entry for the node would step it twice and give 2.
    EXPECT_NEAR(nodes[1]->getPositionY(), 1, 1e-4);
    EXPECT_EQ(nodes[1]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(nodes[2]->getNumberOfRunningActions(), 0u);
}
