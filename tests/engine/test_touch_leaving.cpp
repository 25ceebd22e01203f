// Handlers that leave the touch dispatcher in the middle of a touch: by disabling touches or
// by removing their layer (which frees it), from their own callback or from another
// handler's, at the touch's start, a move or its end. The one who left is never called
// again and nothing it left behind is read (the sanitizers watch the freed layers).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/widgets/ControlButton.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

using Journal = std::vector<std::string>;

enum class Phase { Began, Moved, Ended };
const char* phaseName(Phase phase) {
    switch (phase) {
    case Phase::Began: return "began";
    case Phase::Moved: return "moved";
    case Phase::Ended: return "ended";
    }
    return "?";
}

// A full-screen layer that claims every touch without swallowing (or takes the standard
// ones) and runs a hook after recording each callback.
class Probe : public Layer {
public:
    static Probe* make(const std::string& name, Journal& journal, TouchMode mode, int priority) {
        auto* probe = new Probe(name, journal);
        probe->init();
        probe->setTouchMode(mode);
        probe->setTouchPriority(priority);
        probe->setSwallowsTouches(false);
        probe->setTouchEnabled(true);
        probe->autorelease();
        return probe;
    }
    bool handleTouchBegan(Touch*, Event*) override { return record(Phase::Began), true; }
    void handleTouchMoved(Touch*, Event*) override { record(Phase::Moved); }
    void handleTouchEnded(Touch*, Event*) override { record(Phase::Ended); }
    void handleTouchesBegan(const std::vector<Touch*>&, Event*) override { record(Phase::Began); }
    void handleTouchesMoved(const std::vector<Touch*>&, Event*) override { record(Phase::Moved); }
    void handleTouchesEnded(const std::vector<Touch*>&, Event*) override { record(Phase::Ended); }
    std::function<void(Phase)> hook;

private:
    Probe(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
    void record(Phase phase) {
        _journal.push_back(_name + ":" + phaseName(phase));
        // The hook may free this layer: run a copy and touch nothing of ours afterwards.
        if (auto run = hook) run(phase);
    }
    std::string _name;
    Journal& _journal;
};

enum class Remover { Self, Earlier, Later, Standard };
enum class Method { DisableTouches, RemoveLayer };

struct LeaveCase {
    Remover remover;
    Phase phase;
    Method method;
};

const char* removerName(Remover remover) {
    switch (remover) {
    case Remover::Self: return "self";
    case Remover::Earlier: return "earlier";
    case Remover::Later: return "later";
    case Remover::Standard: return "standard";
    }
    return "?";
}

// Priorities: "earlier" is asked before the leaver, "later" after it, "std" is a standard layer.
const char* removerProbe(Remover remover) {
    switch (remover) {
    case Remover::Self: return "leaver";
    case Remover::Earlier: return "earlier";
    case Remover::Later: return "later";
    case Remover::Standard: return "std";
    }
    return "?";
}

// What a whole touch (began, one move, ended) gives with nobody leaving.
const Journal FULL_TOUCH{"earlier:began", "leaver:began", "later:began", "std:began",
                         "earlier:moved", "leaver:moved", "later:moved", "std:moved",
                         "earlier:ended", "leaver:ended", "later:ended", "std:ended"};

// The leaver is heard up to the callback in which it leaves (its own, or one after it), never later.
Journal expectedFor(const LeaveCase& c) {
    const std::string leftAt = std::string(removerProbe(c.remover)) + ":" + phaseName(c.phase);
    Journal expected;
    bool left = false;
    for (const std::string& entry : FULL_TOUCH) {
        if (entry == leftAt) left = true;
        const bool leaverEntry = entry.rfind("leaver:", 0) == 0;
        const bool leaverAlreadyGone = left && entry != leftAt;
        if (leaverEntry && leaverAlreadyGone) continue;
        expected.push_back(entry);
    }
    return expected;
}

class TouchLeaving : public gftest::EngineTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        earlier = Probe::make("earlier", journal, Layer::TouchMode::OneByOne, -1);
        leaver = Probe::make("leaver", journal, Layer::TouchMode::OneByOne, 0);
        later = Probe::make("later", journal, Layer::TouchMode::OneByOne, 1);
        standard = Probe::make("std", journal, Layer::TouchMode::AllAtOnce, 0);
        for (Probe* probe : {earlier, leaver, later, standard}) scene->addChild(probe);
        Director::getInstance()->runWithScene(scene);
        gftest::stepFrames(1);  // the pool lets go: the scene alone keeps its layers
    }
    Probe* probeFor(Remover remover) {
        switch (remover) {
        case Remover::Self: return leaver;
        case Remover::Earlier: return earlier;
        case Remover::Later: return later;
        case Remover::Standard: return standard;
        }
        return nullptr;
    }
    TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
    void wholeTouch() {
        dispatcher()->touchBegan(0, Vec2(10, 10));
        dispatcher()->touchMoved(0, Vec2(20, 10));
        dispatcher()->touchEnded(0, Vec2(20, 10));
    }
    Journal journal;
    Scene* scene = nullptr;
    Probe *earlier = nullptr, *leaver = nullptr, *later = nullptr, *standard = nullptr;
};

