// The story director: the single instance that owns the story events, keeps the lists of active,
// pending and in-progress events, is asked by the map, haven and puzzle screens whether a trigger
// fired, plays the story screens the triggered events queue, completes events and moves the story
// on along their dependencies, hands over story puzzles, gives the quest markers and the
// objective, and writes and reads the story block of the save.
//
// It never runs on its own: every step starts from another screen's call, and every scene change
// a story event may interrupt goes through triggerStoryEventsThenReplaceScene.
// Files: StoryDirector.cpp (lists, triggers, screens, completion), StoryDirectorSave.cpp.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frame/values/ZelbarEnums.h"
#include "story/StoryDirectorInterface.h"
#include "story/StoryEventObserver.h"
#include "storyline/StoryEvent.h"

class StoryDirector : public StoryDirectorInterface, public StoryEventObserver {
public:
    // Creates the director, holding only the intro (event 0, common content), when none exists.
    static void createInstance();
    static void destroyInstance();

    StoryDirector() = default;
    ~StoryDirector() override;

    // --- per game ---
    void loadInGameStoryEvents(Element* playerElement) override;
    // Initialises the event and stores it under its name (replacing an event stored there).
    void addStoryEventToLibrary(StoryEvent* event, Element* element);
    bool activateStoryEvent(StoryEvent::Name name);
    bool isStoryEventActive(StoryEvent::Name name) const;
    bool checkStoryTriggers(StoryTrigger::Type type) override;
    void triggerStoryEvent(StoryEvent::Name name) override;
    void triggerStoryEvent(StoryEvent* event);
    void triggerPendingStoryEvents() override;
    bool playQueuedStoryScreen(bool crossFade);
    void triggerStoryEventsThenReplaceScene(ZelbarEnums::SceneName next, float fadeSeconds, bool crossFade) override;
    Puzzle* getCustomMapPuzzle() override;
    std::vector<GlobalPosition*> getActiveQuestLocations() override;
    std::string getQuestDescription() override;
    void saveStoryProgress() override;
    void loadStoryProgress();
    void printActiveStoryEvents() const;
    // The event stored under the name, or null.
    StoryEvent* getStoryEvent(StoryEvent::Name name) const;

    // --- StoryEventObserver: called by the events ---
    void onStoryScreenCompleted(float fadeSeconds) override;
    void onStoryEventCompleted(StoryEvent* event) override;
    void onStoryEventAborted(StoryEvent* event) override;
    void onLaunchStoryPuzzle() override;

    // The scene shown when no story screen is left to play.
    ZelbarEnums::SceneName sceneAfterStory = ZelbarEnums::MAP;
    std::map<StoryEvent::Name, StoryEvent*> storyEventLibrary;  // owned, one event per name
    std::vector<StoryEvent::Name> activeEvents;   // waiting for their trigger; the only state saved
    std::vector<StoryEvent::Name> pendingEvents;  // their test passed; triggered next

private:
    void notifyInProgressEventsOfTrigger(StoryTrigger::Type type);
    bool checkIfActiveEventsAreTriggered(StoryTrigger::Type type);
    bool isTriggered(StoryEvent& event, StoryTrigger::Type type) const;
};
