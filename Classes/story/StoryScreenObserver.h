// What a story screen (the dialogue screen, the slideshow screen) tells the story event that
// started it: the screen is done.
#pragma once

class StoryScreenObserver {
public:
    virtual ~StoryScreenObserver() = default;
    virtual void onStoryScreenComplete() = 0;
};
