// The turn cycle on its own: the order of its notifications, re-entrant ends of turn, bonus
// turns and phases.
#include <gtest/gtest.h>

#include "puzzle/PuzzleTurnManager.h"
#include "support/GameTest.h"
#include "puzzle/PuzzleTestSupport.h"

namespace {

using gftest::TurnRecorder;
using Log = std::vector<std::string>;

// Ends the turn from inside its own "Turn Started" whenever the turn is one of `autoTurns`, as
// the puzzle does for a creature or component turn with nothing in it.
class AutoEnder : public eng::Ref {
public:
    // Observers are served in the order they were added, so building this object between two
    // recorders puts its early end of turn in the middle of a delivery.
    AutoEnder(PuzzleTurnManager* manager, std::vector<int> autoTurns)
        : _manager(manager), _turns(std::move(autoTurns)) {
        eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(AutoEnder::onTurnStarted),
                                                            Notifications::TURN_STARTED);
    }
    // The registration holds this object's address, so it has to go before the object does.
    ~AutoEnder() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

private:
    void onTurnStarted(eng::Ref*) {
        // Passing on the matched turn keeps the manager's check on the named turn satisfied. The
        // list is in cycle order, so if endTurn advanced the static turn before returning, the
        // next entry would match too and end a second turn from the same notification.
        for (int turn : _turns)
            if (turn == PuzzleTurnManager::_currentTurn) _manager->endTurn(PuzzleTurnManager::PuzzleTurn(turn));
    }
    PuzzleTurnManager* _manager;
    std::vector<int> _turns;
};

class TurnManagerTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        manager = new PuzzleTurnManager();
    }
    void TearDown() override {
        // The enders keep a plain pointer to the manager, so they go first and the manager after
        // them; the base fixture is torn down last, in the reverse of the set-up.
        for (eng::Ref* r : refs) r->release();
        manager->release();
        GameTest::TearDown();
    }
    // The creating reference passes to `refs` and is given up in TearDown; the returned pointer is
    // only borrowed until then.
    template <class T, class... Args>
    T* keep(Args&&... args) {
        T* object = new T(std::forward<Args>(args)...);
        refs.push_back(object);
        return object;
    }

    PuzzleTurnManager* manager = nullptr;
    std::vector<eng::Ref*> refs;
    // Recorders write here through its address. An entry is the recorder's name, the kind of
    // notification and the turn's name, as in "a:TS:Golem".
    Log log;
};

TEST_F(TurnManagerTest, BeforeTheFirstTurnThereIsNoTurnAndNoPhase) {
    // Both values are static, so a turn left over from an earlier test in the same process would
    // show up here.
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::NO_TURN);
    EXPECT_EQ(PuzzleTurnManager::_currentPhase, PuzzleTurnManager::NO_PHASE);
}

TEST_F(TurnManagerTest, APhaseIsFiveTurnsEachAnnouncedInOrder) {
    keep<TurnRecorder>("a", &log);
    manager->beginFirstTurn();
    // The first pass ends Player and starts Golem; the fifth ends Component_P3, opens a new phase
    // and starts Player. With the two entries of the first turn that makes 2 + 4 * 3 + 4 = 18.
    for (int i = 0; i < 5; ++i) manager->endTurn();
    EXPECT_EQ(log, (Log{"a:PS:Player",       "a:TS:Player",
                        "a:TE:Player",       "a:LTE:Player",       "a:TS:Golem",
                        "a:TE:Golem",        "a:LTE:Golem",        "a:TS:Component_P1",
                        "a:TE:Component_P1", "a:LTE:Component_P1", "a:TS:Component_P2",
                        "a:TE:Component_P2", "a:LTE:Component_P2", "a:TS:Component_P3",
                        "a:TE:Component_P3", "a:LTE:Component_P3", "a:PS:Player",
                        "a:TS:Player"}));
    EXPECT_EQ(PuzzleTurnManager::_currentPhase, 1);
}

