// Node tree: child order, life-cycle order, removal from inside callbacks, geometry, look.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "test_node_fixture.h"

using namespace eng;

namespace {

// Records its life-cycle calls in a shared log; a hook can run on exit.
struct Recorder : Node {
    // Points at a vector owned by the test body. A recorder still under root when the body ends
    // would write to a dead vector during TearDown, so tests take their recorders out of the tree
    // first.
    std::vector<std::string>* log = nullptr;
    std::function<void()> onExitHook;
    std::function<void()> onFinishHook;

    // The reference from new is handed to the autorelease pool, so a caller that needs the node
    // for longer must add it to a parent or retain it.
    static Recorder* make(const std::string& name, std::vector<std::string>& log) {
        auto* node = new Recorder;
        node->setName(name);
        node->log = &log;
        node->autorelease();
        return node;
    }
    // The line is written before the base call, which enters the children, so a parent's line
    // comes ahead of its children's.
    void onEnter() override {
        log->push_back("enter " + getName());
        Node::onEnter();
    }
    void onEnterFinished() override {
        log->push_back("finish " + getName());
        Node::onEnterFinished();
        // Runs after the base call, so this node's own children have finished by now, while the
        // parent's walk over this node's siblings is still under way.
        if (onFinishHook) onFinishHook();
    }
    // Here the base call comes first and the line second, the reverse of onEnter, so children are
    // logged ahead of their parent.
    void onExitStarting() override {
        Node::onExitStarting();
        log->push_back("start-exit " + getName());
    }
    void onExit() override {
        Node::onExit();
        log->push_back("exit " + getName());
        // Runs last, so whatever the hook removes logs its exit after this node's own line.
        if (onExitHook) onExitHook();
    }
    void cleanup() override {
        log->push_back("cleanup " + getName());
        Node::cleanup();
    }
};

std::vector<std::string> namesOf(const std::vector<Node*>& nodes) {
    std::vector<std::string> names;
    for (const Node* node : nodes) names.push_back(node->getName());
    return names;
}

// The node belongs to the autorelease pool until a parent or the test retains it.
Node* named(const std::string& name) {
    auto* node = Node::create();
    node->setName(name);
    return node;
}

// The tolerance absorbs float rounding from rotation and inversion; the label tells which table
// row failed.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// An empty subclass is enough to give the tests their suite name. That name also ends up in the
// class name that DescribeTreeIndentsByDepthWithClassNames expects.
class NodeTree : public gftest::LiveTree {};

}  // namespace

// --- tree ---

TEST_F(NodeTree, ChildrenAreOrderedByZThenInsertion) {
    root->addChild(named("a"), 2);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 2);
    root->addChild(named("d"));
    // "b" has z -1, "d" the default 0, and "a" and "c" share 2, where the earlier arrival goes
    // first.
    EXPECT_EQ(namesOf(root->getChildren()), (std::vector<std::string>{"b", "d", "a", "c"}));
    root->getChildByName("a")->setLocalZOrder(2);  // re-ordering goes after its equals
    EXPECT_EQ(namesOf(root->getChildren()), (std::vector<std::string>{"b", "d", "c", "a"}));
    root->reorderChild(root->getChildByName("b"), 5);
    EXPECT_EQ(namesOf(root->getChildren()), (std::vector<std::string>{"d", "c", "a", "b"}));
}

TEST_F(NodeTree, TagsFindAndRemoveChildren) {
    // The third argument is the tag; the 0 before it is the z order.
    root->addChild(named("x"), 0, 42);
    EXPECT_EQ(root->getChildByTag(42)->getName(), "x");
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    root->removeChildByTag(42);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTree, ParentRetainsItsChildren) {
    auto* child = Node::create();
    // This extra reference keeps the child alive for the checks after its removal, and the release
    // at the end balances it.
    child->retain();
    root->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 3u);  // creator, pool, parent
    root->removeChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2u);
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

TEST_F(NodeTree, BadAdditionsAreRefusedWithALogLine) {
    auto* child = named("child");
    root->addChild(child);
    auto* other = named("other");
    root->addChild(other);
    // The capture starts after the two valid additions, so the count of 3 covers just the refused
    // ones.
    LogCapture capture;
    other->addChild(child);       // already has a parent
    // Root has no parent, so the already-has-a-parent check cannot catch this one; it takes a look
    // up the chain from child to root.
    child->addChild(root);        // would make a cycle
    root->addChild(nullptr);
    EXPECT_EQ(child->getParent(), root);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(capture.count("Assert failed:"), 3u);
}

