// What the code below the story's events asks of the story director: the trigger checks, the
// scene change the story may interrupt, the story puzzle, the quest markers and objective, the
// story block and the in-progress list. `StoryDirector` (with the events) implements it; this
// pointer and `StoryDirector::_instance` are one and the same.
#pragma once

#include <string>
#include <vector>

#include "frame/kit/SingleInstance.h"
#include "frame/values/ZelbarEnums.h"
#include "story/StoryEventNames.h"
#include "story/StoryTrigger.h"

class Element;
class GlobalPosition;
class Puzzle;

class StoryDirectorInterface {
public:
    GF_SINGLE_INSTANCE(StoryDirectorInterface);

    StoryDirectorInterface() = default;
    virtual ~StoryDirectorInterface();
    StoryDirectorInterface(const StoryDirectorInterface&) = delete;
    StoryDirectorInterface& operator=(const StoryDirectorInterface&) = delete;

    // Builds the events of a game (the hub's constructor) and activates or loads the story.
    virtual void loadInGameStoryEvents(Element* playerElement) = 0;
    // Tells the events in progress, then asks the active ones; true when one became pending.
    virtual bool checkStoryTriggers(StoryTrigger::Type type) = 0;
    virtual void triggerStoryEvent(StoryEventNames::Name name) = 0;
    virtual void triggerPendingStoryEvents() = 0;
    // Triggers what is pending, plays the queued story screens, then shows `next`.
    virtual void triggerStoryEventsThenReplaceScene(ZelbarEnums::SceneName next, float fadeSeconds, bool crossFade) = 0;
    // The story puzzle an event in progress wants launched from the map, or null.
    virtual Puzzle* getCustomMapPuzzle() = 0;
    // The quest locations of the active events, in their order (owned by the events).
    virtual std::vector<GlobalPosition*> getActiveQuestLocations() = 0;
    // The objective of the latest active event that has one; "" for none.
    virtual std::string getQuestDescription() = 0;
    virtual void saveStoryProgress() = 0;

    // Set when an activated event has a quest location; the map scene plays its sound and clears it.
    bool newQuestAvailable = false;
    // The events triggered and not yet completed or aborted, in trigger order; empty: none in
    // progress (the hub makes no map-location check and the puzzle scene picks its music by it).
    std::vector<StoryEventNames::Name> inProgressEvents;

    // True when a director exists and one of its events is in progress.
    static bool isStoryEventInProgress() { return _instance && !_instance->inProgressEvents.empty(); }
};
