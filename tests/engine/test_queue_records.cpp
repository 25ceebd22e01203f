// The records behind the scheduler and the action manager: the slab pool, the address table,
// and a node's links to its records, through the removals that could leave one dangling.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/RecordPool.h"
#include "engine/base/RefTable.h"
#include "engine/director/Director.h"
#include "engine/schedule/Scheduler.h"
#include "test_node_fixture.h"

using namespace eng;

// --- the pool ---

TEST(RecordPool, FreedSlotsAreReusedOldestFirstAndPoisonedWhileFree) {
    struct Record {
        int value;
        std::vector<int> owned;  // freed by the destructor, or LSan reports it
    };
    RecordPool<Record, 4> pool;
    std::vector<Record*> made;
    for (int i = 0; i < 6; ++i) made.push_back(pool.make(Record{i, std::vector<int>(8, i)}));
    EXPECT_EQ(pool.live(), 6u);
    pool.destroy(made[3]);
    pool.destroy(made[1]);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_TRUE(__asan_address_is_poisoned(made[3]));
    EXPECT_TRUE(__asan_address_is_poisoned(&made[1]->owned));
    EXPECT_FALSE(__asan_address_is_poisoned(made[2]));
#endif
    // Two slots of the second slab were never used; they come before the two freed just now.
    Record* a = pool.make(Record{10, {}});
    Record* b = pool.make(Record{11, {}});
    Record* c = pool.make(Record{12, {}});
    Record* d = pool.make(Record{13, {}});
    EXPECT_NE(a, made[3]);
    EXPECT_NE(b, made[1]);
    EXPECT_EQ(c, made[3]) << "the first freed comes back first";
    EXPECT_EQ(d, made[1]);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_FALSE(__asan_address_is_poisoned(c));
#endif
    EXPECT_EQ(c->value, 12);
    for (Record* record : {made[0], made[2], made[4], made[5], a, b, c, d}) pool.destroy(record);
    EXPECT_EQ(pool.live(), 0u);
}

// --- the table ---

TEST(RefTable, AgreesWithAMapThroughLongRunsOfInsertsAndErasesOfCollidingKeys) {
    // Keys 16 bytes apart, as objects are, over a small range: long runs of neighbours and
    // wrapped runs, where a wrong shift on erase loses a key or finds a dropped one.
    struct Cases {
        unsigned seed;
        int keys;
        int steps;
    };
    for (const Cases c : {Cases{1, 40, 4000}, Cases{7, 300, 20000}, Cases{99, 5, 500}}) {
        SCOPED_TRACE(c.seed);
        std::mt19937 random(c.seed);
        RefTable<int> table;
        std::map<const Ref*, int*> reference;
        std::vector<int> values(static_cast<size_t>(c.keys));
        auto keyOf = [](int i) { return reinterpret_cast<const Ref*>(uintptr_t{0x10000} + uintptr_t(i) * 16); };
        for (int step = 0; step < c.steps; ++step) {
            const int i = static_cast<int>(random() % static_cast<unsigned>(c.keys));
            const Ref* key = keyOf(i);
            if (reference.count(key)) {
                table.erase(key);
                reference.erase(key);
            } else {
                table.insert(key, &values[static_cast<size_t>(i)]);
                reference[key] = &values[static_cast<size_t>(i)];
            }
            ASSERT_EQ(table.size(), reference.size());
            if (step % 50 == 0) {
                for (int k = 0; k < c.keys; ++k) {
                    auto it = reference.find(keyOf(k));
                    ASSERT_EQ(table.find(keyOf(k)), it == reference.end() ? nullptr : it->second) << "key " << k;
                }
            }
        }
        size_t visited = 0;
        table.forEach([&](const Ref* key, int* value) {
            ++visited;
            EXPECT_EQ(reference.at(key), value);
        });
        EXPECT_EQ(visited, reference.size());
    }
}

// --- a node's links, through the director's queues ---

namespace {

class QueueRecords : public gftest::LiveTree {};

struct Tile : Node {
    int ticks = 0;
    std::function<void()> onTick;
    void tick(float) {
        ++ticks;
        if (onTick) onTick();
    }
    static Tile* create() {
        auto* tile = new Tile;
        tile->autorelease();
        return tile;
    }
};

// A region of running tiles, each with a timer every frame and an action moving it right.
std::vector<Tile*> addRegion(Node* region, int count) {
    std::vector<Tile*> tiles;
    for (int i = 0; i < count; ++i) {
        Tile* tile = Tile::create();
        region->addChild(tile);
        tile->schedule(GF_TIMER(Tile::tick));
        tile->runAction(MoveBy::create(1, Vec2(60, 0)));
        tiles.push_back(tile);
    }
    return tiles;
}

// Holds a reference for as long as it (or a copy) lives.
struct Holder {
    Ref* held;
    explicit Holder(Ref* taken) : held(taken) {}
    Holder(const Holder& other) : held(other.held) { held->retain(); }
    Holder& operator=(const Holder&) = delete;
    ~Holder() { held->release(); }
};

struct CountedNode : Node {
    int* destroyed;
    explicit CountedNode(int* counter) : destroyed(counter) {}
    ~CountedNode() override { ++*destroyed; }
};

}  // namespace

