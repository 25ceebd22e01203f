// Touch routing: targeted delegates by priority (ties by registration) claim and swallow,
// standard delegates get what was not swallowed, removal during a dispatch, dispatch off,
// layers registering while they run, and the back key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

using Journal = std::vector<std::string>;

// Writes each call as "name:event" into a journal shared with the other delegates, so one
// comparison checks both who was called and in what order. The journal is held by reference and
// must outlive the delegate.
class Targeted : public TargetedTouchDelegate {
public:
    Targeted(std::string name, Journal& journal, bool claims) : name(std::move(name)), journal(journal), claims(claims) {}
    bool handleTouchBegan(Touch*, Event*) override {
        journal.push_back(name + ":began");
        // Runs after the journal line and before the answer is returned, so a test can change the
        // dispatcher's registrations while a dispatch is under way.
        if (onBegan) onBegan();
        return claims;
    }
    void handleTouchMoved(Touch*, Event*) override { journal.push_back(name + ":moved"); }
    void handleTouchEnded(Touch*, Event*) override { journal.push_back(name + ":ended"); }
    void handleTouchCancelled(Touch*, Event*) override { journal.push_back(name + ":cancelled"); }
    std::string name;
    Journal& journal;
    bool claims;
    std::function<void()> onBegan;
};

// The standard counterpart. Its handlers return nothing, so it has no way to claim a touch. It
// writes one line per call, however many touches the call carries.
class Standard : public StandardTouchDelegate {
public:
    Standard(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    void handleTouchesBegan(const std::vector<Touch*>&, Event*) override { journal.push_back(name + ":began"); }
    void handleTouchesMoved(const std::vector<Touch*>&, Event*) override { journal.push_back(name + ":moved"); }
    void handleTouchesEnded(const std::vector<Touch*>&, Event*) override { journal.push_back(name + ":ended"); }
    void handleTouchesCancelled(const std::vector<Touch*>&, Event*) override { journal.push_back(name + ":cancelled"); }
    std::string name;
    Journal& journal;
};

// One targeted delegate of a routing case. Claiming is the delegate's own answer to a touch, while
// swallowing is fixed at registration; a touch is withheld from later receivers only when both are
// true.
struct TargetedSpec {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};

struct RoutingCase {
    const char* what;
    std::vector<TargetedSpec> targeted;  // in order of registration
    bool withStandard;
    Journal expected;                    // for a tap (began then ended)
};

// The journal is a fixture member, so it starts empty in each test and outlives the delegates that
// test bodies create as locals.
class Touches : public gftest::EngineTest {
protected:
    TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
    Journal journal;
};

}  // namespace

TEST_F(Touches, RoutingTable) {
    // In the sharing case, the sharer at -1 claims without swallowing, so the button at 0 is still
    // asked. The button refuses, so its swallowing flag has no effect and the standard delegate
    // gets the touch too. The end then goes to the sharer and the standard delegate, but not to
    // the button.
    const RoutingCase cases[] = {
        {"lowest priority asked first; a swallowing claim stops the rest",
         {{"high", 5, true, true}, {"low", -10, true, true}},
         true,
         {"low:began", "low:ended"}},
        {"a refusal passes the touch on",
         {{"first", 0, true, false}, {"second", 1, true, true}},
         true,
         {"first:began", "second:began", "second:ended"}},
        {"equal priorities go in order of registration",
         {{"early", 0, true, true}, {"late", 0, true, true}},
         false,
         {"early:began", "early:ended"}},
        {"a claim without swallowing shares the touch with later and standard delegates",
         {{"sharer", -1, false, true}, {"button", 0, true, false}},
         true,
         {"sharer:began", "button:began", "std:began", "sharer:ended", "std:ended"}},
        {"nobody claims: the standard delegate still gets it",
         {{"a", 0, true, false}},
         true,
         {"a:began", "std:began", "std:ended"}},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        // The dispatcher is given raw addresses. Holding each delegate through a unique_ptr keeps
        // its address the same when the vector grows.
        std::vector<std::unique_ptr<Targeted>> delegates;
        for (const TargetedSpec& spec : c.targeted) {
            delegates.push_back(std::make_unique<Targeted>(spec.name, journal, spec.claims));
            dispatcher()->addTargetedDelegate(delegates.back().get(), spec.priority, spec.swallows);
        }
        Standard standard("std", journal);
        if (c.withStandard) dispatcher()->addStandardDelegate(&standard, 0);
        dispatcher()->tap(Vec2(10, 10));
        EXPECT_EQ(journal, c.expected);
        // The delegates and the standard one die at the end of this pass, so they have to be
        // unregistered first or the next case's tap would reach dead objects.
        dispatcher()->removeAllDelegates();
    }
}