// A receiver that ends a turn while "Turn Started" is still being delivered must not let the
// next turn's notifications overtake the receivers after it.
TEST_F(TurnManagerTest, ATurnEndedFromInsideTurnStartedWaitsForEveryReceiver) {
    keep<TurnRecorder>("first", &log);
    // Player is left out on purpose: with all five turns listed, each would end itself and the
    // cycle would never come to rest.
    keep<AutoEnder>(manager, std::vector<int>{PuzzleTurnManager::Golem, PuzzleTurnManager::Component_P1,
                                              PuzzleTurnManager::Component_P2, PuzzleTurnManager::Component_P3});
    keep<TurnRecorder>("last", &log);
    manager->beginFirstTurn();
    log.clear();

    manager->endTurn(PuzzleTurnManager::Player);  // the whole empty phase runs inside this call

    Log expected;
    const char* turns[] = {"Player", "Golem", "Component_P1", "Component_P2", "Component_P3"};
    // A turn gives two TE, two LTE and two TS entries, and the last one two PS more: 5 * 6 + 2 =
    // 32. Both recorders must have heard one kind before either hears the next.
    for (int i = 0; i < 5; ++i) {
        for (const char* who : {"first", "last"}) expected.push_back(std::string(who) + ":TE:" + turns[i]);
        for (const char* who : {"first", "last"}) expected.push_back(std::string(who) + ":LTE:" + turns[i]);
        if (i == 4)
            for (const char* who : {"first", "last"}) expected.push_back(std::string(who) + ":PS:Player");
        // After Component_P3 the index wraps, (4 + 1) % 5 = 0, back to Player.
        const char* next = turns[(i + 1) % 5];
        for (const char* who : {"first", "last"}) expected.push_back(std::string(who) + ":TS:" + next);
    }
    EXPECT_EQ(log, expected);
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Player);
    EXPECT_EQ(PuzzleTurnManager::_currentPhase, 1);
}

// Ends the turn once from inside "Turn Ended" (as a receiver reacting to the end would).
class EndOnTurnEnded : public eng::Ref {
public:
    explicit EndOnTurnEnded(PuzzleTurnManager* manager) : _manager(manager) {
        eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(EndOnTurnEnded::onTurnEnded),
                                                            Notifications::TURN_ENDED);
    }
    ~EndOnTurnEnded() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

private:
    void onTurnEnded(eng::Ref*) {
        // Every later end of turn calls this again. The flag is set before endTurn so that even a
        // nested delivery finds it set; without it each end would ask for another.
        if (_done) return;
        _done = true;
        _manager->endTurn();
    }
    PuzzleTurnManager* _manager;
    bool _done = false;
};

TEST_F(TurnManagerTest, AnEndOfTurnAskedForInsideTurnEndedComesAfterTheWholeCurrentOne) {
    manager->beginFirstTurn();
    keep<TurnRecorder>("first", &log);
    keep<EndOnTurnEnded>(manager);
    keep<TurnRecorder>("last", &log);
    // One outer call yields two complete ends of turn, Player's and then Golem's: 2 turns * 3
    // kinds * 2 recorders = 12 entries.
    manager->endTurn();
    EXPECT_EQ(log, (Log{"first:TE:Player", "last:TE:Player", "first:LTE:Player", "last:LTE:Player",
                        "first:TS:Golem", "last:TS:Golem", "first:TE:Golem", "last:TE:Golem", "first:LTE:Golem",
                        "last:LTE:Golem", "first:TS:Component_P1", "last:TS:Component_P1"}));
}

TEST_F(TurnManagerTest, ABonusTurnGivesThePlayerAnotherTurnWithoutANewPhase) {
    manager->beginFirstTurn();
    keep<TurnRecorder>("a", &log);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::ADD_BONUS_TURN);
    EXPECT_EQ(manager->getPendingBonusTurns(), 1);

    manager->endTurn(PuzzleTurnManager::Player);

    EXPECT_EQ(log, (Log{"a:TE:Player", "a:LTE:Player", "a:TS:Player"}));
    EXPECT_EQ(PuzzleTurnManager::_currentPhase, 0);
    EXPECT_EQ(manager->getPendingBonusTurns(), 0);
    // The bonus was used up by the previous end, so this one moves on to Golem as usual.
    manager->endTurn(PuzzleTurnManager::Player);
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Golem);
}

TEST_F(TurnManagerTest, EndingAnotherTurnThanTheCurrentOneIsReportedAndStillAdvances) {
    manager->beginFirstTurn();
    eng::LogCapture capture;
    // The turn named is Golem while Player is current. Finishing on Golem, not Component_P1, shows
    // that the current turn was ended and the cycle moved a single step.
    manager->endTurn(PuzzleTurnManager::Golem);
    EXPECT_TRUE(capture.contains("Assert failed: It's not the turn you think it is!!!"));
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Golem);
}

TEST_F(TurnManagerTest, AStoppedManagerPostsNothingMore) {
    manager->beginFirstTurn();
    keep<TurnRecorder>("a", &log);
    manager->stop();
    manager->endTurn();
    EXPECT_TRUE(log.empty());
}

TEST_F(TurnManagerTest, TurnNames) {
    // The five turns are numbered 0 to 4; a number on either side of that range gives an empty
    // name.
    const std::pair<int, const char*> cases[] = {{0, "Player"},       {1, "Golem"}, {2, "Component_P1"},
                                                 {3, "Component_P2"}, {4, "Component_P3"}, {5, ""}, {-1, ""}};
    for (const auto& [turn, name] : cases) EXPECT_EQ(PuzzleTurnManager::getTurnName(turn), name) << turn;
}

}  // namespace
