// The story director: its events, the trigger checks, the story screens between scene changes,
// completion along the dependency graph and the story puzzle hand-over.
#include "storyline/StoryDirector.h"

#include <algorithm>
#include <functional>

#include "engine/base/Log.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/vocabulary/AuthoredPuzzle.h"
#include "game/save/GameSaves.h"
#include "hub/GameManager.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleOutcome.h"
#include "storyline/QuestDescriptionLibrary.h"
#include "storyline/StoryEvents.h"
#include "world/WorldMap.h"

namespace {

using Name = StoryEvent::Name;

// The events of a game, in the order they are built.
struct EventRecipe {
    Name name;
    // Called anew for every game loaded, so the table keeps builders and never an event; the
    // library owns what they return.
    std::function<StoryEvent*()> make;
};

// For a class that serves a single event. The name stays in the recipe and is not handed to the
// event, so the event's own getName() decides where it is stored.
template <class Event>
EventRecipe one(Name name) {
    return {name, [] { return new Event(); }};
}

// For a class that serves several events, as FraustHavenStart does for FRAUST_HAVEN_START_1 and
// FRAUST_HAVEN_START_2. The name is written before the event is returned, because init and the
// library slot come right after and both must see the right one.
template <class Event>
EventRecipe ofSeveral(Name name) {
    return {name, [name] {
                Event* event = new Event();
                event->name = name;
                return event;
            }};
}

const std::vector<EventRecipe>& inGameRecipes() {
    static const std::vector<EventRecipe> recipes = {
        one<TutorialStoryEvent>(StoryEvent::TUTORIAL),
        one<TalkToBeasley>(StoryEvent::TALK_TO_BEASLEY),
        one<TalkToVillagers>(StoryEvent::TALK_TO_VILLAGERS),
        ofSeveral<FraustHavenStart>(StoryEvent::FRAUST_HAVEN_START_1),
        one<FirstVillageAttack>(StoryEvent::FIRST_VILLAGE_ATTACK),
        ofSeveral<FraustHavenStart>(StoryEvent::FRAUST_HAVEN_START_2),
        one<HomeVillageAttack>(StoryEvent::HOME_VILLAGE_ATTACK),
        one<Crossroads>(StoryEvent::CROSSROADS),
        ofSeveral<EastWestRoad>(StoryEvent::EAST_ROAD),
        ofSeveral<EastWestRoad>(StoryEvent::WEST_ROAD),
        ofSeveral<FraustSecondHaven>(StoryEvent::TREVASK_1),
        ofSeveral<FraustSecondHaven>(StoryEvent::TREVASK_2),
        ofSeveral<FraustSecondHaven>(StoryEvent::OSTREL_1),
        ofSeveral<FraustSecondHaven>(StoryEvent::OSTREL_2),
        ofSeveral<SecondHavenVillageAttack>(StoryEvent::TREVASK_VILLAGE_ATTACK_1),
        ofSeveral<SecondHavenVillageAttack>(StoryEvent::TREVASK_VILLAGE_ATTACK_2),
        ofSeveral<SecondHavenVillageAttack>(StoryEvent::TREVASK_VILLAGE_ATTACK_3),
        ofSeveral<SecondHavenVillageAttack>(StoryEvent::OSTREL_VILLAGE_ATTACK_1),
        ofSeveral<SecondHavenVillageAttack>(StoryEvent::OSTREL_VILLAGE_ATTACK_2),
        ofSeveral<SecondHavenVillageAttack>(StoryEvent::OSTREL_VILLAGE_ATTACK_3),
        one<BukkiStealsYourShit>(StoryEvent::BUKKI_STEALS_YOUR_SHIT),
        ofSeveral<EverflectHaven>(StoryEvent::CAMP_TALLISK_1),
        one<CatchBukki>(StoryEvent::BUKKIS_VILLAGE),
        ofSeveral<RuinStoryEvent>(StoryEvent::RUIN_1),
        ofSeveral<RuinStoryEvent>(StoryEvent::RUIN_2),
        ofSeveral<RuinStoryEvent>(StoryEvent::RUIN_3),
        ofSeveral<EverflectHaven>(StoryEvent::CAMP_TALLISK_2),
        one<YellowSanctuaryEntrance>(StoryEvent::YELLOW_SANCTUARY_ENTRANCE),
        one<YellowSanctuaryInterior>(StoryEvent::YELLOW_SANCTUARY_ASCENT),
        one<HannaAttack>(StoryEvent::HANA_FIGHT),
        ofSeveral<CascaidesHaven>(StoryEvent::CAZMIR_1),
        one<SaveHana>(StoryEvent::SAVE_HANA),
        ofSeveral<CascaidesHaven>(StoryEvent::CAZMIR_2),
        one<RedSanctuaryEntrance>(StoryEvent::RED_SANCTUARY_ENTRANCE),
        one<RedSanctuaryInterior>(StoryEvent::RED_SANCTUARY_ASCENT),
    };
    return recipes;
}

// Removes every copy of the name, which matters because a loaded save may hold duplicates; a name
// that is not in the list changes nothing.
void removeAll(std::vector<Name>& list, Name name) { list.erase(std::remove(list.begin(), list.end(), name), list.end()); }

}  // namespace

