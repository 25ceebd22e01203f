// The story's single instance. So far only what the puzzle overlays read: the events triggered
// and not yet completed. Events, triggers, screens and the story block grow here with its own work.
#pragma once

#include <vector>

#include "frame/kit/SingleInstance.h"

class StoryDirector {
public:
    GF_SINGLE_INSTANCE(StoryDirector);

    // Event numbers in trigger order; empty means no story event is in progress.
    std::vector<int> inProgressEvents;

    bool isStoryEventInProgress() const { return !inProgressEvents.empty(); }
};