// --- life cycle ---

TEST_F(NodeTree, EnterRunsParentFirstAndExitChildrenFirst) {
    std::vector<std::string> log;
    auto* parent = Recorder::make("parent", log);
    auto* child = Recorder::make("child", log);
    child->addChild(Recorder::make("grandchild", log));
    parent->addChild(child);
    parent->addChild(Recorder::make("sibling", log));
    EXPECT_TRUE(log.empty()) << "nothing enters below a node that is not running";

    root->addChild(parent);
    // The enter pass goes depth first through the whole subtree before the first finish call, so a
    // finish callback can rely on the nodes below it having entered.
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child", "enter grandchild", "enter sibling",
                                             "finish parent", "finish child", "finish grandchild", "finish sibling"}));
    EXPECT_TRUE(child->isRunning());

    log.clear();
    root->removeChild(parent, true);
    // Removal makes three full passes: start-exit and exit, both children first, then cleanup,
    // parent first.
    EXPECT_EQ(log, (std::vector<std::string>{"start-exit grandchild", "start-exit child", "start-exit sibling",
                                             "start-exit parent", "exit grandchild", "exit child", "exit sibling",
                                             "exit parent", "cleanup parent", "cleanup child", "cleanup grandchild",
                                             "cleanup sibling"}));
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTree, RemovingWithoutCleanupRunsOnlyTheExit) {
    std::vector<std::string> log;
    auto* node = Recorder::make("n", log);
    root->addChild(node);
    // The test's own reference keeps the node valid once the parent has let go of it.
    node->retain();
    log.clear();
    node->removeFromParentAndCleanup(false);
    // With false there is no "cleanup n" line after the exit.
    EXPECT_EQ(log, (std::vector<std::string>{"start-exit n", "exit n"}));
    node->release();
}

TEST_F(NodeTree, OnExitMayRemoveSiblingsAndItself) {
    std::vector<std::string> log;
    auto* parent = Recorder::make("parent", log);
    auto* first = Recorder::make("first", log);
    auto* second = Recorder::make("second", log);
    auto* third = Recorder::make("third", log);
    parent->addChild(first);
    parent->addChild(second);
    parent->addChild(third);
    // The first to exit takes its later sibling and itself out of the tree; those are freed
    // while the parent's exit walk still holds its snapshot.
    first->onExitHook = [parent, first, third] {
        parent->removeChild(third, true);
        first->removeFromParent();
    };
    // Adding the parent to the running root enters the subtree. The log is then cleared so that
    // only the removal is counted.
    root->addChild(parent);
    log.clear();
    root->removeChild(parent, true);
    // The hook removes "third" before the walk gets to it. It exits through that removal, and the
    // walk must then skip it, or the count would be 2.
    EXPECT_EQ(std::count(log.begin(), log.end(), "exit third"), 1) << "removed during the walk, exited once";
    EXPECT_EQ(std::count(log.begin(), log.end(), "exit second"), 1);
    // The hook runs inside this node's own exit, so removing itself there must not start a second
    // one.
    EXPECT_EQ(std::count(log.begin(), log.end(), "exit first"), 1);
    // When the cleanup pass begins, "second" is the parent's one remaining child, and cleanup goes
    // parent first, so its line is the last.
    EXPECT_EQ(log.back(), "cleanup second");
}