// Journal lines carry no touch id, so a stray move of touch 2 or a second end of touch 1 would
// show up as an extra line.
TEST_F(Touches, ClaimantGetsMovesAndEndOfItsTouchOnly) {
    Targeted a("a", journal, true);
    dispatcher()->addTargetedDelegate(&a, 0, true);
    dispatcher()->touchBegan(1, Vec2(0, 0));
    dispatcher()->touchMoved(1, Vec2(5, 0));
    dispatcher()->touchMoved(2, Vec2(5, 0));  // never began
    dispatcher()->touchEnded(1, Vec2(6, 0));
    dispatcher()->touchEnded(1, Vec2(6, 0));  // already over
    EXPECT_EQ(journal, (Journal{"a:began", "a:moved", "a:ended"}));
}

TEST_F(Touches, PriorityChangeTakesEffectOnTheNextTouch) {
    Targeted a("a", journal, true), b("b", journal, true);
    dispatcher()->addTargetedDelegate(&a, 0, true);
    dispatcher()->addTargetedDelegate(&b, 1, true);
    // Moves b from 1 to -1, ahead of a at 0. As b claims and swallows, a is not even asked.
    dispatcher()->setPriority(&b, -1);
    dispatcher()->tap(Vec2());
    EXPECT_EQ(journal, (Journal{"b:began", "b:ended"}));
}

// The first delegate refuses, so the touch would go on to the second, but by then its hook has
// taken the second off the list. The dispatcher must therefore notice removals made in the middle
// of a pass, and still go on to the standard delegate.
TEST_F(Touches, DelegateRemovedDuringDispatchIsNotCalledAgain) {
    Targeted first("first", journal, false), second("second", journal, true);
    Standard standard("std", journal);
    dispatcher()->addTargetedDelegate(&first, 0, true);
    dispatcher()->addTargetedDelegate(&second, 1, false);
    dispatcher()->addStandardDelegate(&standard, 0);
    first.onBegan = [&] { dispatcher()->removeDelegate(&second); };
    dispatcher()->touchBegan(0, Vec2());
    dispatcher()->touchEnded(0, Vec2());
    EXPECT_EQ(journal, (Journal{"first:began", "std:began", "std:ended"}));
    EXPECT_FALSE(dispatcher()->isRegistered(&second));
}

TEST_F(Touches, ClaimantRemovedBetweenBeganAndEndedGetsNoEnd) {
    Targeted a("a", journal, true);
    dispatcher()->addTargetedDelegate(&a, 0, true);
    dispatcher()->touchBegan(0, Vec2());
    // Removal also ends the claim on the touch in progress: the later move and end find no
    // receiver, and no cancel is sent for leaving.
    dispatcher()->removeDelegate(&a);
    dispatcher()->touchMoved(0, Vec2(1, 1));
    dispatcher()->touchEnded(0, Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"a:began"}));
}

// Only those who hold the touch are told: a claimed it and s received it, while b refused it and
// hears nothing. Targeted claimants are cancelled before standard delegates.
TEST_F(Touches, TurningDispatchOffCancelsTheTouchesInProgressForEveryReceiver) {
    Targeted a("a", journal, true), b("b", journal, false);
    Standard s("s", journal);
    dispatcher()->addTargetedDelegate(&a, 0, false);
    dispatcher()->addTargetedDelegate(&b, 1, false);
    dispatcher()->addStandardDelegate(&s, 0);
    dispatcher()->touchBegan(0, Vec2());
    // Drops the began lines, so that what follows shows only what switching off sends.
    journal.clear();
    dispatcher()->setDispatchEvents(false);
    EXPECT_EQ(journal, (Journal{"a:cancelled", "s:cancelled"}));
    // Switching on again does not bring the cancelled touch back; its receivers need a new began.
    dispatcher()->setDispatchEvents(true);
    dispatcher()->touchEnded(0, Vec2());
    EXPECT_EQ(journal, (Journal{"a:cancelled", "s:cancelled"})) << "its end belongs to nobody now";
}