// --- the single instance ---

void StoryDirector::createInstance() {
    if (_instance) return;
    StoryDirector* director = new StoryDirector();
    _instance = director;
    // The null element makes init stop after the common content, so the intro needs no player. It
    // is stored here but not activated.
    director->addStoryEventToLibrary(new IntroNarrative(), nullptr);
}

void StoryDirector::destroyInstance() { resetInstance(); }

StoryDirector::~StoryDirector() {
    // Each event deletes its own screens and quest location in turn.
    for (auto& entry : storyEventLibrary) delete entry.second;
}

// --- the events of a game ---

void StoryDirector::loadInGameStoryEvents(Element* playerElement) {
    // The library is filled before anything is activated, because activation looks the event up to
    // run its onBecomeActive hook.
    for (const EventRecipe& recipe : inGameRecipes()) addStoryEventToLibrary(recipe.make(), playerElement);
    // A new game starts from one active event. A saved game gets its names put straight back into
    // the list, without onBecomeActive and without raising newQuestAvailable.
    if (GameSaves::isNewGame) activateStoryEvent(StoryEvent::FRAUST_HAVEN_START_1);
    else loadStoryProgress();
}

void StoryDirector::addStoryEventToLibrary(StoryEvent* event, Element* element) {
    if (!event) return;
    // Runs before the event is stored, so whatever is found in the library already has its
    // observer and its content.
    event->init(element, this);
    // A reference into the map: an unknown name first gets a null slot, which is harmless to
    // delete, and the assignment below writes into the map itself. Adding the same event again
    // must not delete it, hence the comparison.
    StoryEvent*& slot = storyEventLibrary[event->getName()];
    if (slot != event) delete slot;
    slot = event;
}

StoryEvent* StoryDirector::getStoryEvent(Name name) const {
    // Uses find because operator[] would leave a null entry behind for each unknown name.
    const auto found = storyEventLibrary.find(name);
    return found == storyEventLibrary.end() ? nullptr : found->second;
}

bool StoryDirector::activateStoryEvent(Name name) {
    // Keeps activation from listing a name twice; false tells the caller that nothing changed.
    if (isStoryEventActive(name)) {
        eng::log("Story event is already active!!!");
        return false;
    }
    // The name goes in before the lookup, so a name without an event in the library still counts
    // as active and is saved, and the hook below already finds its own event active.
    activeEvents.push_back(name);
    StoryEvent* event = getStoryEvent(name);
    if (!event) return true;
    event->onBecomeActive();
    // Asking for the location also creates it on first use. An event without one gives no new
    // quest to announce.
    if (event->getQuestLocation()) newQuestAvailable = true;
    return true;
}

bool StoryDirector::isStoryEventActive(Name name) const {
    return std::find(activeEvents.begin(), activeEvents.end(), name) != activeEvents.end();
}

// --- triggers ---

bool StoryDirector::checkStoryTriggers(StoryTrigger::Type type) {
    // Events in progress hear the trigger before the active ones are tested. If a hook completes
    // its event, the follow-ups it activates can be triggered by this same check.
    notifyInProgressEventsOfTrigger(type);
    return checkIfActiveEventsAreTriggered(type);
}

namespace {

// The current puzzle's outcome; null without a hub or a puzzle.
const Puzzle* currentPuzzle() {
    GameManager* hub = GameManager::_instance;
    return hub ? hub->getCurrentPuzzle() : nullptr;
}

}  // namespace

