// A running root node under a fresh engine, for tests of nodes, timers and actions.
#pragma once

#include "engine/scene/Node.h"
#include "support/TestSupport.h"

namespace gftest {

class LiveTree : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = eng::Node::create();
        root->retain();
        root->onEnter();
        root->onEnterFinished();
    }
    void TearDown() override {
        root->onExitStarting();
        root->onExit();
        root->cleanup();
        root->release();
        EngineTest::TearDown();
    }
    // A plain running child of the root.
    eng::Node* addNode() {
        auto* node = eng::Node::create();
        root->addChild(node);
        return node;
    }
    eng::Node* root = nullptr;
};

}  // namespace gftest
