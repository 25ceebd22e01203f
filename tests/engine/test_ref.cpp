// Reference counting, the autorelease pool and the boxed values.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

struct Tracked : Ref {
    explicit Tracked(int& alive) : _alive(alive) { ++_alive; }
    ~Tracked() override { --_alive; }
    int& _alive;
};

// Autoreleases a new object from its destructor, as objects releasing their parts do.
struct Chained : Ref {
    explicit Chained(int& alive) : _alive(alive) {}
    ~Chained() override { (new Tracked(_alive))->autorelease(); }
    int& _alive;
};

}  // namespace

TEST(Ref, ReleaseToZeroDeletes) {
    int alive = 0;
    auto* object = new Tracked(alive);
    object->retain();
    object->release();
    EXPECT_EQ(alive, 1);
    object->release();
    EXPECT_EQ(alive, 0);
}

TEST(Ref, PoolDrainReleasesEachAutoreleaseOnce) {
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    pool.clear();
    int alive = 0;
    auto* kept = new Tracked(alive);
    kept->autorelease();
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
    gftest::stepFrames(1);
    EXPECT_EQ(alive, 0);
}