// A copy of the list: a hook that aborts its own event removes its name, and the next event
// must still hear the trigger.
void StoryDirector::notifyInProgressEventsOfTrigger(StoryTrigger::Type type) {
    const std::vector<Name> inProgress = inProgressEvents;
    for (Name name : inProgress) {
        StoryEvent* event = getStoryEvent(name);
        if (!event) continue;
        switch (type) {
            case StoryTrigger::ON_LAUNCH_MAP_PUZZLE: event->onLaunchMapPuzzle(); break;
            case StoryTrigger::ON_PUZZLE_ENDED: {
                const Puzzle* puzzle = currentPuzzle();
                if (!puzzle) break;
                switch (puzzle->getOutcome().result) {
                    case PuzzleOutcome::SOLVED: event->onSolvePuzzle(); break;
                    case PuzzleOutcome::RETREATED: event->onRetreatFromPuzzle(); break;
                    case PuzzleOutcome::DEFEATED:
                        // A defeat on an authored board (restarted there) never reaches the event.
                        if (puzzle->getAuthoredPuzzleType() == AuthoredPuzzle::RANDOM) event->onDefeatedInPuzzle();
                        break;
                }
                break;
            }
            case StoryTrigger::ON_ENTER_HAVEN: event->onEnterHaven(); break;
            case StoryTrigger::ON_EXIT_HAVEN: event->onExitHaven(); break;
            // Reaching a map location has no hook for events in progress; it only serves to test
            // the active ones.
            case StoryTrigger::AT_MAP_LOCATION: break;
        }
    }
}

bool StoryDirector::isTriggered(StoryEvent& event, StoryTrigger::Type type) const {
    GameManager* hub = GameManager::_instance;
    switch (type) {
        case StoryTrigger::AT_MAP_LOCATION:
            // Refreshes the location before the test, so the test works with the current one.
            event.updateQuestLocation();
            return event.isTriggeredAtMapLocation();
        case StoryTrigger::ON_LAUNCH_MAP_PUZZLE:
            return event.isTriggeredOnLaunchMapPuzzle(
                WorldMap::getPuzzleTypeFromTile(hub ? hub->getCurrentMapTile() : nullptr));
        case StoryTrigger::ON_PUZZLE_ENDED: {
            const Puzzle* puzzle = currentPuzzle();
            if (!puzzle) return false;
            switch (puzzle->getOutcome().result) {
                case PuzzleOutcome::SOLVED: return event.isTriggeredOnSolvePuzzle();
                case PuzzleOutcome::RETREATED: return event.isTriggeredonRetreatFromPuzzle();
                case PuzzleOutcome::DEFEATED: return event.isTriggeredonDefeatedInPuzzle();
            }
            return false;
        }
        case StoryTrigger::ON_ENTER_HAVEN:
        case StoryTrigger::ON_EXIT_HAVEN: {
            // Without a hub or a world map the event is still asked, with NO_HAVEN. The exit test
            // gets the map's current haven too, just as the enter test does.
            const WorldTile::HavenTypes haven =
                hub && hub->getWorldMap() ? hub->getWorldMap()->getCurrentHavenType() : WorldTile::NO_HAVEN;
            return type == StoryTrigger::ON_ENTER_HAVEN ? event.isTriggeredOnEnterHaven(haven)
                                                        : event.isTriggeredOnExitHaven(haven);
        }
    }
    return false;
}

// At most one event becomes pending per check: the first whose test passes.
bool StoryDirector::checkIfActiveEventsAreTriggered(StoryTrigger::Type type) {
    // The list is in activation order, so the longest active event wins. With 4 and 5 both active
    // and both passing, only 4 becomes pending; 5 has to pass a later check. The copy keeps the
    // walk valid if a test changes the list.
    const std::vector<Name> active = activeEvents;
    for (Name name : active) {
        StoryEvent* event = getStoryEvent(name);
        if (!event || !isTriggered(*event, type)) continue;
        // The name also stays in activeEvents; it leaves when the event completes or when another
        // event's completion deactivates it.
        pendingEvents.push_back(name);
        return true;
    }
    return false;
}

void StoryDirector::triggerStoryEvent(Name name) {
    StoryEvent* event = getStoryEvent(name);
    if (!event) {
        eng::log("Story event %d is not in the library", int(name));
        return;
    }
    triggerStoryEvent(event);
}

void StoryDirector::triggerStoryEvent(StoryEvent* event) {
    // Must come before trigger(): an event that completes or aborts itself while being triggered
    // removes its name, and adding it afterwards would leave it in progress for good.
    inProgressEvents.push_back(event->getName());
    event->trigger();
}

void StoryDirector::triggerPendingStoryEvents() {
    // The list is copied and emptied first, so a name added while these events are triggered waits
    // for the next call instead of disturbing this walk.
    const std::vector<Name> pending = pendingEvents;
    pendingEvents.clear();
    for (Name name : pending) triggerStoryEvent(name);
}

// --- story screens and the scene after them ---

bool StoryDirector::playQueuedStoryScreen(bool crossFade) {
    // Events are asked in the order they were triggered and the first one with a screen to show
    // ends the walk, so one screen plays per call.
    const std::vector<Name> inProgress = inProgressEvents;
    for (Name name : inProgress) {
        StoryEvent* event = getStoryEvent(name);
        if (event && event->playQueuedStoryScreen(crossFade)) return true;
    }
    return false;
}