// A walk visits the children present when it began that are still children when their turn
// comes, in the order it began with, whatever a callback does to the list meanwhile.
TEST_F(NodeTree, AWalkVisitsTheChildrenItBeganWithThatAreStillChildren) {
    struct Case {
        const char* what;
        std::function<void(Node* parent, Recorder* kids[4])> change;  // run in kid0's finish
        std::vector<std::string> finished;                          // the walk's own visits
    };
    // In the removal case kid2 is no longer a child when its turn comes, leaving kid0, kid1 and
    // kid3. In the re-order case z -5 puts kid3 at the front and getChildren brings the list up to
    // date, yet the walk still reaches it last. The newcomer is a plain node that logs nothing, so
    // that row checks only that the four kids keep their visits.
    const Case cases[] = {
        {"nothing", [](Node*, Recorder**) {}, {"kid0", "kid1", "kid2", "kid3"}},
        {"a later sibling removed", [](Node* p, Recorder** k) { p->removeChild(k[2], true); }, {"kid0", "kid1", "kid3"}},
        {"every child removed", [](Node* p, Recorder**) { p->removeAllChildren(); }, {"kid0"}},
        {"removed and added again", [](Node* p, Recorder** k) {
             p->removeChild(k[1], false);
             p->addChild(k[1]);
         }, {"kid0", "kid1", "kid2", "kid3"}},
        {"re-ordered", [](Node* p, Recorder** k) {
             p->reorderChild(k[3], -5);
             p->getChildren();
         }, {"kid0", "kid1", "kid2", "kid3"}},
        {"a newcomer added", [](Node* p, Recorder**) { p->addChild(named("late")); }, {"kid0", "kid1", "kid2", "kid3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        auto* parent = Recorder::make("parent", log);
        Recorder* kids[4];
        for (int i = 0; i < 4; ++i) {
            kids[i] = Recorder::make("kid" + std::to_string(i), log);
            // Some cases remove kids while the walk runs, and the array is used again at the end
            // of the pass, so the test holds a reference to each.
            kids[i]->retain();
            parent->addChild(kids[i]);
        }
        // Capturing by reference works because the hook fires inside the addChild call below,
        // while c, parent and kids are still in scope.
        kids[0]->onFinishHook = [&] { c.change(parent, kids); };
        root->addChild(parent);
        // For "removed and added again" the log gives kid0, kid1, kid1, kid2, kid3: the first kid1
        // comes from addChild, the second from the walk. Dropping index 1 leaves the walk's own
        // visits.
        std::vector<std::string> finished;
        // rfind with position 0 is a prefix test, and substr(7) cuts off "finish ", so "finish
        // kid2" becomes "kid2".
        for (const std::string& line : log)
            if (line.rfind("finish kid", 0) == 0) finished.push_back(line.substr(7));
        // A child added again while its parent runs finishes on its own as well.
        if (std::string(c.what) == "removed and added again") finished.erase(finished.begin() + 1);
        EXPECT_EQ(finished, c.finished);
        // Has to come before the end of the pass, where the log the recorders write to is
        // destroyed.
        root->removeChild(parent);
        for (Recorder* kid : kids) kid->release();
    }
}

TEST_F(NodeTree, OnExitMayRemoveAllChildrenOfTheParent) {
    std::vector<std::string> log;
    auto* parent = Recorder::make("parent", log);
    auto* first = Recorder::make("first", log);
    parent->addChild(first);
    parent->addChild(Recorder::make("second", log));
    // Empties the parent's list while the parent is walking it to pass on its own exit, so
    // "second" is gone before its turn.
    first->onExitHook = [parent] { parent->removeAllChildren(); };
    root->addChild(parent);
    root->removeChild(parent, true);
    // The parent has left the tree here; the pool reference from make is what keeps it usable.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTree, RemoveAllChildrenCopesWithExitCallbacksThatChangeTheList) {
    std::vector<std::string> log;
    auto* parent = Recorder::make("parent", log);
    root->addChild(parent);
    Recorder* kids[4];
    for (int i = 0; i < 4; ++i) {
        kids[i] = Recorder::make("kid" + std::to_string(i), log);
        // Without this reference, the getParent and getName calls after the removal could touch a
        // freed node.
        kids[i]->retain();
        parent->addChild(kids[i]);
    }
    // The first to leave re-orders a later sibling, removes another and adds a newcomer.
    kids[0]->onExitHook = [&] {
        parent->reorderChild(kids[3], -1);
        parent->removeChild(kids[2]);
        parent->addChild(named("late"));
    };
    log.clear();
    parent->removeAllChildren();
    // "late" arrives after removeAllChildren has begun, so it is not among the children being
    // removed and stays, which also shows that the call ends although the list grows.
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"late"}));
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    for (Recorder* kid : kids) {
        EXPECT_EQ(kid->getParent(), nullptr);
        // The count covers kid2, removed from inside the hook, and kid3, moved ahead by z -1:
        // neither is left out or made to exit twice.
        EXPECT_EQ(std::count(log.begin(), log.end(), "exit " + kid->getName()), 1) << kid->getName();
        kid->release();
    }
    root->removeChild(parent);  // before the log it writes to goes
}

