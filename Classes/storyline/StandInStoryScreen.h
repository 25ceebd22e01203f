// What a story screen shows before its own screen exists: a plain panel naming the screen, its
// index and its story event, logged when it is shown; a tap closes it and reports back to the
// event, as the real screen does after it has closed.
#pragma once

#include <string>

#include "engine/scene/Scene.h"

class StoryScreenObserver;

class StandInStoryScreen : public eng::Layer {
public:
    // `what` is "conversation" or "slideshow".
    static eng::Scene* scene(const std::string& what, int index, int event, StoryScreenObserver* observer);

    bool handleTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void handleTouchEnded(eng::Touch* touch, eng::Event* event) override;

private:
    bool initWith(const std::string& what, int index, int event, StoryScreenObserver* observer);

    StoryScreenObserver* _observer = nullptr;  // the story event, which outlives its screens
    bool _closed = false;
};