void StoryDirector::triggerStoryEventsThenReplaceScene(ZelbarEnums::SceneName next, float fadeSeconds,
                                                       bool crossFade) {
    // Kept in a member because the events may change it: launching a story puzzle during the next
    // call turns it into PUZZLE, and the end of a screen has to find it again.
    sceneAfterStory = next;
    // Comes before the search for screens, so a screen queued while an event is triggered plays
    // before the scene change.
    triggerPendingStoryEvents();
    // The scene change waits for the screen; its end runs this again with sceneAfterStory.
    if (playQueuedStoryScreen(crossFade)) return;
    // Events complete only on the way to the map with no screen left. With 4 and 5 in progress, 5
    // completes first, then 4. On the way to any other scene, such as a story puzzle, they stay in
    // progress.
    if (sceneAfterStory == ZelbarEnums::MAP) {
        // Completing removes names: walk a copy, last to first.
        const std::vector<Name> inProgress = inProgressEvents;
        for (auto it = inProgress.rbegin(); it != inProgress.rend(); ++it)
            if (StoryEvent* event = getStoryEvent(*it)) event->complete(false);
    }
    // Comes after the completions, so the new scene starts from the updated active list.
    ZelbarUtilities::replaceScene(sceneAfterStory, fadeSeconds, crossFade);
}

Puzzle* StoryDirector::getCustomMapPuzzle() {
    // The first event in progress that holds a puzzle wins. The pointer is only read, so asking
    // again gives the same puzzle while the event keeps it.
    for (Name name : inProgressEvents) {
        StoryEvent* event = getStoryEvent(name);
        if (event && event->storyPuzzle) return event->storyPuzzle;
    }
    return nullptr;
}

std::vector<GlobalPosition*> StoryDirector::getActiveQuestLocations() {
    std::vector<GlobalPosition*> locations;
    for (Name name : activeEvents) {
        StoryEvent* event = getStoryEvent(name);
        // The locations still belong to their events, which delete them, so callers must neither
        // delete these pointers nor keep them beyond the events.
        if (GlobalPosition* location = event ? event->getQuestLocation() : nullptr) locations.push_back(location);
    }
    return locations;
}

std::string StoryDirector::getQuestDescription() {
    // Walks from the newest activation to the oldest, so the latest event with a text sets the
    // objective. If 3 and then 7 were activated and 7 has no text, the text of 3 is shown.
    for (auto it = activeEvents.rbegin(); it != activeEvents.rend(); ++it) {
        const std::string text = QuestDescriptionLibrary::getQuestDescription(*it);
        if (!text.empty()) return text;
    }
    return "";
}

// --- what the events report ---

void StoryDirector::onStoryScreenCompleted(float fadeSeconds) {
    // Runs the same routine again with the stored scene, so queued screens play one after another:
    // with two queued, the first end starts the second and the second end moves on to the scene.
    triggerStoryEventsThenReplaceScene(sceneAfterStory, fadeSeconds, false);
}

void StoryDirector::onStoryEventCompleted(StoryEvent* event) {
    const Name name = event->getName();
    // Taken out first, so the dependency setup below is given a list that no longer holds the
    // finished event.
    removeAll(activeEvents, name);
    event->setupStoryDependencies(activeEvents);
    // Copies, because activating an event runs its hook, which could change the lists while they
    // are walked.
    const std::vector<Name> toActivate = event->eventsToActivate;
    const std::vector<Name> toDeactivate = event->eventsToDeactivate;
    for (Name next : toActivate) activateStoryEvent(next);
    // Follows the activations, so a name found in both lists ends up inactive.
    for (Name dropped : toDeactivate) removeAll(activeEvents, dropped);
    removeAll(inProgressEvents, name);
    printActiveStoryEvents();
}

// The name stays in activeEvents, so an aborted event can be triggered again later.
void StoryDirector::onStoryEventAborted(StoryEvent* event) { removeAll(inProgressEvents, event->getName()); }

// Redirects the scene change that follows the story screens. As the target is then not MAP, the
// events are not completed on the way to the puzzle.
void StoryDirector::onLaunchStoryPuzzle() { sceneAfterStory = ZelbarEnums::PUZZLE; }

void StoryDirector::printActiveStoryEvents() const {
    std::string text = "ACTIVE STORY EVENTS: ";
    for (size_t i = 0; i < activeEvents.size(); ++i) {
        if (i) text += ", ";
        text += std::to_string(int(activeEvents[i]));
    }
    eng::log("%s", text.c_str());
}