TEST_F(NodeTree, ChildListStaysRightThroughRemovalsReordersAndAdditions) {
    Node* parent = addNode();
    for (const char* name : {"a", "b", "c", "d", "e"}) parent->addChild(named(name));
    auto child = [parent](const char* name) { return parent->getChildByName(name); };
    parent->removeChild(child("b"));
    parent->reorderChild(child("a"), 2);
    parent->removeChild(child("d"));  // before the list was looked at again
    EXPECT_EQ(parent->getChildrenCount(), 3u);
    // Removing "b" and "d" leaves "a", "c" and "e", and z 2 moves "a" behind the two at 0.
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"c", "e", "a"}));
    // Z 1 places "f" between "e" at 0 and "a" at 2, so removing those two leaves "c" and "f".
    parent->addChild(named("f"), 1);
    parent->removeChild(child("e"));
    parent->removeChild(child("a"));
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"c", "f"}));
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(parent->getChildren().empty());
}

// Against a model of the rule (z, then order of arrival; a re-order arrives anew), over long
// mixes of additions in and out of turn, re-orders of one child or of several, and removals,
// the list looked at now and then.
TEST_F(NodeTree, ChildOrderFollowsZThenArrivalThroughAnyMixOfChanges) {
    // What the order depends on for one child: its z, and a counter value that is renewed with
    // each re-order.
    struct Modelled {
        int z;
        unsigned arrival;
        Node* node;  // held by the parent; used without looking the list up, which would sort it
    };
    for (unsigned seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        Node* parent = addNode();
        std::vector<Modelled> model;
        unsigned arrivals = 0;
        unsigned state = seed;
        // A linear congruential generator, so a seed replays the same steps on each run. The low
        // bits of such a generator repeat quickly, hence the shift. Seed 1 first gives 1103527590,
        // shifted 16838, and modulo 10 that is 8.
        auto next = [&state](unsigned below) {
            state = state * 1103515245u + 12345u;
            return (state >> 16) % below;
        };
        // Sorts a copy from scratch. Arrival numbers are unique, so no two entries compare equal
        // and std::sort, which is not stable, still gives a single possible order.
        auto expected = [&model] {
            std::vector<Modelled> sorted = model;
            std::sort(sorted.begin(), sorted.end(), [](const Modelled& a, const Modelled& b) {
                return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
            });
            std::vector<std::string> names;
            for (const Modelled& m : sorted) names.push_back(m.node->getName());
            return names;
        };
        for (int step = 0; step < 400; ++step) {
            // Of the ten values, 0 to 3 add, 4 to 6 re-order, 7 removes, and 8 and 9 only look at
            // the list. An empty model turns any of them into an addition, as there is nothing to
            // pick from.
            const unsigned op = next(10);
            if (op < 4 || model.empty()) {
                // Z runs from -3 to 3. With just seven values many children tie, which puts the
                // arrival rule to work.
                const int z = int(next(7)) - 3;
                Node* child = named("n" + std::to_string(step));
                parent->addChild(child, z);
                model.push_back({z, ++arrivals, child});
            } else if (op < 7) {
                Modelled& m = model[next(unsigned(model.size()))];
                m.z = int(next(7)) - 3;
                // A new arrival number is taken even when the z drawn equals the old one, since
                // setting the same z still moves a child behind its equals.
                m.arrival = ++arrivals;
                m.node->setLocalZOrder(m.z);
            } else if (op < 8) {
                const size_t at = next(unsigned(model.size()));
                // Must come before the erase, which shifts the model entry that holds the node
                // pointer.
                parent->removeChild(model[at].node);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            }
            // Looking only on some steps lets several changes pile up between two looks. ASSERT
            // stops at the first difference, because later steps would only repeat it.
            if (op >= 8 || step % 5 == 0) ASSERT_EQ(namesOf(parent->getChildren()), expected()) << "step " << step;
        }
        // The next seed starts with a new, empty parent.
        parent->removeFromParent();
    }
}

TEST_F(NodeTree, ChildAddedToARunningParentEntersAndOneAddedInsideOnEnterToo) {
    std::vector<std::string> log;
    struct Spawner : Recorder {
        void onEnter() override {
            Recorder::onEnter();
            // A local class cannot use the test's local variables, so log here is the Recorder
            // member, not the vector above. The base has already walked the children, so "late"
            // enters through addChild itself.
            addChild(Recorder::make("late", *log));
        }
    };
    auto* spawner = new Spawner;
    spawner->setName("spawner");
    spawner->log = &log;
    root->addChild(spawner);
    // Gives back the reference from new; root now keeps the spawner alive.
    spawner->release();
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter late"), 1) << "entered once, not again by the walk";
    EXPECT_TRUE(spawner->getChildByName("late")->isRunning());
    root->removeAllChildren();  // before the log goes out of scope
}

