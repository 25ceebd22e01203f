// The story event base: triggering, queueing and playing its screens, completing and aborting,
// its quest location and story puzzle, and the position tests its subclasses use.
#include "storyline/StoryEvent.h"

#include <cmath>

#include "engine/base/Log.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Element.h"
#include "game/player/Player.h"
#include "hub/GameManager.h"
#include "storyline/Conversation.h"
#include "story/GlobalPosition.h"
#include "story/StoryEventObserver.h"
#include "storyline/Slideshow.h"
#include "storyline/StoryScreens.h"
#include "world/Region.h"
#include "world/WorldMap.h"

// Carries a story event from its trigger through its screens to completion or abort. Triggering
// marks it in progress and runs a hook; screens are queued by index into the lists of
// conversations and slideshows. The observer asks for the queued screen to be played, and when it
// closes the matching exit hook runs and the observer is told, which leads to the next screen or
// scene. The event owns its quest location, slideshows and conversations, so they are deleted
// here.
StoryEvent::~StoryEvent() {
    delete questLocation;
    for (Slideshow* slideshow : slideshows) delete slideshow;
    for (Conversation* conversation : conversations) delete conversation;
}

void StoryEvent::init(Element* element, StoryEventObserver* storyObserver) {
    observer = storyObserver;
    // Common content is loaded first, so its screens take the lowest indices: after two common
    // conversations, the first one a colour adds has index 2. A null or mixed element gets the
    // common content alone.
    loadCommon();
    if (!element) return;
    if (element->isPureBlue()) loadBlue();
    else if (element->isPureYellow()) loadYellow();
    else if (element->isPureRed()) loadRed();
}

void StoryEvent::trigger() {
    GF_ASSERT(!inProgress, "Tried to trigger a story event that is already in progress");
    // Set before the hook, so an event may complete itself while it is being triggered.
    inProgress = true;
    onTriggered();
}

void StoryEvent::complete(bool force) {
    GF_ASSERT(inProgress || force, "Tried to complete a story event that is not in progress");
    inProgress = false;
    // The hook runs before the observer reads the event's dependencies, so it can still affect
    // what is activated next. `force` only lifts the check above.
    onCompleted();
    if (observer) observer->onStoryEventCompleted(this);
}

// Unlike complete, this skips onCompleted and activates no follow-up events.
void StoryEvent::abort() {
    queuedSlideshow = -1;
    inProgress = false;
    if (observer) observer->onStoryEventAborted(this);
}

// An index past the end is logged and dropped, so it can never be used to read the list.
void StoryEvent::queueSlideshow(int index) {
    GF_ASSERT(queuedSlideshow == -1, "A SLIDESHOW IS ALREADY PLAYING");
    const bool exists = index >= 0 && index < int(slideshows.size());
    GF_ASSERT(exists, "YOU TRIED PLAYING A SLIDESHOW THAT DOESN'T EXIST");
    if (exists) queuedSlideshow = index;
}

void StoryEvent::queueConversation(int index) {
    GF_ASSERT(queuedConversation == -1, "A CONVERSATION IS ALREADY PLAYING");
    // With two conversations, 0 and 1 are accepted, while 2 or -1 leaves the slot as it was.
    const bool exists = index >= 0 && index < int(conversations.size());
    GF_ASSERT(exists, "YOU TRIED PLAYING A CONVERSATION THAT DOESN'T EXIST");
    if (exists) queuedConversation = index;
}

bool StoryEvent::playQueuedStoryScreen(bool crossFade) {
    // Answers false while its own screen is up, so the director goes on to ask the other events.
    if (storyScreenPlaying) return false;
    eng::Scene* scene = nullptr;
    float fade = 0;
    // A conversation goes before a slideshow when both are queued; the slideshow keeps its index
    // and plays in the next round. The index stays set during play, because onStoryScreenComplete
    // reads it to know which screen ended.
    if (queuedConversation >= 0) {
        const bool playPoseVoices = getName() != TALK_TO_BEASLEY;
        scene = StoryScreens::dialogueScene(conversations[queuedConversation], this, playPoseVoices,
                                            queuedConversation, getName());
        fade = StoryScreens::DIALOGUE_FADE_DURATION;
    } else if (queuedSlideshow >= 0) {
        scene = StoryScreens::slideshowScene(slideshows[queuedSlideshow], this, queuedSlideshow, getName());
        fade = StoryScreens::SLIDESHOW_FADE_DURATION;
    } else {
        return false;
    }
    ZelbarUtilities::replaceSceneWith(scene, fade, crossFade);
    storyScreenPlaying = true;
    return true;
}