TEST_F(Touches, DroppedWhileDispatchIsOff) {
    Targeted a("a", journal, true);
    dispatcher()->addTargetedDelegate(&a, 0, true);
    dispatcher()->setDispatchEvents(false);
    // Nothing of this tap is kept for later: after dispatch is on again the journal holds one
    // began and one ended, both from the second tap.
    dispatcher()->tap(Vec2());
    dispatcher()->setDispatchEvents(true);
    dispatcher()->tap(Vec2());
    EXPECT_EQ(journal, (Journal{"a:began", "a:ended"}));
}

namespace {

// A layer that records what reaches it.
class RecordingLayer : public Layer {
public:
    // The layer is initialised and then autoreleased, so the caller does not release it; the tests
    // hand it to a scene as a child.
    static RecordingLayer* make(Journal& journal, const std::string& name) {
        auto* layer = new RecordingLayer(journal, name);
        layer->init();
        layer->autorelease();
        return layer;
    }
    RecordingLayer(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    // Always claims, so whether a touch gets past this layer depends only on its swallowing
    // setting.
    bool handleTouchBegan(Touch*, Event*) override {
        _journal.push_back(_name + ":targeted");
        return true;
    }
    // The standard route has its own label, so the journal shows by which of the two routes a
    // touch came.
    void handleTouchesBegan(const std::vector<Touch*>&, Event*) override { _journal.push_back(_name + ":standard"); }
    void onBackKey() override { _journal.push_back(_name + ":back"); }

private:
    Journal& _journal;
    std::string _name;
};

}  // namespace

// Follows a layer's registration through its life: none before its scene runs, one in the chosen
// mode while running, and none after it leaves or turns touch off.
TEST_F(Touches, LayerRegistersWhileRunningInItsModeAndLeavesOnExit) {
    auto* scene = Scene::create();
    auto* targeted = RecordingLayer::make(journal, "menu");
    targeted->setTouchMode(Layer::TouchMode::OneByOne);
    targeted->setTouchPriority(-128);
    targeted->setTouchEnabled(true);
    auto* standard = RecordingLayer::make(journal, "board");
    standard->setTouchEnabled(true);
    scene->addChild(targeted);
    scene->addChild(standard);
    // Enabling touch is not enough while the scene is not running. A layer can be either kind of
    // delegate, so the cast chooses the base under which it is looked up.
    EXPECT_FALSE(dispatcher()->isRegistered(static_cast<TargetedTouchDelegate*>(targeted)));

    Director::getInstance()->runWithScene(scene);
    gftest::stepFrames(1);
    EXPECT_TRUE(dispatcher()->isRegistered(static_cast<TargetedTouchDelegate*>(targeted)));
    EXPECT_TRUE(dispatcher()->isRegistered(static_cast<StandardTouchDelegate*>(standard)));
    dispatcher()->tap(Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"menu:targeted"}));  // swallowed by default

    // The layer is already registered, so the new setting has to reach the dispatcher without
    // leaving and entering the scene again. The board below then gets the same tap.
    targeted->setSwallowsTouches(false);  // re-registers at once
    journal.clear();
    dispatcher()->tap(Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"menu:targeted", "board:standard"}));

    // Two separate ways to leave: the board goes with its removal from the scene, the menu stays
    // in the scene but stops taking touches.
    standard->removeFromParent();
    targeted->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher()->isRegistered(static_cast<StandardTouchDelegate*>(standard)));
    EXPECT_FALSE(dispatcher()->isRegistered(static_cast<TargetedTouchDelegate*>(targeted)));
}

// The silent layer is in the scene but never enables the keypad, so it must not appear in the
// journal.
TEST_F(Touches, BackKeyReachesRunningKeypadLayersMostRecentFirst) {
    auto* scene = Scene::create();
    auto* first = RecordingLayer::make(journal, "first");
    auto* silent = RecordingLayer::make(journal, "silent");
    first->setKeypadEnabled(true);
    scene->addChild(first);
    scene->addChild(silent);
    Director::getInstance()->runWithScene(scene);
    gftest::stepFrames(1);
    auto* second = RecordingLayer::make(journal, "second");
    second->setKeypadEnabled(true);
    // Added to a scene that is already running and with no frame stepped afterwards, so the layer
    // has to be ready for the key as soon as it is added.
    scene->addChild(second);
    // The key is not used up by the first layer that hears it: the second layer, which came last,
    // is called first and the first one after it.
    Director::getInstance()->onBackKey();
    EXPECT_EQ(journal, (Journal{"second:back", "first:back"}));
    second->removeFromParent();
    journal.clear();
    Director::getInstance()->onBackKey();
    EXPECT_EQ(journal, (Journal{"first:back"}));
}