// A child added while its parent is entering gets its transition-finished call from the
// parent's own, once and after it; one added after that gets both calls at once.
TEST_F(NodeTree, ChildAddedDuringTheParentsEnterFinishesOnceAfterTheParent) {
    std::vector<std::string> log;
    struct Spawner : Recorder {
        void onEnter() override {
            Recorder::onEnter();
            addChild(Recorder::make("early", *log));
        }
        void onEnterFinished() override {
            Recorder::onEnterFinished();
            // By now the base call has finished the existing children, so nothing later would
            // reach "late": addChild has to make both calls for it.
            addChild(Recorder::make("late", *log));
        }
    };
    auto* spawner = new Spawner;
    spawner->setName("spawner");
    spawner->log = &log;
    root->addChild(spawner);
    spawner->release();
    // "early" has its enter line right after the spawner's, but its finish line waits for the
    // spawner's own.
    EXPECT_EQ(log, (std::vector<std::string>{"enter spawner", "enter early", "finish spawner", "finish early",
                                             "enter late", "finish late"}));
    root->removeAllChildren();  // before the log goes out of scope
}

// --- geometry ---

TEST(NodeGeometry, NodeToParentTransformPlacesAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 local, expected;  // a point in the node (content 100 x 50, position (10, 20))
    };
    // In "scale about anchor" the anchor lies at (50, 25), so (100, 50) is (50, 25) away from it.
    // Scaled by 2 and 3 that is (100, 75), and adding the position (10, 20) gives (110, 95). In
    // the last row the position places the unscaled origin, so the anchor lands at (10 + 50, 20 +
    // 25) = (60, 45) whatever the scale.
    const Case cases[] = {
        {"origin at position", {0, 0}, 1, 1, 0, false, {0, 0}, {10, 20}},
        {"anchor at position", {0.5f, 0.5f}, 1, 1, 0, false, {50, 25}, {10, 20}},
        {"anchor corner", {0.5f, 0.5f}, 1, 1, 0, false, {0, 0}, {-40, -5}},
        {"scale about anchor", {0.5f, 0.5f}, 2, 3, 0, false, {100, 50}, {110, 95}},
        {"negative x mirrors", {0.5f, 0.5f}, -1, 1, 0, false, {100, 25}, {-40, 20}},
        {"negative y mirrors", {0, 0}, 1, -1, 0, false, {0, 50}, {10, -30}},
        {"90 clockwise", {0, 0}, 1, 1, 90, false, {100, 0}, {10, -80}},
        {"90 clockwise, y axis", {0, 0}, 1, 1, 90, false, {0, 50}, {60, 20}},
        {"-90 is counter-clockwise", {0, 0}, 1, 1, -90, false, {100, 0}, {10, 120}},
        {"180 about anchor", {0.5f, 0.5f}, 1, 1, 180, false, {0, 0}, {60, 45}},
        {"ignore anchor places origin", {0.5f, 0.5f}, 1, 1, 0, true, {0, 0}, {10, 20}},
        {"ignore anchor still scales about it", {0.5f, 0.5f}, 2, 2, 0, true, {50, 25}, {60, 45}},
    };
    for (const Case& c : cases) {
        // Lives on the stack with no parent, so these tests need neither the running tree nor the
        // pool.
        Node node;
        node.setContentSize(Size(100, 50));
        node.setPosition(10, 20);
        node.setAnchorPoint(c.anchor);
        node.setScale(c.scaleX, c.scaleY);
        node.setRotation(c.rotation);
        node.setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        const Vec2 mapped = node.getNodeToParentTransform().apply(c.local);
        expectNear(mapped, c.expected, c.what);
        // Feeds the mapped point back through the inverse. This needs non-zero scales in the
        // table, since a zero scale has no inverse.
        expectNear(node.getParentToNodeTransform().apply(mapped), c.local, std::string(c.what) + " (inverse)");
    }
}

TEST(NodeGeometry, QuarterTurnsAreExact) {
    Node node;
    node.setContentSize(Size(40, 40));
    node.setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node.setPosition(37, 15);
    node.setRotation(270);
    // Compared without expectNear's tolerance, because the float cosine of 270 degrees in radians
    // is not exactly 0. From the centre (20, 20) the point is (20, -20) away; the turn makes that
    // (20, 20), and adding (37, 15) gives (57, 35).
    EXPECT_EQ(node.getNodeToParentTransform().apply(Vec2(40, 0)), Vec2(57, 35));  // a quarter turn back about the centre
}

