// Notification delivery: order, de-duplication, sender filter, and receivers that remove
// themselves or others, are destroyed, or post again while a delivery runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Value.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"

using namespace eng;

namespace {

// Records its deliveries in a shared journal and runs an optional reaction inside its handler.
class Receiver : public Ref {
public:
    // The journal is held by reference. It is a member of the fixture, so it outlives receivers
    // created in a test body.
    Receiver(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(journal) {}
    // A receiver that is not a node unregisters itself before it dies.
    ~Receiver() override { NotificationCenter::getInstance()->removeAllObservers(this); }
    void onNote(Ref* payload) {
        // The name is recorded before the reaction runs, so deliveries caused by the reaction come
        // after it in the journal.
        _journal.push_back(_name);
        lastPayload = payload;
        if (reaction) reaction();
    }
    // A null sender means that posts from any sender are accepted.
    void listen(const std::string& note, Ref* sender = nullptr) {
        NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(Receiver::onNote), note, sender);
    }
    std::function<void()> reaction;
    Ref* lastPayload = nullptr;

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

class Notifications : public ::testing::Test {
protected:
    // The centre is a single shared instance, so registrations would carry over from one test to
    // the next without a reset on both sides.
    void SetUp() override { center()->reset(); }
    void TearDown() override { center()->reset(); }
    static NotificationCenter* center() { return NotificationCenter::getInstance(); }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(Notifications, DeliversInRegistrationOrderAndOnlyToTheName) {
    Receiver a("a", journal), b("b", journal), c("c", journal);
    b.listen("Turn Started");
    a.listen("Turn Started");
    c.listen("Turn Ended");
    center()->postNotification("Turn Started");
    // "b" registered first, so it is called first; "c" listens to another name.
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));
}

TEST_F(Notifications, SecondRegistrationOfTheSameNameIsIgnored) {
    Receiver a("a", journal);
    a.listen("Turn Started");
    a.listen("Turn Started");
    EXPECT_EQ(center()->observerCount("Turn Started"), 1u);
    center()->postNotification("Turn Started");
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Notifications, PayloadReachesTheReceiverAndNoReceiversIsHarmless) {
    Receiver a("a", journal);
    a.listen("onElementSwitched");
    Integer boxed(2);
    center()->postNotification("nobody listens");
    center()->postNotification("onElementSwitched", &boxed);
    EXPECT_EQ(a.lastPayload, &boxed);
    // Still only the creator's reference: the payload is passed on as a plain pointer, so the
    // poster must keep it alive during the post.
    EXPECT_EQ(boxed.getReferenceCount(), 1u);  // nothing retained
}

TEST_F(Notifications, SenderFilterLetsOnlyThatSenderThrough) {
    Receiver a("a", journal);
    Integer mine(1), other(2);
    // The object given to postNotification is also what the filter is compared with. Posts with
    // other and with none are dropped, and only the third gets through.
    a.listen("note", &mine);
    center()->postNotification("note", &other);
    center()->postNotification("note");
    center()->postNotification("note", &mine);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Notifications, ReceiverRemovingItselfLetsTheOthersRunAndGetsNoLaterPost) {
    Receiver a("a", journal), b("b", journal);
    a.listen("note");
    b.listen("note");
    a.reaction = [&] { center()->removeObserver(&a, "note"); };
    center()->postNotification("note");
    center()->postNotification("note");
    // The first post reaches both although "a" leaves in the middle of it; the second finds only
    // "b".
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(Notifications, ReceiverRemovedByAnotherDuringAPostStillGetsThatPostButNoLater) {
    Receiver a("a", journal), b("b", journal), c("c", journal);
    a.listen("note");
    b.listen("note");
    c.listen("note");
    a.reaction = [&] {
        a.reaction = nullptr;
        center()->removeAllObservers(&b);
    };
    center()->postNotification("note");
    center()->postNotification("note");
    // "b" is unregistered before its turn but still gets the running post, as it is still alive.
    // The second post gives only "a" and "c".
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
}

TEST_F(Notifications, ReceiverDestroyedDuringThePostIsNeverCalled) {
    Receiver a("a", journal);
    auto* doomed = new Receiver("doomed", journal);
    a.listen("note");
    doomed->listen("note");
    a.reaction = [&] {
        center()->removeAllObservers(doomed);
        // Unregistering alone would leave the running post due to this receiver, so it is the
        // destruction that must cancel the call.
        delete doomed;  // AddressSanitizer catches a call into it
    };
    center()->postNotification("note");
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(Notifications, RegistrationsMadeDuringAPostWaitForTheNextPost) {
    Receiver a("a", journal), late("late", journal);
    a.listen("note");
    a.reaction = [&] { late.listen("note"); };
    center()->postNotification("note");
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    center()->postNotification("note");
    // In the second post the reaction registers "late" again, which is ignored as a duplicate, so
    // "late" is called once.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "late"}));
}

TEST_F(Notifications, RemovedAndAddedAgainDuringAPostIsNotCalledTwice) {
    Receiver a("a", journal), b("b", journal);
    a.listen("note");
    b.listen("note");
    a.reaction = [&] {
        a.reaction = nullptr;
        center()->removeObserver(&b, "note");
        b.listen("note");
    };
    center()->postNotification("note");
    // "b" has both its old place in the running post and a new registration, yet is called once.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(center()->isObserving(&b, "note"));
    EXPECT_EQ(center()->observerCount("note"), 2u);
    center()->postNotification("note");
    // The new registration counts from the next post on, and "b" comes after "a".
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(Notifications, NestedPostsDeliverFully) {
    Receiver outer("outer", journal), inner("inner", journal), both("both", journal);
    outer.listen("first");
    both.listen("first");
    inner.listen("second");
    both.listen("second");
    outer.reaction = [&] {
        outer.reaction = nullptr;
        center()->postNotification("second");
    };
    center()->postNotification("first");
    // The nested post runs to its end inside outer's handler: "inner" and "both" get "second"
    // before "both" gets its turn for "first".
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner", "both", "both"}));
}

TEST_F(Notifications, RemoveAllAnswersHowManyAndResetDropsEverything) {
    Receiver a("a", journal), b("b", journal);
    a.listen("x");
    a.listen("y");
    b.listen("x");
    // Two registrations go, one for "x" and one for "y", while b's own for "x" stays.
    EXPECT_EQ(center()->removeAllObservers(&a), 2);
    EXPECT_FALSE(center()->isObserving(&a, "x"));
    EXPECT_TRUE(center()->isObserving(&b, "x"));
    center()->reset();
    EXPECT_EQ(center()->observerCount("x"), 0u);
}

namespace {

// A node receiver: it never unregisters itself; dying does that.
class NodeReceiver : public Node {
public:
    NodeReceiver(std::vector<std::string>& journal) : _journal(journal) {}
    void onNote(Ref*) { _journal.push_back("node"); }
    void listen(const std::string& note) {
        NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(NodeReceiver::onNote), note);
    }

private:
    std::vector<std::string>& _journal;
};

}  // namespace

TEST_F(Notifications, ANodeDropsItsRegistrationsWhenItDies) {
    auto* node = new NodeReceiver(journal);
    node->listen("Turn Started");
    node->listen("Turn Ended");
    // The node was never added to a parent or the pool, so this drops its last reference and
    // destroys it.
    node->release();
    EXPECT_EQ(center()->observerCount("Turn Started"), 0u);
    EXPECT_EQ(center()->observerCount("Turn Ended"), 0u);
    center()->postNotification("Turn Started");  // AddressSanitizer catches a call into it
    EXPECT_TRUE(journal.empty());
}

namespace {

// A receiver that forgets to unregister before it dies.
class Forgetful : public Ref {
public:
    explicit Forgetful(std::vector<std::string>& journal) : _journal(journal) {}
    void onNote(Ref*) { _journal.push_back("forgetful"); }

private:
    std::vector<std::string>& _journal;
};

}  // namespace

TEST_F(Notifications, AnyRefThatDiesRegisteredIsDroppedFromEveryRegistration) {
    Receiver stays("stays", journal);
    auto* forgetful = new Forgetful(journal);
    center()->addObserver(forgetful, GF_OBSERVER(Forgetful::onNote), "Turn Started");
    center()->addObserver(forgetful, GF_OBSERVER(Forgetful::onNote), "Turn Ended");
    stays.listen("Turn Started");
    forgetful->release();
    // Only the dead receiver's entry is gone; the one "stays" made under the same name is kept.
    EXPECT_EQ(center()->observerCount("Turn Started"), 1u);
    EXPECT_EQ(center()->observerCount("Turn Ended"), 0u);
    center()->postNotification("Turn Started");  // AddressSanitizer catches a call into it
    center()->postNotification("Turn Ended");
    EXPECT_EQ(journal, (std::vector<std::string>{"stays"}));
}

TEST_F(Notifications, ANodeDestroyedDuringThePostIsNeverCalledEvenAfterBeingUnregistered) {
    // Unregistered by the first receiver, which alone would still let it have this post;
    // destroyed by the second, so it must not.
    Receiver unregisters("unregisters", journal), destroys("destroys", journal);
    auto* doomed = new NodeReceiver(journal);
    unregisters.listen("note");
    destroys.listen("note");
    // Registered last, so both reactions have run before its turn comes.
    doomed->listen("note");
    unregisters.reaction = [&] { center()->removeAllObservers(doomed); };
    // Drops the reference from new, the only one, so the node dies while the post is running.
    destroys.reaction = [&] { doomed->release(); };
    center()->postNotification("note");
    EXPECT_EQ(journal, (std::vector<std::string>{"unregisters", "destroys"}));
}

TEST_F(Notifications, ManyReceiversComeAndGoInOrder) {
    // Enough registrations and removals to go through the centre's compaction several times.
    constexpr int COUNT = 300;
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int i = 0; i < COUNT; ++i) {
        // Each receiver has its own heap allocation, so its address, which the centre holds, stays
        // the same when the vector grows.
        receivers.push_back(std::make_unique<Receiver>(std::to_string(i), journal));
        receivers.back()->listen("note");
    }
    for (int i = 0; i < COUNT; ++i) {
        // Removes 200 of the 300 and leaves the multiples of 3.
        if (i % 3 != 0) center()->removeObserver(receivers[i].get(), "note");
    }
    // Multiples of 6 are multiples of 3 too, so these are still registered and must keep their
    // places.
    for (int i = 0; i < COUNT; i += 6) receivers[i]->listen("note");  // already there: ignored
    receivers[1]->listen("note");                                      // back, now last
    center()->postNotification("note");
    std::vector<std::string> expected;
    for (int i = 0; i < COUNT; i += 3) expected.push_back(std::to_string(i));
    expected.push_back("1");
    EXPECT_EQ(journal, expected);
    // 100 multiples of 3 and the returned "1" make 101.
    EXPECT_EQ(center()->observerCount("note"), expected.size());
}
