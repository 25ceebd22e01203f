// One of the story's 36 events: the base every event class derives from. It keeps the event's
// screens (conversations and slideshows it owns, the one queued to play next), its flags, the
// quest location it shows on the map and the story puzzle it wants launched; the director drives
// it through trigger, complete and abort, and the screens report back through
// onStoryScreenComplete. A subclass overrides the tests and hooks it needs; in the base every
// test is false and every hook does nothing, except that a retreat or a counted defeat aborts.
#pragma once

#include <vector>

#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/PuzzleType.h"
#include "story/StoryEventNames.h"
#include "story/StoryScreenObserver.h"
#include "world/RegionType.h"
#include "world/WorldTile.h"

class Conversation;
class Element;
class GlobalPosition;
class Puzzle;
class Slideshow;
class StoryEventObserver;

class StoryEvent : public StoryScreenObserver, public StoryEventNames {
public:
    StoryEvent() = default;
    ~StoryEvent() override;
    StoryEvent(const StoryEvent&) = delete;
    StoryEvent& operator=(const StoryEvent&) = delete;

    // StoryScreenObserver: the screen this event started has closed.
    void onStoryScreenComplete() override;

    virtual Name getName() const = 0;
    virtual void onBecomeActive() {}
    virtual bool isTriggeredAtMapLocation() { return false; }
    virtual bool isTriggeredOnLaunchMapPuzzle(PuzzleType::Type) { return false; }
    virtual bool isTriggeredOnLaunchNextPuzzle() { return false; }
    virtual bool isTriggeredOnSolvePuzzle() { return false; }
    virtual bool isTriggeredonDefeatedInPuzzle() { return false; }
    virtual bool isTriggeredonRetreatFromPuzzle() { return false; }
    virtual bool isTriggeredOnEnterHaven(WorldTile::HavenTypes) { return false; }
    virtual bool isTriggeredOnExitHaven(WorldTile::HavenTypes) { return false; }
    virtual void onLaunchMapPuzzle() {}
    virtual void onLaunchNextPuzzle() {}
    virtual void onSolvePuzzle() {}
    virtual void onDefeatedInPuzzle() { abort(); }
    virtual void onRetreatFromPuzzle() { abort(); }
    virtual void onEnterHaven() {}
    virtual void onExitHaven() {}
    virtual void updateQuestLocation() {}
    // Appends to eventsToActivate and eventsToDeactivate what completing this event changes.
    virtual void setupStoryDependencies(const std::vector<Name>& activeEvents) {}
    // Makes questLocation when the event can place its marker.
    virtual void createQuestLocation() {}
    virtual void loadCommon() {}
    virtual void loadBlue() {}
    virtual void loadYellow() {}
    virtual void loadRed() {}
    virtual void onTriggered() {}
    virtual void onCompleted() {}
    virtual void onExitSlideshow(int index) {}
    virtual void onExitConversation(int index) {}

    // Stores the observer and loads the common content, then the storyline of a pure colour.
    void init(Element* element, StoryEventObserver* observer);
    void trigger();
    void complete(bool force);
    void abort();
    void queueSlideshow(int index);
    void queueConversation(int index);
    // Starts the queued conversation (before a queued slideshow); false when nothing started.
    bool playQueuedStoryScreen(bool crossFade);
    // Made on first request; may stay null (asked again next time).
    GlobalPosition* getQuestLocation();
    // The hub makes the puzzle current; the director shows the puzzle scene after the story.
    void launchStoryPuzzle(Puzzle* puzzle);
    // Used by the loaders; the event owns what it is given.
    void addConversation(Conversation* conversation);
    void addSlideshow(Slideshow* slideshow);

    // Where the player stands on the map, for the trigger tests of subclasses: each holds only in
    // a current region of the given kind.
    static bool isPlayerWithinBounds(RegionType::Type type, ZelbarGridPosition low, ZelbarGridPosition high);
    static bool isPlayerStepsFromPosition(RegionType::Type type, ZelbarGridPosition position, int steps);
    static bool isPlayerWithinLocationRadius(RegionType::Type type, ZelbarGridPosition position, float radius);
    static bool isPlayerWithinLocationRadius(RegionType::Type type, WorldTile::HavenTypes haven, float radius);

    std::vector<Name> eventsToActivate;
    std::vector<Name> eventsToDeactivate;
    GlobalPosition* questLocation = nullptr;  // owned; null: no quest marker
    Puzzle* storyPuzzle = nullptr;            // handed to the hub when launched; never deleted here
    std::vector<Slideshow*> slideshows;       // owned, indexed from 0
    std::vector<Conversation*> conversations; // owned, indexed from 0
    int queuedSlideshow = -1;                 // index into slideshows, -1 none
    int queuedConversation = -1;              // index into conversations, -1 none
    bool storyScreenPlaying = false;
    bool inProgress = false;
    StoryEventObserver* observer = nullptr;   // the director
};
