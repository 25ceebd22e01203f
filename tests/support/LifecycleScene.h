// A scene that writes its life-cycle calls and its destruction into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace gftest {

using Journal = std::vector<std::string>;

// Each override writes its entry before calling Scene's own version, so whatever the base call
// journals in turn comes after it: entering a scene named "a" adds "a:onEnter" first.
class LifecycleScene : public eng::Scene {
public:
    static LifecycleScene* make(const std::string& name, Journal& journal) {
        auto* scene = new LifecycleScene(name, journal);
        scene->init();
        // Hands the reference from new to the autorelease pool, so the scene lasts only if
        // something retains it.
        scene->autorelease();
        return scene;
    }
    LifecycleScene(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
    ~LifecycleScene() override { _journal.push_back(_name + ":destroyed"); }
    void onEnter() override {
        _journal.push_back(_name + ":onEnter");
        Scene::onEnter();
    }
    void onEnterFinished() override {
        _journal.push_back(_name + ":onEnterFinished");
        Scene::onEnterFinished();
    }
    void onExitStarting() override {
        _journal.push_back(_name + ":onExitStarting");
        Scene::onExitStarting();
    }
    void onExit() override {
        _journal.push_back(_name + ":onExit");
        Scene::onExit();
    }
    void cleanup() override {
        _journal.push_back(_name + ":cleanup");
        Scene::cleanup();
    }

private:
    std::string _name;
    // Held by reference and written to even in the destructor, so the journal must outlive the
    // scene.
    Journal& _journal;
};

}  // namespace gftest
