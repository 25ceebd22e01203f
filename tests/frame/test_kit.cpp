// The small kit: holders that own exactly one reference, the keep-alive guard across a
// self-removal, single instances and the order of their resets, and the check macros.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/kit/Check.h"
#include "frame/kit/Create.h"
#include "frame/kit/RefHolder.h"
#include "frame/kit/SingleInstance.h"
#include "support/GameTest.h"

namespace {

struct Counted : eng::Ref {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init(int value) {
        this->value = value;
        return value >= 0;
    }
    bool initTwice(int a, int b) { return init(a + b); }
    int value = 0;
};

TEST(RefHolder, EachHolderOwnsExactlyOneReference) {
    auto* object = new Counted;  // the creator's reference
    {
        kit::RefHolder<Counted> first(object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        kit::RefHolder<Counted> copy = first;
        EXPECT_EQ(object->getReferenceCount(), 3u);
        kit::RefHolder<Counted> moved = std::move(copy);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        EXPECT_FALSE(copy);
        moved.reset();
        EXPECT_EQ(object->getReferenceCount(), 2u);
        first = first;  // self-assignment keeps the one reference
        EXPECT_EQ(object->getReferenceCount(), 2u);
    }
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RefHolder, ResettingToAnotherObjectReleasesTheOldOne) {
    kit::RefHolder<Counted> holder(kit::createAutoreleased<Counted>());
    Counted* second = kit::createAutoreleased<Counted>();
    eng::AutoreleasePool::getInstance().clear();  // only the holder keeps the first now
    ASSERT_EQ(Counted::alive, 1);
    holder.reset(new Counted);
    EXPECT_EQ(Counted::alive, 1);
    holder.get()->release();  // the creator's reference of the third
    holder.reset();
    EXPECT_EQ(Counted::alive, 0);
    (void)second;
}

TEST(Create, InitialisedObjectsGoToThePoolAndFailedOnesAreFreed) {
    EXPECT_EQ(kit::createInitialised<Counted>(-1), nullptr);
    EXPECT_EQ(kit::createInitialised<Counted>(&Counted::initTwice, 2, -5), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    Counted* made = kit::createInitialised<Counted>(&Counted::initTwice, 2, 5);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->value, 7);
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Counted::alive, 0);
}

// A node that removes itself from its parent in its own handler: the guard keeps it alive to
// the end of the handler, so the handler may still use its members.
class SelfRemover : public eng::Node {
public:
    static inline bool destroyed = false;
    ~SelfRemover() override { destroyed = true; }
    // Without the guard nothing of the node may be touched after the removal: only the
    // static flag is read then.
    void leave(bool guarded, std::string* seen) {
        if (guarded) {
            kit::KeepAlive<SelfRemover> alive(this);
            removeFromParent();
            *seen = destroyed ? "destroyed" : name;
        } else {
            removeFromParent();
            if (destroyed) *seen = "destroyed";
        }
    }
    std::string name = "still here";
};

class KeepAliveTest : public gftest::GameTest {};

TEST_F(KeepAliveTest, KeepsASelfRemovingNodeAliveToTheEndOfTheScope) {
    struct Case {
        bool guarded;
        const char* seenInsideTheHandler;
    };
    for (Case c : {Case{true, "still here"}, Case{false, "destroyed"}}) {
        SCOPED_TRACE(c.guarded);
        SelfRemover::destroyed = false;
        kit::RefHolder<eng::Node> parent(eng::Node::create());
        auto* node = new SelfRemover;
        parent->addChild(node);
        node->release();  // the parent's reference is the only one
        std::string seen;
        node->leave(c.guarded, &seen);
        EXPECT_EQ(seen, c.seenInsideTheHandler);
        EXPECT_TRUE(SelfRemover::destroyed);  // gone once the guard's scope has ended
    }
}

// Single instances: a Ref one is released, another kind deleted; resets run newest first.
struct RefSingle : eng::Ref {
    GF_SINGLE_INSTANCE(RefSingle);
};
GF_SINGLE_INSTANCE_DEFINE(RefSingle);

struct PlainSingle {
    static inline int deleted = 0;
    ~PlainSingle() { ++deleted; }
    GF_SINGLE_INSTANCE(PlainSingle);
};
GF_SINGLE_INSTANCE_DEFINE(PlainSingle);

TEST(SingleInstance, ResetDropsTheHoldersReferenceOrDeletesTheObject) {
    auto* single = new RefSingle;
    single->retain();  // another holder besides the instance pointer
    RefSingle::_instance = single;
    RefSingle::resetInstance();
    EXPECT_EQ(RefSingle::_instance, nullptr);
    EXPECT_EQ(single->getReferenceCount(), 1u);
    single->release();

    PlainSingle::_instance = new PlainSingle;
    kit::resetAllInstances();
    EXPECT_EQ(PlainSingle::_instance, nullptr);
    EXPECT_EQ(PlainSingle::deleted, 1);
    RefSingle::resetInstance();  // an empty instance is left alone
    EXPECT_EQ(RefSingle::_instance, nullptr);
}

TEST(SingleInstance, ResetsRunInTheReverseOrderOfRegistration) {
    static std::vector<std::string> order;
    static const bool registered = [] {
        kit::registerInstanceReset("first", [] { order.push_back("first"); });
        kit::registerInstanceReset("second", [] { order.push_back("second"); });
        kit::registerInstanceReset("third", [] { order.push_back("third"); });
        return true;
    }();
    ASSERT_TRUE(registered);
    order.clear();
    kit::resetAllInstances();
    // These three were registered last of all, so their resets come first, newest first.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"third", "second", "first"}));
}

// The check macros: the two lines of a failed check, then the return (with its value).
int reached = 0;
const int VOID_CHECK_LINE = __LINE__ + 2;
void checkedVoid(bool ok) {
    GF_CHECK_RETURN(ok, "void check failed");
    ++reached;
}
int checkedValue(bool ok) {
    GF_CHECK_RETURN_VALUE(ok, "value check failed", -7);
    ++reached;
    return 1;
}

TEST(Check, FailedCheckLogsBothLinesAndReturns) {
    reached = 0;
    eng::LogCapture log;
    checkedVoid(true);
    EXPECT_EQ(checkedValue(true), 1);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(log.gameLog(), "");

    checkedVoid(false);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(log.gameLog(), "Assert failed: void check failed\n");
    EXPECT_NE(log.androidLog().find("E/glimmerfold: test_kit.cpp function:checkedVoid line:" + std::to_string(VOID_CHECK_LINE)),
              std::string::npos)
        << log.androidLog();
    log.clear();
    EXPECT_EQ(checkedValue(false), -7);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(log.gameLog(), "Assert failed: value check failed\n");
    EXPECT_NE(log.androidLog().find("function:checkedValue line:"), std::string::npos) << log.androidLog();
}

}  // namespace
