// A claimant keeping a touch to itself (a recognised gesture): the other claimants and the
// standard delegates of that touch get one cancel and nothing more; other touches go on.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

using Journal = std::vector<std::string>;

// Can be registered as either kind of delegate and writes the same form of line for both, with the
// touch id at the end, as in "keeper:began0". For the standard calls only the first touch of the
// list is recorded, so the list must not be empty.
class Recorder : public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    Recorder(std::string name, Journal& journal, bool claims = true) : _name(std::move(name)), _journal(journal), _claims(claims) {}
    // The comma makes the record, and with it the hook, run before the claim is returned. A hook
    // on "began" therefore acts while the dispatcher does not yet have the answer.
    bool handleTouchBegan(Touch* t, Event*) override { return record("began", t), _claims; }
    void handleTouchMoved(Touch* t, Event*) override { record("moved", t); }
    void handleTouchEnded(Touch* t, Event*) override { record("ended", t); }
    void handleTouchCancelled(Touch* t, Event*) override { record("cancelled", t); }
    void handleTouchesBegan(const std::vector<Touch*>& t, Event*) override { record("began", t[0]); }
    void handleTouchesMoved(const std::vector<Touch*>& t, Event*) override { record("moved", t[0]); }
    void handleTouchesEnded(const std::vector<Touch*>& t, Event*) override { record("ended", t[0]); }
    void handleTouchesCancelled(const std::vector<Touch*>& t, Event*) override { record("cancelled", t[0]); }
    std::function<void(const std::string&, Touch*)> hook;

private:
    void record(const std::string& what, Touch* touch) {
        // Written before the hook runs, so what the hook sets off comes later in the journal:
        // "keeper:moved0" stands before the "button:cancelled0" it causes.
        _journal.push_back(_name + ":" + what + std::to_string(touch->getID()));
        if (hook) hook(what, touch);
    }
    std::string _name;
    Journal& _journal;
    bool _claims;
};

// Three receivers share every touch because neither targeted one swallows: the keeper at -10 is
// asked first, then the button at 0, then the screen as a standard delegate.
class TouchKeeping : public gftest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dispatcher()->addTargetedDelegate(&keeper, -10, false);
        dispatcher()->addTargetedDelegate(&button, 0, false);
        dispatcher()->addStandardDelegate(&screen, 0);
    }
    TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
    // The keeper keeps the touch when it sees `when` for it.
    void keepOn(const std::string& when, Recorder& who) {
        // The event name is copied because the hook runs long after this call has returned. The
        // hook stays set and fires each time the event is seen, so a second move asks to keep the
        // same touch again.
        who.hook = [this, when, &who](const std::string& what, Touch* touch) {
            if (what == when) dispatcher()->cancelTouchForOthers(touch, &who);
        };
    }
    Journal journal;
    // Declared after the journal they refer to: members are destroyed in reverse order, so the
    // journal outlives all three.
    Recorder keeper{"keeper", journal}, button{"button", journal}, screen{"screen", journal};
};

// The keeper's first move cancels the button and the screen from inside the dispatch, before that
// move reaches them. Its second move makes the same request again, and no second cancel may
// follow.
TEST_F(TouchKeeping, KeptDuringAMoveTheOthersAreCancelledOnce) {
    keepOn("moved", keeper);
    dispatcher()->touchBegan(0, Vec2());
    dispatcher()->touchMoved(0, Vec2(30, 0));
    dispatcher()->touchMoved(0, Vec2(60, 0));
    dispatcher()->touchEnded(0, Vec2(60, 0));
    EXPECT_EQ(journal, (Journal{"keeper:began0", "button:began0", "screen:began0", "keeper:moved0",
                                "button:cancelled0", "screen:cancelled0", "keeper:moved0", "keeper:ended0"}));
}

TEST_F(TouchKeeping, KeptDuringItsEndTheOthersGetACancelInsteadOfTheEnd) {
    // The request comes while the end is being delivered, with the keeper served and the other two
    // still waiting. Each touch must finish once for them, so the cancel replaces the end.
    keepOn("ended", keeper);
    dispatcher()->tap(Vec2());
    EXPECT_EQ(journal, (Journal{"keeper:began0", "button:began0", "screen:began0", "keeper:ended0",
                                "button:cancelled0", "screen:cancelled0"}));
}

TEST_F(TouchKeeping, OnlyTheTouchKeptIsTakenFromTheOthers) {
    keepOn("moved", keeper);
    dispatcher()->touchBegan(0, Vec2());
    dispatcher()->touchBegan(1, Vec2(100, 0));
    keeper.hook = nullptr;
    // Touch 1 later ends for all three receivers, which shows that this call took nothing from
    // them.
    dispatcher()->cancelTouchForOthers(nullptr, &keeper);  // no such touch: nothing happens
    journal.clear();
    keepOn("moved", keeper);
    dispatcher()->touchMoved(0, Vec2(5, 0));
    keeper.hook = nullptr;
    dispatcher()->touchEnded(1, Vec2(100, 0));
    EXPECT_EQ(journal, (Journal{"keeper:moved0", "button:cancelled0", "screen:cancelled0", "keeper:ended1",
                                "button:ended1", "screen:ended1"}));
}

TEST_F(TouchKeeping, ADelegateThatDoesNotHoldTheTouchCannotKeepIt) {
    Recorder bystander("bystander", journal, false);
    dispatcher()->addTargetedDelegate(&bystander, 5, false);
    // The hook runs inside the bystander's own began, when it holds no claim, so the request is
    // ignored: the screen still gets its began, and the keeper and button get their ends.
    keepOn("began", bystander);  // it refused the touch
    dispatcher()->tap(Vec2());
    EXPECT_EQ(journal, (Journal{"keeper:began0", "button:began0", "bystander:began0", "screen:began0",
                                "keeper:ended0", "button:ended0", "screen:ended0"}));
}

TEST_F(TouchKeeping, ACancelledClaimantMayLeaveFromItsCancel) {
    keepOn("moved", keeper);
    // The button unregisters itself while the dispatcher is still handing out cancels. The screen,
    // next in line, must get its cancel all the same.
    button.hook = [this](const std::string& what, Touch*) {
        if (what == "cancelled") dispatcher()->removeDelegate(static_cast<TargetedTouchDelegate*>(&button));
    };
    dispatcher()->touchBegan(0, Vec2());
    dispatcher()->touchMoved(0, Vec2(5, 0));
    dispatcher()->touchEnded(0, Vec2(5, 0));
    // A new touch with id 1 shows that the removal lasts: the keeper and the screen get it, the
    // button does not. A tap has no move, so the keeper's hook stays quiet.
    dispatcher()->tap(Vec2(), 1);
    EXPECT_EQ(journal, (Journal{"keeper:began0", "button:began0", "screen:began0", "keeper:moved0",
                                "button:cancelled0", "screen:cancelled0", "keeper:ended0", "keeper:began1",
                                "screen:began1", "keeper:ended1", "screen:ended1"}));
    EXPECT_FALSE(dispatcher()->isRegistered(static_cast<TargetedTouchDelegate*>(&button)));
}

}  // namespace
