// Reference counting, the autorelease pool and the boxed values.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefHolders.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "engine/schedule/Scheduler.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

// Counts its live instances in an int owned by the test: up in the constructor, down in the
// destructor. The counter is held by reference, so it has to outlive the object.
struct Tracked : Ref {
    explicit Tracked(int& alive) : _alive(alive) { ++_alive; }
    ~Tracked() override { --_alive; }
    int& _alive;
};

// Autoreleases a new object from its destructor, as objects releasing their parts do.
struct Chained : Ref {
    // A Chained is not counted itself. The counter moves only when its destructor creates a
    // Tracked, so after a Chained dies the count is that of its offspring.
    explicit Chained(int& alive) : _alive(alive) {}
    ~Chained() override { (new Tracked(_alive))->autorelease(); }
    int& _alive;
};

}  // namespace

TEST(Ref, ReleaseToZeroDeletes) {
    int alive = 0;
    auto* object = new Tracked(alive);
    object->retain();
    // A new object starts with one reference, so the count runs 1, 2 after the retain, 1 here and
    // 0 at the second release, which deletes it.
    object->release();
    EXPECT_EQ(alive, 1);
    object->release();
    EXPECT_EQ(alive, 0);
}

TEST(Ref, PoolDrainReleasesEachAutoreleaseOnce) {
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    // The pool is shared by the whole process, so it is emptied first; leftovers would upset the
    // size check below.
    pool.clear();
    int alive = 0;
    auto* kept = new Tracked(alive);
    kept->autorelease();
    // This reference balances the one the pool will drop: the count goes from 2 to 1 in the drain,
    // while the other object goes from 1 to 0 and dies.
    kept->retain();
    (new Tracked(alive))->autorelease();
    EXPECT_TRUE(pool.contains(kept));
    EXPECT_EQ(pool.size(), 2u);
    pool.clear();
    EXPECT_EQ(alive, 1) << "the retained one survives";
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}

TEST(Ref, ObjectsAutoreleasedDuringADrainWaitForTheNext) {
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    pool.clear();
    int alive = 0;
    (new Chained(alive))->autorelease();
    // This drain deletes the Chained, whose destructor adds a Tracked to the pool while it is
    // being drained. The newcomer must be neither released in the same pass nor lost.
    pool.clear();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(pool.size(), 1u);
    pool.clear();
    EXPECT_EQ(alive, 0);
}

TEST(Ref, BoxedValuesAreAutoreleased) {
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    pool.clear();
    Integer* number = Integer::create(-12);
    String* text = String::create("Turn Started");
    EXPECT_EQ(number->getValue(), -12);
    EXPECT_STREQ(text->getCString(), "Turn Started");
    EXPECT_TRUE(pool.contains(number));
    EXPECT_TRUE(pool.contains(text));
    pool.clear();
}

class RefFrames : public gftest::EngineTest {};

TEST_F(RefFrames, EachFrameDrainsThePool) {
    int alive = 0;
    (new Tracked(alive))->autorelease();
    // Nothing clears the pool by hand here; the stepped frame has to do it.
    gftest::stepFrames(1);
    EXPECT_EQ(alive, 0);
}

// --- lifetime check: a Ref that dies while an engine queue still points at it ---

namespace {

struct PlainTarget : Ref {
    void onNote(Ref*) {}
};

// The object under test, as a Ref and, when it is one, as the node it was made as.
struct Target {
    Ref* ref;
    Node* node;
};

struct HolderCase {
    // Spliced into the expected log text, so it must match the engine's wording for that queue.
    const char* holder;
    bool needsNode;  // the action manager runs actions on nodes only
    void (*hold)(Target target);
    void (*letGo)(Target target);
};

const HolderCase HOLDER_CASES[] = {
    {"scheduler", false,
     [](Target t) {
         Director::getInstance()->getScheduler()->schedule([](float) {}, t.ref, 0, REPEAT_FOREVER, 0, false, "t");
     },
     [](Target t) { Director::getInstance()->getScheduler()->unscheduleAllForTarget(t.ref); }},
    {"action manager", true,
     [](Target t) { Director::getInstance()->getActionManager()->addAction(DelayTime::create(10), t.node, false); },
     [](Target t) { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(t.node); }},
    {"notification centre", false,
     [](Target t) { NotificationCenter::getInstance()->addObserver(t.ref, GF_OBSERVER(PlainTarget::onNote), "note"); },
     [](Target t) { NotificationCenter::getInstance()->removeAllObservers(t.ref); }},
};

class RefLifetime : public gftest::EngineTest {};

}  // namespace

TEST_F(RefLifetime, ARefDyingWhileAQueueStillHoldsItIsReported) {
    if (!refholders::LIFETIME_CHECKS) GTEST_SKIP() << "the check runs in debug builds";
    for (const HolderCase& c : HOLDER_CASES) {
        SCOPED_TRACE(c.holder);
        const std::string report = std::string("destroyed while the ") + c.holder + " still holds it";
        // The memory outlives the object, so the holder can be cleared after the report.
        alignas(Node) unsigned char storage[sizeof(Node)];
        // Builds the object inside the stack buffer, so it must be ended by a direct destructor
        // call; a release to zero would try to delete stack memory. Both targets use the same
        // bytes, one after the other.
        auto make = [&]() -> Target {
            if (!c.needsNode) return {new (storage) PlainTarget, nullptr};
            Node* node = new (storage) Node;
            return {node, node};
        };

        Target tidy = make();
        c.hold(tidy);
        c.letGo(tidy);
        // Capture starts after the target was let go, so it sees what the destructor logs.
        LogCapture quiet;
        tidy.ref->~Ref();
        EXPECT_FALSE(quiet.contains("destroyed while")) << "let go before it died";

        Target leaked = make();
        c.hold(leaked);
        LogCapture log;
        leaked.ref->~Ref();
        EXPECT_TRUE(log.contains(report)) << log.gameLog();
        // Left in the queue, the entry would keep pointing into this stack buffer after the case
        // ends.
        c.letGo(leaked);
    }
}