TEST_P(TouchLeaving, LeaverIsNeverCalledAgain) {
    const LeaveCase c = GetParam();
    Probe* target = leaver;  // freed by RemoveLayer: only the pointer value is used after that
    probeFor(c.remover)->hook = [&, target, c](Phase phase) {
        if (phase != c.phase) return;
        probeFor(c.remover)->hook = nullptr;
        if (c.method == Method::DisableTouches) target->setTouchEnabled(false);
        else target->removeFromParent();
    };
    wholeTouch();
    EXPECT_EQ(journal, expectedFor(c));

    journal.clear();
    wholeTouch();  // a later touch does not reach it either
    for (const std::string& entry : journal) EXPECT_EQ(entry.rfind("leaver:", 0), std::string::npos) << entry;
    EXPECT_EQ(journal.size(), 9u);
}

std::vector<LeaveCase> allLeaveCases() {
    std::vector<LeaveCase> cases;
    for (Remover remover : {Remover::Self, Remover::Earlier, Remover::Later, Remover::Standard})
        for (Phase phase : {Phase::Began, Phase::Moved, Phase::Ended})
            for (Method method : {Method::DisableTouches, Method::RemoveLayer}) cases.push_back({remover, phase, method});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(WhoLeavesWhen, TouchLeaving, ::testing::ValuesIn(allLeaveCases()),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) {
                             const LeaveCase& c = info.param;
                             return std::string(removerName(c.remover)) + "_" + phaseName(c.phase) + "_" +
                                    (c.method == Method::DisableTouches ? "disablesTouches" : "removesLayer");
                         });

// The case that crashed the popups: a swallowing claimant leaves in its own touch-down.
TEST_F(TouchLeaving, SwallowingClaimantLeavingInItsBeganTakesTheTouchWithIt) {
    leaver->setSwallowsTouches(true);
    leaver->hook = [&](Phase phase) {
        leaver->hook = nullptr;
        leaver->removeFromParent();
    };
    wholeTouch();
    EXPECT_EQ(journal, (Journal{"earlier:began", "leaver:began", "earlier:moved", "earlier:ended"}));
}

TEST_F(TouchLeaving, ButtonClosingItsPopupOnTouchDown) {
    auto* popup = Layer::create();
    auto* button = ControlButton::create("Yes", "", 12);
    button->setPosition(Vec2(100, 100));
    button->setTouchPriority(-1);  // after "earlier", before the rest
    popup->addChild(button);
    scene->addChild(popup);
    gftest::stepFrames(1);
    int downs = 0, others = 0;
    button->addHandlerForControlEvents([&](Ref*, Control::EventType) { ++others; },
                                       Control::DRAG_INSIDE | Control::DRAG_OUTSIDE | Control::TOUCH_UP_INSIDE |
                                           Control::TOUCH_UP_OUTSIDE | Control::TOUCH_CANCEL);
    button->addHandlerForControlEvents(
        [&](Ref*, Control::EventType) {
            ++downs;
            popup->removeFromParent();  // the popup and its button are freed here
        },
        Control::TOUCH_DOWN);
    dispatcher()->touchBegan(0, Vec2(100, 100));
    dispatcher()->touchMoved(0, Vec2(101, 100));
    dispatcher()->touchEnded(0, Vec2(101, 100));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(others, 0);
    // The press went to the button, not through to the screen beneath.
    EXPECT_EQ(journal, (Journal{"earlier:began", "earlier:moved", "earlier:ended"}));
}

}  // namespace