TEST(NodeGeometry, BoundingBoxIsInParentSpace) {
    struct Case {
        const char* what;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // The middle anchor keeps the box centred on (10, 20). A quarter turn swaps the sides to 50 x
    // 100, so the origin is (10 - 25, 20 - 50) = (-15, -30). At 45 degrees both sides are (100 +
    // 50) / sqrt(2). Mirroring must still give a positive width.
    const Case cases[] = {
        {"plain", 1, 1, 0, Rect(-40, -5, 100, 50)},
        {"scaled", 2, 1, 0, Rect(-90, -5, 200, 50)},
        {"mirrored", -1, 1, 0, Rect(-40, -5, 100, 50)},
        {"quarter turn", 1, 1, 90, Rect(-15, -30, 50, 100)},
        {"45 degrees", 1, 1, 45, Rect(10 - 75 / std::sqrt(2.0f), 20 - 75 / std::sqrt(2.0f), 150 / std::sqrt(2.0f),
                                     150 / std::sqrt(2.0f))},
    };
    for (const Case& c : cases) {
        Node node;
        node.setContentSize(Size(100, 50));
        node.setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        node.setPosition(10, 20);
        node.setScale(c.scaleX, c.scaleY);
        node.setRotation(c.rotation);
        const Rect box = node.getBoundingBox();
        expectNear(box.origin, c.expected.origin, c.what);
        expectNear(Vec2(box.size.width, box.size.height), Vec2(c.expected.size.width, c.expected.size.height), c.what);
    }
}

TEST_F(NodeTree, WorldConversionsGoThroughEveryParent) {
    Node* outer = addNode();
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto* inner = Node::create();
    inner->setContentSize(Size(10, 10));
    inner->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    inner->setPosition(5, 5);
    inner->setRotation(90);
    outer->addChild(inner);

    // inner's (10, 0): 90 degrees clockwise about its anchor (5, 5) gives (0, 0) in inner's
    // placement frame, i.e. (0, 0) in outer; outer doubles it and moves it to (100, 50).
    expectNear(inner->convertToWorldSpace(Vec2(10, 0)), Vec2(100, 50), "to world");
    expectNear(inner->convertToNodeSpace(Vec2(100, 50)), Vec2(10, 0), "to node");
    // The origin of anchor space is inner's anchor, which sits at (5, 5) in outer; doubled and
    // moved by (100, 50), that is (110, 60).
    expectNear(inner->convertFromAnchorSpace(Vec2::ZERO), Vec2(110, 60), "anchor to world");
    expectNear(inner->convertToAnchorSpace(Vec2(110, 60)), Vec2::ZERO, "world to anchor");
    Touch touch(1, Vec2(110, 60));
    expectNear(inner->convertTouchToNodeSpace(&touch), Vec2(5, 5), "touch");
    expectNear(inner->convertTouchToAnchorSpace(&touch), Vec2::ZERO, "touch relative to anchor");
}

// --- look ---

TEST_F(NodeTree, DisplayedOpacityAndColourFollowTheCascadeFlags) {
    Node* parent = addNode();
    parent->setOpacity(128);
    parent->setColor(Color3B{255, 0, 128});
    auto* child = Node::create();
    child->setOpacity(128);
    parent->addChild(child);
    // 128 * 128 / 255 is 64.25, shown as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64) << "opacity cascades by default";
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE) << "colour does not by default";
    // The flag is set on the parent, after the child was added, and must reach the child at once.
    // The child's own colour is white, so it shows the parent's colour unchanged.
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
    parent->setCascadeOpacityEnabled(false);
    // With the cascade off, the child is back to its own 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTree, DescribeTreeIndentsByDepthWithClassNames) {
    struct Marker : Node {};
    auto* marker = new Marker;
    marker->setTag(5);
    marker->setPosition(1.5f, 2);
    marker->setVisible(false);
    root->addChild(marker);
    marker->release();
    marker->addChild(named("leaf"));
    const std::string tree = root->describeTree();
    EXPECT_NE(tree.find("eng::Node tag=-1"), std::string::npos) << tree;
    // Two spaces stand for depth 1 and four, for the leaf, for depth 2. The class is local to the
    // test body, so its printed name contains the fixture and test names and changes if either is
    // renamed.
    EXPECT_NE(tree.find("\n  NodeTree_DescribeTreeIndentsByDepthWithClassNames_Test::TestBody()::Marker tag=5 pos=(1.5, 2)"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("hidden"), std::string::npos);
    EXPECT_NE(tree.find("\n    eng::Node \"leaf\""), std::string::npos) << tree;
}
