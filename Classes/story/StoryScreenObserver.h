// What the dialogue and slideshow screens call on the story event that started them once they
// have closed.
#pragma once

class StoryScreenObserver {
public:
    virtual ~StoryScreenObserver() = default;
    virtual void onStoryScreenComplete() = 0;
};
