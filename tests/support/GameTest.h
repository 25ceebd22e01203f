// The game-level fixture: a fresh engine (EngineTest) and no game single instance left from an
// earlier test, before and after each test.
#pragma once

#include "frame/kit/SingleInstance.h"
#include "support/TestSupport.h"

namespace gftest {

class GameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kit::resetAllInstances();
    }
    void TearDown() override {
        kit::resetAllInstances();
        EngineTest::TearDown();
    }
};

}  // namespace gftest
