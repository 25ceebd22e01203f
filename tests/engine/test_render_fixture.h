// A scene drawn by its own renderer into the test view's frame (1136x640 at 568x320: scale 2).
#pragma once

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "support/TestSupport.h"

class RenderFixture : public gftest::EngineTest {
protected:
    void SetUp() override {
        gftest::EngineTest::SetUp();
        scene = eng::Scene::create();
        scene->retain();
    }
    void TearDown() override {
        scene->release();
        gftest::EngineTest::TearDown();
    }
    void render() { renderer.renderFrame(scene, *eng::Director::getInstance()->getOpenGLView()); }
    // The frame pixel under a design point.
    eng::Color4B at(float x, float y) const {
        return renderer.canvas().pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    }
    eng::Scene* scene = nullptr;
    eng::Renderer renderer;
};
