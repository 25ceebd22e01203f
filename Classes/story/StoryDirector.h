// The story director: the single instance that fires the story events on their triggers and
// plays their screens between scene changes. So far only what the game hub calls; the events,
// their triggers and the story block grow here with the director's own work. Until then it
// holds no events: no trigger matches, no story puzzle is offered, and a scene change goes
// straight to its scene.
#pragma once

#include <vector>

#include "frame/kit/SingleInstance.h"
#include "frame/values/ZelbarEnums.h"
#include "story/StoryTrigger.h"

class Element;
class Puzzle;

class StoryDirector {
public:
    GF_SINGLE_INSTANCE(StoryDirector);

    // Creates the director when none exists.
    static void createInstance();
    static void destroyInstance();

    StoryDirector();
    virtual ~StoryDirector();
    StoryDirector(const StoryDirector&) = delete;
    StoryDirector& operator=(const StoryDirector&) = delete;

    virtual void loadInGameStoryEvents(Element* playerElement);
    // Whether an active event matched the trigger.
    virtual bool checkStoryTriggers(StoryTrigger::Type type);
    // The story puzzle an event in progress wants launched from the map, or null.
    virtual Puzzle* getCustomMapPuzzle();
    virtual void saveStoryProgress();
    virtual void triggerStoryEventsThenReplaceScene(ZelbarEnums::SceneName next, float fadeSeconds, bool crossFade);

    // The story events triggered and not yet completed, by number; empty: none in progress.
    std::vector<int> inProgressEvents;

    bool isStoryEventInProgress() const { return !inProgressEvents.empty(); }
};
