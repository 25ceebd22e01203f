// What a story event tells the story director: a story screen has closed, the event completed
// or was aborted, or it launched its own puzzle.
#pragma once

class StoryEvent;

class StoryEventObserver {
public:
    virtual ~StoryEventObserver() = default;
    virtual void onStoryScreenCompleted(float fadeSeconds) = 0;
    virtual void onStoryEventCompleted(StoryEvent* event) = 0;
    virtual void onStoryEventAborted(StoryEvent* event) = 0;
    virtual void onLaunchStoryPuzzle() = 0;
};
