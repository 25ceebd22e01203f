// Scripted touches for the gesture tests: a running scene with a full-screen standard layer
// (the "screen", which records what reaches it), recognisers added to it, and scripts of
// presses, moves, releases and waits on the 1/60 s frame clock.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/gestures/Gestures.h"
#include "support/TestSupport.h"

namespace gesturetest {

using Journal = std::vector<std::string>;

inline const char* stateName(gfgesture::GestureState state) {
    switch (state) {
    case gfgesture::GestureState::Possible: return "possible";
    case gfgesture::GestureState::Began: return "began";
    case gfgesture::GestureState::Changed: return "changed";
    case gfgesture::GestureState::Ended: return "ended";
    case gfgesture::GestureState::Cancelled: return "cancelled";
    case gfgesture::GestureState::Failed: return "failed";
    }
    return "?";
}

inline std::string at(eng::Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

class Screen : public eng::Layer {
public:
    static Screen* make(Journal& journal) {
        auto* screen = new Screen(journal);
        screen->init();
        screen->setTouchEnabled(true);
        screen->autorelease();
        return screen;
    }
    void handleTouchesBegan(const std::vector<eng::Touch*>& t, eng::Event*) override { record("began", t); }
    void handleTouchesMoved(const std::vector<eng::Touch*>& t, eng::Event*) override { record("moved", t); }
    void handleTouchesEnded(const std::vector<eng::Touch*>& t, eng::Event*) override { record("ended", t); }
    void handleTouchesCancelled(const std::vector<eng::Touch*>& t, eng::Event*) override { record("cancelled", t); }

private:
    explicit Screen(Journal& journal) : _journal(journal) {}
    void record(const char* what, const std::vector<eng::Touch*>& touches) {
        _journal.push_back(std::string("screen:") + what + std::to_string(touches[0]->getID()));
    }
    Journal& _journal;
};

// One step of a script: a press, move or release of a finger at a point, or a wait of frames.
struct Step {
    enum Kind { Down, Move, Up, Wait } kind;
    int id = 0;
    eng::Vec2 point;
    int frames = 0;
};
inline Step down(int id, float x, float y) { return {Step::Down, id, eng::Vec2(x, y)}; }
inline Step move(int id, float x, float y) { return {Step::Move, id, eng::Vec2(x, y)}; }
inline Step up(int id, float x, float y) { return {Step::Up, id, eng::Vec2(x, y)}; }
inline Step wait(int frames) { return {Step::Wait, 0, {}, frames}; }
// Whole frames that cover a span of seconds (a threshold plus one frame passes it).
inline int framesFor(float seconds) { return int(seconds / gftest::FRAME + 0.999f); }

class GestureTest : public gftest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* scene = eng::Scene::create();
        screen = Screen::make(journal);
        scene->addChild(screen);
        eng::Director::getInstance()->runWithScene(scene);
        gftest::stepFrames(1);
    }
    template <class R>
    R* add(R* recognizer, const std::string& name) {
        recognizer->setHandler([this, name](R& r) { journal.push_back(name + ":" + stateName(r.getState()) + "@" + at(r.getLocation())); });
        screen->addChild(recognizer);
        return recognizer;
    }
    // Each touch step is one frame apart, as the host feeds them.
    void play(const std::vector<Step>& script) {
        eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
        for (const Step& step : script) {
            switch (step.kind) {
            case Step::Down: touches->touchBegan(step.id, step.point); break;
            case Step::Move: touches->touchMoved(step.id, step.point); break;
            case Step::Up: touches->touchEnded(step.id, step.point); break;
            case Step::Wait: gftest::stepFrames(step.frames); continue;
            }
            gftest::stepFrames(1);
        }
    }
    // The journal entries that start with a prefix ("tap:", "screen:").
    Journal only(const std::string& prefix) const {
        Journal out;
        for (const std::string& entry : journal)
            if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
        return out;
    }
    Journal journal;
    Screen* screen = nullptr;
};

}  // namespace gesturetest
