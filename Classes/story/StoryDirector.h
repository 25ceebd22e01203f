// The story director: the single instance that fires the story events on their triggers and
// plays their screens between scene changes. So far only what the game hub calls; the events,
// their triggers and the story block grow here with the director's own work. Until then it
// holds no events: no trigger matches, no story puzzle is offered, and a scene change goes
// straight to its scene.
#pragma once

#include <string>
#include <vector>

#include "frame/kit/SingleInstance.h"
#include "frame/values/ZelbarEnums.h"
#include "story/StoryTrigger.h"

class Element;
class GlobalPosition;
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
    // What the map scene asks: the quest locations of the active events (owned by them), the
    // current quest description ("" for none), and a story event triggered directly.
    virtual std::vector<const GlobalPosition*> getActiveQuestLocations() const { return {}; }
    virtual std::string getQuestDescription() const { return ""; }
    virtual void triggerStoryEvent(int event) {}
    virtual void triggerPendingStoryEvents() {}
    virtual void triggerStoryEventsThenReplaceScene(ZelbarEnums::SceneName next, float fadeSeconds, bool crossFade);

    // The story events triggered and not yet completed, by number; empty: none in progress.
    std::vector<int> inProgressEvents;
    // Set when a new quest begins; the map scene plays its sound and clears it.
    bool newQuestStarted = false;

    // True when an instance exists and one of its events is in progress.
    static bool isStoryEventInProgress() { return _instance && !_instance->inProgressEvents.empty(); }
};
