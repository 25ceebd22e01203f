// What the events do from their rows: trigger tests, dependencies, quest markers, conversations.
#include "storyline/StoryEvents.h"

#include "engine/base/Log.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "hub/GameManager.h"
#include "story/GlobalPosition.h"
#include "storyline/StoryContent.h"
#include "world/Region.h"
#include "world/WorldMap.h"

namespace {

// Answers from an event's table row what triggers it, which events it switches on and off, where
// its marker stands and which conversations it loads. Each trigger test switches on the row's
// trigger kind and says false for kinds that belong to another test. Places that only the concrete
// class knows come in through getOwnPlace and getOwnMarker. The dependency, marker and
// conversation steps return nothing and leave their results on the event itself.
bool playerAt(const ZelbarGridPosition& place) {
    GameManager* hub = GameManager::_instance;
    return hub && hub->getPlayer() && hub->getPlayer()->getMapPosition() == place;
}

Region* currentRegion() {
    GameManager* hub = GameManager::_instance;
    return hub && hub->getWorldMap() ? hub->getWorldMap()->getCurrentRegionObject() : nullptr;
}

// The two counters are compared differently: 3 or more solved villages keep the first gate open,
// while a ruin count of 4 shuts the second one again. Without a StateManager both stay shut.
bool gateOpen(DependencyGate gate) {
    const StateManager* state = StateManager::_instance;
    switch (gate) {
        case DependencyGate::ALWAYS: return true;
        case DependencyGate::EAST_WEST_VILLAGES_AT_LEAST_3: return state && state->eastWestVillagesSolved >= 3;
        case DependencyGate::QUEST_RUINS_EXACTLY_3: return state && state->questRuinPuzzleCount == 3;
    }
    return false;
}

}  // namespace

// The lookup is dereferenced at once, so getName() must give a number that has a row. A shared
// event whose `name` is not set yet reads the row of its FIRST number.
const StoryEventRow& TabledStoryEvent::row() const { return *StoryEventTable::row(getName()); }

Region* TabledStoryEvent::regionAt(const ZelbarGridPosition& key) {
    GameManager* hub = GameManager::_instance;
    return hub && hub->getWorldMap() ? hub->getWorldMap()->getRegionAtCoordinates(key) : nullptr;
}

void TabledStoryEvent::setCurrentRegionTileSolved(const ZelbarGridPosition& place, bool solved) {
    Region* region = currentRegion();
    if (WorldTile* tile = region ? region->getTileAt(place) : nullptr) tile->setSolved(solved);
}

bool TabledStoryEvent::isTriggeredAtMapLocation() {
    const EventTrigger& t = row().trigger;
    switch (t.kind) {
        case EventTrigger::NEAR: return isPlayerWithinLocationRadius(t.region, t.at, t.radius);
        case EventTrigger::IN_BOUNDS: return isPlayerWithinBounds(t.region, t.at, t.to);
        case EventTrigger::EXACTLY_AT: return isPlayerStepsFromPosition(t.region, t.at, 0);
        case EventTrigger::STEPS_FROM_SHRINE: {
            // The shrine is that of the region the player is in now, looked up anew at each test;
            // the row supplies only the region and the number of steps.
            Region* region = currentRegion();
            return region && isPlayerStepsFromPosition(t.region, region->getShrinePosition(), t.steps);
        }
        default: return false;
    }
}

// Launch tests compare the player's map position only, with no region test.
bool TabledStoryEvent::isTriggeredOnLaunchMapPuzzle(PuzzleType::Type type) {
    const EventTrigger& t = row().trigger;
    switch (t.kind) {
        case EventTrigger::LAUNCH_PUZZLE_TYPE: return type == t.puzzleType;
        case EventTrigger::LAUNCH_ON_OWN_PLACE: {
            // NO_PUZZLE in the row means that a puzzle of any type will do.
            if (t.puzzleType != PuzzleType::NO_PUZZLE && type != t.puzzleType) return false;
            ZelbarGridPosition place;
            // getOwnPlace must come first: `place` holds the event's tile only once it has
            // returned true.
            return getOwnPlace(place) && playerAt(place);
        }
        case EventTrigger::LAUNCH_AT: return playerAt(t.at);
        case EventTrigger::LAUNCH_ON_TILE_TYPE: {
            GameManager* hub = GameManager::_instance;
            const WorldTile* tile = hub ? hub->getCurrentMapTile() : nullptr;
            return tile && tile->getType() == t.tileType;
        }
        default: return false;
    }
}

bool TabledStoryEvent::isTriggeredOnEnterHaven(WorldTile::HavenTypes haven) {
    const EventTrigger& t = row().trigger;
    return t.kind == EventTrigger::ENTER_HAVEN && haven == t.haven;
}

// Counters that onCompleted raised are already counted here.
void TabledStoryEvent::setupStoryDependencies(const std::vector<Name>&) {
    const StoryEventRow& r = row();
    // The gate holds back the activations only; the deactivations below go through even when it is
    // shut. Both lists are appended to, so entries already there stay, and a second call would add
    // the row's events again.
    if (gateOpen(r.gate)) eventsToActivate.insert(eventsToActivate.end(), r.activates.begin(), r.activates.end());
    eventsToDeactivate.insert(eventsToDeactivate.end(), r.deactivates.begin(), r.deactivates.end());
}

// A place that cannot be found yet (its region unknown, no such haven) leaves no marker; the
// map asks again next time.
void TabledStoryEvent::createQuestLocation() {
    const EventMarker& m = row().marker;
    ZelbarGridPosition tile;
    switch (m.kind) {
        case EventMarker::NONE: return;
        case EventMarker::HAVEN: {
            Region* region = regionAt(m.region);
            if (!region || !region->containsHaven(m.haven)) return;
            tile = region->getHavenPos(m.haven);
            break;
        }
        case EventMarker::VILLAGE:
            if (!getOwnPlace(tile)) return;
            break;
        // A fixed tile is taken without asking the region, so this marker can be set even while
        // the region is unknown.
        case EventMarker::FIXED: tile = m.tile; break;
        case EventMarker::SHRINE: {
            Region* region = regionAt(m.region);
            // A shrine position off the grid counts as not placed yet.
            if (!region || !Region::isPositionOnGrid(region->getShrinePosition())) return;
            tile = region->getShrinePosition();
            break;
        }
        case EventMarker::OWN:
            if (!getOwnMarker(tile)) return;
            break;
    }
    // Lookups that fail have returned before this point, so questLocation is left as it was rather
    // than set to a tile that was not found.
    questLocation = new GlobalPosition(tile, m.region);
}

void TabledStoryEvent::loadConversations() {
    for (const char* name : row().conversations) addConversation(StoryContent::makeConversation(name));
}

void TabledStoryEvent::loadCommon() {
    // Just one of loadCommon and loadBlue loads the row's conversations, as commonContent decides,
    // so running both adds them once. An override has to call its base version to keep them.
    if (row().commonContent) loadConversations();
}

void TabledStoryEvent::loadBlue() {
    if (!row().commonContent) loadConversations();
}