TEST_F(QueueRecords, ARegionTornDownFromInsideOneOfItsTilesTimersStopsEveryTileAtOnce) {
    Node* region = Node::create();
    root->addChild(region);
    std::vector<Tile*> tiles = addRegion(region, 12);
    tiles[4]->retain();  // stays to be looked at; the others die with the removal
    tiles[4]->onTick = [region] { region->removeAllChildren(); };
    gftest::stepFrames(1);
    EXPECT_EQ(region->getChildrenCount(), 0u);
    EXPECT_EQ(tiles[4]->ticks, 1);
    EXPECT_FALSE(tiles[4]->isScheduled(GF_TIMER(Tile::tick)));
    EXPECT_EQ(tiles[4]->getNumberOfRunningActions(), 0u);
    const float x = tiles[4]->getPositionX();
    gftest::stepFrames(3);
    EXPECT_EQ(tiles[4]->ticks, 1);
    EXPECT_EQ(tiles[4]->getPositionX(), x);
    tiles[4]->onTick = nullptr;
    tiles[4]->release();
}

TEST_F(QueueRecords, ANodeCleanedUpOrReAddedGetsFreshRecordsThatPauseAndRun) {
    Node* region = Node::create();
    root->addChild(region);
    Tile* tile = addRegion(region, 3)[1];
    tile->retain();
    gftest::stepFrames(1);
    // Out with cleanup, in again, and given new timers and actions: one of each, running once
    // a frame, paused with the node.
    region->removeChild(tile, true);
    EXPECT_FALSE(tile->isScheduled(GF_TIMER(Tile::tick)));
    region->addChild(tile);
    tile->schedule(GF_TIMER(Tile::tick));
    tile->schedule(GF_TIMER(Tile::tick));  // re-armed, not doubled
    tile->runAction(MoveBy::create(1, Vec2(0, 60)));
    const Vec2 start = tile->getPosition();
    gftest::stepFrames(2);
    EXPECT_EQ(tile->ticks, 3);
    EXPECT_EQ(tile->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(tile->getPositionY() - start.y, 2, 1e-3);
    tile->pause();
    gftest::stepFrames(2);
    EXPECT_EQ(tile->ticks, 3);
    tile->resume();
    // Stopped between frames and started again: the old entry is not the one that runs.
    tile->stopAllActions();
    tile->runAction(MoveBy::create(1, Vec2(60, 0)));
    const float x = tile->getPositionX();
    gftest::stepFrames(1);
    EXPECT_EQ(tile->ticks, 4);
    EXPECT_NEAR(tile->getPositionX() - x, 1, 1e-3);
    EXPECT_EQ(tile->getNumberOfRunningActions(), 1u);
    region->removeChild(tile, true);
    tile->release();
}

TEST_F(QueueRecords, ANodeDyingInsideItsOwnTimerTakesItsOtherRecordsAndLeavesTheRestRunning) {
    Node* region = Node::create();
    root->addChild(region);
    std::vector<Tile*> tiles = addRegion(region, 4);
    Tile* doomed = tiles[1];
    doomed->scheduleOnce([](float) { FAIL() << "a timer of a node that died fired"; }, 0.05f, "late");
    // Its parent holds the last reference: the node dies inside its own timer's callback.
    doomed->schedule([doomed](float) { doomed->removeFromParent(); }, 0, REPEAT_FOREVER, 0, "leave");
    gftest::stepFrames(6);
    EXPECT_EQ(region->getChildrenCount(), 3u);
    for (Tile* tile : {tiles[0], tiles[2], tiles[3]}) {
        EXPECT_EQ(tile->ticks, 6);
        EXPECT_NEAR(tile->getPositionX(), 6, 1e-3);
    }
}

TEST_F(QueueRecords, StoppingTheActionThatHoldsItsNodesLastReferenceIsSafe) {
    // The action's release frees the node, whose destructor drops the entry being removed from.
    for (bool secondAction : {false, true}) {
        SCOPED_TRACE(secondAction);
        int destroyed = 0;
        auto* node = new CountedNode(&destroyed);  // held by the action's callback alone
        node->onEnter();
        Action* sequence =
            Sequence::create(DelayTime::create(10), CallFunc::create([keep = Holder(node)] {}), nullptr);
        node->runAction(sequence);
        if (secondAction) node->runAction(MoveBy::create(10, Vec2(1, 0)));
        Node* other = addNode();
        other->runAction(MoveBy::create(1, Vec2(60, 0)));
        AutoreleasePool::getInstance().clear();  // the actions are the manager's alone
        node->stopAction(sequence);
        EXPECT_EQ(destroyed, 1);
        gftest::stepFrames(1);
        EXPECT_NEAR(other->getPositionX(), 1, 1e-3) << "the other node's actions still run";
        EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(other), 1u);
        other->removeFromParent();
    }
}

TEST_F(QueueRecords, AResetDirectorForgetsTheRecordsOfNodesThatLiveOn) {
    Tile* tile = Tile::create();
    tile->retain();
    root->addChild(tile);
    tile->schedule(GF_TIMER(Tile::tick));
    tile->runAction(MoveBy::create(1, Vec2(60, 0)));
    root->removeChild(tile, false);
    Director::reset();
    EXPECT_FALSE(tile->isScheduled(GF_TIMER(Tile::tick)));
    EXPECT_EQ(tile->getNumberOfRunningActions(), 0u);
    tile->onEnter();
    tile->schedule(GF_TIMER(Tile::tick));
    tile->runAction(MoveBy::create(1, Vec2(60, 0)));
    tile->pause();
    gftest::stepFrames(2);
    EXPECT_EQ(tile->ticks, 0);
    tile->resume();
    gftest::stepFrames(2);
    EXPECT_EQ(tile->ticks, 2);
    EXPECT_NEAR(tile->getPositionX(), 2, 1e-3);
    tile->onExit();
    tile->cleanup();
    tile->release();
}