// The exit hooks run before the index is reset, so a hook may queue the next screen or
// complete its own event.
void StoryEvent::onStoryScreenComplete() {
    // Cleared first, because the observer call at the end asks for the next screen and would
    // otherwise be refused.
    storyScreenPlaying = false;
    float fade = 0;
    if (queuedConversation != -1) {
        onExitConversation(queuedConversation);
        queuedConversation = -1;
        fade = StoryScreens::DIALOGUE_FADE_DURATION;
    } else if (queuedSlideshow != -1) {
        onExitSlideshow(queuedSlideshow);
        queuedSlideshow = -1;
        fade = StoryScreens::SLIDESHOW_FADE_DURATION;
    }
    // Comes last, since the observer may show another screen or complete this event within the
    // call.
    if (observer) observer->onStoryScreenCompleted(fade);
}

GlobalPosition* StoryEvent::getQuestLocation() {
    // Created on first request; while an event has no location, each request tries again.
    if (!questLocation) createQuestLocation();
    return questLocation;
}

void StoryEvent::launchStoryPuzzle(Puzzle* puzzle) {
    // The hub is given the puzzle before the observer makes the puzzle scene the next one.
    if (GameManager* hub = GameManager::_instance) hub->launchStoryPuzzle(puzzle);
    if (observer) observer->onLaunchStoryPuzzle();
}

// Takes ownership; the order of adding gives the index that queueConversation expects.
void StoryEvent::addConversation(Conversation* conversation) { conversations.push_back(conversation); }

void StoryEvent::addSlideshow(Slideshow* slideshow) { slideshows.push_back(slideshow); }

// --- where the player stands ---

namespace {

// The player's map cell (row, column) when the current region is of the kind.
bool playerInRegionOfType(RegionType::Type type, ZelbarGridPosition& cell) {
    // `cell` is written only when the result is true, so callers must test the result before
    // reading it.
    GameManager* hub = GameManager::_instance;
    if (!hub || !hub->getWorldMap() || !hub->getPlayer()) return false;
    if (hub->getWorldMap()->getCurrentRegion() != type) return false;
    cell = hub->getPlayer()->getMapPosition();
    return true;
}

}  // namespace

bool StoryEvent::isPlayerWithinBounds(RegionType::Type type, ZelbarGridPosition low, ZelbarGridPosition high) {
    ZelbarGridPosition cell;
    // Both corners count as inside: from (2, 3) to (4, 6), the cell (4, 3) passes and (5, 3) does
    // not.
    return playerInRegionOfType(type, cell) && low.x <= cell.x && cell.x <= high.x && low.y <= cell.y &&
           cell.y <= high.y;
}

bool StoryEvent::isPlayerStepsFromPosition(RegionType::Type type, ZelbarGridPosition position, int steps) {
    ZelbarGridPosition cell;
    // Exactly `steps` away still passes, unlike the radius test below.
    return playerInRegionOfType(type, cell) && ZelbarGridPosition::stepsBetween(cell, position) <= steps;
}

bool StoryEvent::isPlayerWithinLocationRadius(RegionType::Type type, ZelbarGridPosition position, float radius) {
    ZelbarGridPosition cell;
    // Strictly less: at radius 3, a distance of exactly 3 fails.
    return playerInRegionOfType(type, cell) && ZelbarGridPosition::dist(cell, position) < radius;
}

bool StoryEvent::isPlayerWithinLocationRadius(RegionType::Type type, WorldTile::HavenTypes haven, float radius) {
    GameManager* hub = GameManager::_instance;
    Region* region = hub && hub->getWorldMap() ? hub->getWorldMap()->getCurrentRegionObject() : nullptr;
    // The overload checks the region's kind again, so a haven position from a region of another
    // kind never passes.
    return region && isPlayerWithinLocationRadius(type, region->getHavenPos(haven), radius);
}
