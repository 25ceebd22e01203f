// The story director: tests the story events' triggers at the game's fixed moments and leads
// every scene change that a story event may interrupt. So far only what the puzzle controller
// calls; the event library, the in-progress list and the story screens grow here with the
// director's own work. Until then no event is in its library, so no trigger matches and a scene
// change goes straight to the next scene.
#pragma once

#include "frame/kit/SingleInstance.h"
#include "frame/values/ZelbarEnums.h"
#include "story/StoryTrigger.h"

class StoryDirector {
public:
    GF_SINGLE_INSTANCE(StoryDirector);

    // Makes the director when there is none.
    static void createInstance();
    static void destroyInstance();

    // Whether an event matched the trigger.
    bool checkStoryTriggers(StoryTrigger::Type type);
    // Plays any triggered story screens, then replaces the scene with `next`.
    void triggerStoryEventsThenReplaceScene(ZelbarEnums::SceneName next, float fadeSeconds, bool crossFade);
};
