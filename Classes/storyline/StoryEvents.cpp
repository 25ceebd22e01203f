// What each story event does beyond its row: what it queues when triggered and while in
// progress, and what its completion changes.
#include "storyline/StoryEvents.h"

#include "engine/base/Log.h"
#include "frame/audio/AudioStatic.h"
#include "frame/vocabulary/AuthoredPuzzle.h"
#include "game/PlayerInventory.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "hub/GameManager.h"
#include "puzzle/Puzzle.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/StoryPuzzles.h"
#include "story/GlobalPosition.h"
#include "storyline/Slideshow.h"
#include "storyline/StoryContent.h"
#include "world/Region.h"
#include "world/WorldMap.h"

namespace {

constexpr const char* FRAUST_AMBIENCE = "event:/FX_Ambiances/FX_AmbiancesFraust";

// One of the story's slideshows by name.
Slideshow* slideshowNamed(const char* name) {
    // A name without slides comes back as null; it is replaced by an empty list, so the pointer is
    // not dereferenced.
    const std::vector<std::string>* slides = StoryContent::slidesNamed(name);
    return StoryContent::makeSlideshow(slides ? *slides : std::vector<std::string>());
}

// This can be null, so the events test it before they read or set a flag; without a state manager
// they leave the story's flags and counters alone.
StateManager* state() { return StateManager::_instance; }

Player* player() {
    GameManager* hub = GameManager::_instance;
    return hub ? hub->getPlayer() : nullptr;
}

Region* currentRegion() {
    GameManager* hub = GameManager::_instance;
    return hub && hub->getWorldMap() ? hub->getWorldMap()->getCurrentRegionObject() : nullptr;
}

// Without a hub or a map the answer is NONE, which equals none of the story's regions, so
// comparisons with Fraust or a sanctuary region simply fail.
RegionType::Type currentRegionType() {
    GameManager* hub = GameManager::_instance;
    return hub && hub->getWorldMap() ? hub->getWorldMap()->getCurrentRegion() : RegionType::NONE;
}

}  // namespace

// --- shared by several classes ---

bool TabledStoryEvent::findFraustVillage(ZelbarGridPosition& village) const {
    // Fraust is looked up by its key, so the answer does not depend on where the player is. When
    // the region is absent or has no villages the result is false and village keeps its old value;
    // callers must test the result before they use it.
    Region* fraust = regionAt(StoryEventTable::FRAUST_KEY);
    if (!fraust || fraust->getVillagePositions().empty()) return false;
    village = fraust->getClosestVillagePosition(row().villageNear);
    return true;
}

// A class that serves several rows uses this to refuse a number it was not written for. The check
// text is what gets reported, and the false returned after it lets the caller skip its work where
// the assertion does not stop the program.
bool TabledStoryEvent::servesOneOf(std::initializer_list<Name> names, const char* check) const {
    for (Name name : names)
        if (getName() == name) return true;
    GF_ASSERT(false, check);
    return false;
}

// --- 0 ---

void IntroNarrative::loadCommon() { addSlideshow(slideshowNamed("intro")); }
void IntroNarrative::onTriggered() { queueSlideshow(0); }
// The intro has a single slideshow, so the index is not looked at: closing it completes the event.
void IntroNarrative::onExitSlideshow(int) { complete(false); }

// --- 1 ---

void TutorialStoryEvent::loadBlue() {
    loadConversations();
    // The slideshow is chosen once, at loading, from the player as it is then; without a player
    // the female version is taken. Either way the event adds one slideshow, so onSolvePuzzle can
    // queue index 0 without knowing which it is.
    const Player* hero = player();
    addSlideshow(slideshowNamed(hero && hero->getIsMale() ? "eidolon-male" : "eidolon-female"));
}

void TutorialStoryEvent::onTriggered() {
    // When a saved game is continued the opening talk is not queued again, and the ambience is not
    // started from here either.
    if (!GameSaves::isNewGame) return;
    queueConversation(0);
    AudioStatic::startEvent(FRAUST_AMBIENCE);
}

void TutorialStoryEvent::onSolvePuzzle() {
    const StateManager* flags = state();
    if (!flags) return;
    // The stack holds the tutorials still to come. At the size set by the constant the slide is
    // queued, at zero the closing talk, and at other sizes nothing, so solving a puzzle in between
    // passes without a screen.
    if (flags->tutorialStack.size() == TUTORIALS_LEFT_FOR_SLIDE) queueSlideshow(0);
    else if (flags->tutorialStack.empty()) queueConversation(1);
}

// A retreat plays the closing talk and does not abort.
void TutorialStoryEvent::onRetreatFromPuzzle() { queueConversation(1); }

// --- 2 ---

void TalkToBeasley::onTriggered() {
    // The talk is picked by an index kept in the state manager, not in the event, so the cycle
    // goes on from one visit to the next.
    if (StateManager* flags = state()) queueConversation(flags->beasleyConvoIndex);
}

void TalkToBeasley::onExitConversation(int) { complete(false); }

// An index read from a damaged save past the list (up to the largest int) starts the cycle
// again rather than never coming back to it.
void TalkToBeasley::onCompleted() {
    StateManager* flags = state();
    if (!flags) return;
    // This is a reference, so the assignment below changes the state manager's own index and not a
    // copy.
    int& index = flags->beasleyConvoIndex;
    // With 29 talks, 27 becomes 28 and 28 becomes 0. The test comes before the addition, so the
    // largest int is never increased. The size is cast to int before 1 is taken off: an empty list
    // gives -1 and the index becomes 0, where unsigned arithmetic would wrap to a huge number.
    index = index < 0 || index >= int(conversations.size()) - 1 ? 0 : index + 1;
}

// --- 3 ---

void TalkToVillagers::loadCommon() {
    // The names are numbered from 1 while the conversations are indexed from 0, so
    // FraustVillagerFluff1 is the first entry of its batch.
    const auto add = [this](const char* prefix, int count) {
        for (int i = 1; i <= count; ++i)
            addConversation(StoryContent::makeConversation(prefix + std::to_string(i)));
    };
    // Each start is read from the list's size just before its batch is added. From an empty list,
    // with one entry per name, the starts are 0, 15, 16 and 26 and the list ends at 36. The
    // batches must keep this order, because chooseConversation takes the start of the next batch
    // as the end of the one before.
    fraustFirstConversation = int(conversations.size());
    add("FraustVillagerFluff", 15);
    homeConversationIndex = int(conversations.size());
    add("FraustHomeFluff", 1);
    cascaidesFirstConversation = int(conversations.size());
    add("CascadesVillagerFluff", 10);
    everflectFirstConversation = int(conversations.size());
    add("EverflectVillagerFluff", 10);
}

// The result is the start of the region's batch plus the position of the player's village in the
// region's list, or -1 when there is no region, no player or no line for that village.
int TalkToVillagers::chooseConversation() {
    Region* region = currentRegion();
    const Player* hero = player();
    if (!region || !hero) return -1;
    const ZelbarGridPosition at = hero->getMapPosition();
    const RegionType::Type type = region->getType();
    // Each region's lines end where the next region's begin; other regions use the whole list.
    int base = 0, end = int(conversations.size());
    // The comma joins two assignments into one statement, so both depend on the test. Everflect
    // sets no end, since its batch is the last and runs to the end of the list. Fraust stops
    // before the home village's line, which is returned separately below and would fail the range
    // test.
    if (type == RegionType::Cascaides) base = cascaidesFirstConversation, end = everflectFirstConversation;
    else if (type == RegionType::Everflect) base = everflectFirstConversation;
    else if (type == RegionType::Fraust) base = fraustFirstConversation, end = homeConversationIndex;
    // The home village: the one nearest the region's centre, where a new game starts.
    if (type == RegionType::Fraust && at == region->getClosestVillagePosition(region->getStartCell()))
        return homeConversationIndex;
    // The order of this list decides which village has which line. A player who stands on none of
    // them keeps place 0 and gets the first line of the batch.
    const std::vector<ZelbarGridPosition> villages = region->getVillagePositions();
    int place = 0;
    for (size_t i = 0; i < villages.size(); ++i)
        if (villages[i] == at) place = int(i);
    const int index = base + place;
    // With the Cascaides batch at 16 to 25, village 3 gives 19, while village 10 would give 26,
    // the first Everflect line. The test refuses it, so a region with more villages than lines
    // stays silent instead of borrowing from another region.
    if (base < 0 || index >= end) {
        eng::log("No villager conversation for village %d of this region: none plays", place);
        return -1;
    }
    return index;
}

void TalkToVillagers::onTriggered() {
    const int index = chooseConversation();
    // The -1 must not reach the queue, where it stands for no conversation.
    if (index >= 0) queueConversation(index);
}

// --- 4, 6 ---

void FraustHavenStart::loadBlue() {
    if (servesOneOf({FRAUST_HAVEN_START_1, FRAUST_HAVEN_START_2}, "The story event name is not a Fraust Haven event."))
        loadConversations();
}

void FraustHavenStart::setupStoryDependencies(const std::vector<Name>& activeEvents) {
    if (servesOneOf({FRAUST_HAVEN_START_1, FRAUST_HAVEN_START_2}, "The story event name is not a Fraust Haven event."))
        TabledStoryEvent::setupStoryDependencies(activeEvents);
}

void FraustHavenStart::onTriggered() { queueConversation(0); }

void FraustHavenStart::onExitHaven() {
    // The row of the first visit has a second talk for the way out; the second visit's row has one
    // talk, so index 1 would not exist there.
    if (getName() == FRAUST_HAVEN_START_1) queueConversation(1);
}

// --- 5, 7 ---

bool FraustVillageAttack::getOwnPlace(ZelbarGridPosition& place) { return findFraustVillage(place); }

void FraustVillageAttack::onBecomeActive() {
    ZelbarGridPosition village;
    // The village is read only after getOwnPlace has filled it. When Fraust or its villages cannot
    // be found, no tile is changed.
    if (getOwnPlace(village)) setCurrentRegionTileSolved(village, false);
}

void FirstVillageAttack::onTriggered() {
    // The puzzle is only stored here, not launched: this event is triggered by the launch of a
    // village puzzle, so a launch is already under way. The event does not delete the puzzle.
    storyPuzzle = new FirstVillagePuzzle();
    queueConversation(0);
}

void FirstVillageAttack::onSolvePuzzle() { queueConversation(1); }

void FirstVillageAttack::onCompleted() {
    if (StateManager* flags = state()) flags->hasVisitedVillage = true;
}

const ZelbarGridPosition HomeVillageAttack::NEXT_VILLAGE_NEAR(25, 27);

void HomeVillageAttack::onTriggered() {
    storyPuzzle = new YourVillagePuzzle();
    queueConversation(0);
}

void HomeVillageAttack::onSolvePuzzle() { queueConversation(1); }

// A retreat still plays the closing talk; the event completes on the way back to the map.
void HomeVillageAttack::onRetreatFromPuzzle() { queueConversation(1); }

void HomeVillageAttack::onCompleted() {
    Region* region = currentRegion();
    // The next village is the one nearest a fixed place, looked up in the region the player is in.
    // Without a region or a village tile nothing is reopened.
    if (WorldTile* tile = region ? region->getClosestVillageTile(NEXT_VILLAGE_NEAR) : nullptr) tile->setSolved(false);
}

// --- 8 ---

void Crossroads::onTriggered() { queueConversation(0); }

// --- 9, 10 ---

void EastWestRoad::loadBlue() {
    if (servesOneOf({EAST_ROAD, WEST_ROAD}, "Not an east/west road event!")) loadConversations();
}

void EastWestRoad::onTriggered() { queueConversation(0); }

// --- 11-14 ---

WorldTile::HavenTypes FraustSecondHaven::getHavenType() const {
    // Four events share this class, so the haven follows from the event number. A number outside
    // the four is reported and gives NO_HAVEN.
    switch (getName()) {
        case TREVASK_1:
        case TREVASK_2: return WorldTile::TREVASK;
        case OSTREL_1:
        case OSTREL_2: return WorldTile::OSTREL;
        default:
            GF_ASSERT(false, "The story event name is not a Fraust Haven event.");
            return WorldTile::NO_HAVEN;
    }
}

void FraustSecondHaven::loadBlue() {
    if (servesOneOf({TREVASK_1, TREVASK_2, OSTREL_1, OSTREL_2}, "Not a Fraust Haven event!")) loadConversations();
}

// Trevask's second visit gives the way to Camp Tallisk instead of activating anything.
void FraustSecondHaven::setupStoryDependencies(const std::vector<Name>& activeEvents) {
    if (!servesOneOf({TREVASK_1, TREVASK_2, OSTREL_1, OSTREL_2}, "Not a Fraust Haven event!")) return;
    // Trevask 2 returns before the row's activations are applied; its row lists none, and an event
    // added there would not be activated unless this branch changes. The flag set instead is what
    // EverflectHaven waits for before it shows Camp Tallisk on the map.
    if (getName() == TREVASK_2) {
        if (StateManager* flags = state()) flags->hasDirectionsToCampZorrel = true;
        return;
    }
    TabledStoryEvent::setupStoryDependencies(activeEvents);
}

void FraustSecondHaven::onTriggered() {
    queueConversation(0);
    // The first visit to either town raises this request; the second visits do not.
    if (getName() == TREVASK_1 || getName() == OSTREL_1)
        if (StateManager* flags = state()) flags->rateTheGameRequested = true;
}

void FraustSecondHaven::onExitHaven() {
    // The rows of the second visits hold two talks, one for entering and one for leaving. The
    // first visits have just the one at index 0.
    if (getName() == TREVASK_2 || getName() == OSTREL_2) queueConversation(1);
}

// --- 15-20 ---

void SecondHavenVillageAttack::loadBlue() {
    if (servesOneOf({TREVASK_VILLAGE_ATTACK_1, TREVASK_VILLAGE_ATTACK_2, TREVASK_VILLAGE_ATTACK_3,
                     OSTREL_VILLAGE_ATTACK_1, OSTREL_VILLAGE_ATTACK_2, OSTREL_VILLAGE_ATTACK_3},
                    "Not a second village attack story event!"))
        loadConversations();
}

bool SecondHavenVillageAttack::getOwnPlace(ZelbarGridPosition& place) { return findFraustVillage(place); }

void SecondHavenVillageAttack::onBecomeActive() {
    ZelbarGridPosition village;
    if (getOwnPlace(village)) setCurrentRegionTileSolved(village, false);
}

// The village's own puzzle is launched; the talk follows how many attacks of either side are done.
void SecondHavenVillageAttack::onTriggered() {
    // The counter is raised when an attack completes, so at the trigger it still counts the
    // earlier ones: 0 gives DialogJ1, 1 gives DialogJ2 and 2 gives DialogJ3.
    if (StateManager* flags = state()) queueConversation(flags->eastWestVillagesSolved);
}

void SecondHavenVillageAttack::onCompleted() {
    // The Trevask and Ostrel attacks raise the same counter, which both picks the next talk and
    // opens the gate to the return visit.
    if (StateManager* flags = state()) StateManager::countOneMore(flags->eastWestVillagesSolved);
}

// --- 21 ---

void HannaAttack::onTriggered() {
    queueConversation(0);
    // This event fires when the player walks into an area, so no puzzle is being launched that a
    // stored one could go with. It therefore starts its puzzle itself, and the queued talk is
    // shown before the puzzle scene.
    launchStoryPuzzle(new HannaFightPuzzle());
}

void HannaAttack::onSolvePuzzle() { queueConversation(1); }

// --- 22, 24 ---

const ZelbarGridPosition CascaidesHaven::FRAUST_POINTER(-3, 10);

void CascaidesHaven::loadBlue() {
    // A wrong number loads nothing here and is not reported; the report comes from
    // setupStoryDependencies.
    if (getName() == CAZMIR_1 || getName() == CAZMIR_2) loadConversations();
}

void CascaidesHaven::setupStoryDependencies(const std::vector<Name>& activeEvents) {
    if (servesOneOf({CAZMIR_1, CAZMIR_2}, "Not a Cascaides Haven story event!!!"))
        TabledStoryEvent::setupStoryDependencies(activeEvents);
}

void CascaidesHaven::onTriggered() { queueConversation(0); }

void CascaidesHaven::createQuestLocation() {
    // The position 0, 0 is a start value that the update replaces at once when it finds the right
    // place. The marker must exist before that call, because updateQuestLocation returns early
    // without one.
    questLocation = new GlobalPosition(ZelbarGridPosition(0, 0), StoryEventTable::CASCAIDES_KEY);
    updateQuestLocation();
}

// In Fraust, away from its south-west corner, the marker points there; elsewhere at the outpost.
void CascaidesHaven::updateQuestLocation() {
    if (!questLocation) return;
    const Player* hero = player();
    if (currentRegionType() == RegionType::Fraust && hero) {
        const ZelbarGridPosition at = hero->getMapPosition();
        // The corner is an L made of two boxes, borders included: x 0 to 14 with y 0 to 7, and x 0
        // to 7 with y 8 to 17. So 10, 5 and 5, 12 are inside, while 10, 9 is outside and makes the
        // marker point to the way out of Fraust.
        const bool inCorner = (at.x >= 0 && at.x <= 14 && at.y >= 0 && at.y <= 7) ||
                              (at.x >= 0 && at.x <= 7 && at.y >= 8 && at.y <= 17);
        if (!inCorner) {
            questLocation->tilePosition = FRAUST_POINTER;
            questLocation->regionKey = StoryEventTable::FRAUST_KEY;
            return;
        }
    }
    Region* cascaides = regionAt(StoryEventTable::CASCAIDES_KEY);
    if (cascaides && cascaides->containsHaven(WorldTile::CAZMIR_OUTPOST))
        questLocation->tilePosition = cascaides->getHavenPos(WorldTile::CAZMIR_OUTPOST);
    // The key has to be set again each time, since an earlier update in Fraust may have left
    // Fraust's key in the marker.
    questLocation->regionKey = StoryEventTable::CASCAIDES_KEY;
}

// --- 23 ---

void SaveHana::onTriggered() {
    queueConversation(0);
    storyPuzzle = new SaveHanaPuzzle();
}

void SaveHana::onSolvePuzzle() { queueConversation(1); }

void SaveHana::onCompleted() {
    // The red element comes with completing the event, not with solving the puzzle, which only
    // queues the closing talk.
    if (StateManager* flags = state()) flags->unlockRedElement();
}

// --- 25, 34 ---

void SanctuaryEntrance::onTriggered() { queueConversation(0); }

// The shrine opens all the same when the check fails.
void SanctuaryEntrance::onCompleted() {
    // The assertion reports a wrong region but changes nothing below it: the shrine is taken from
    // the region the player is in, whichever that is.
    GF_ASSERT(currentRegionType() == sanctuaryRegion(), notActiveRegionCheck());
    Region* region = currentRegion();
    if (WorldTile* shrine = region ? region->getTileAt(region->getShrinePosition()) : nullptr) shrine->setSolved(false);
}

// --- 26, 35 ---

int RedSanctuaryInterior::firstFloor() const { return AuthoredPuzzle::SANCTUARY_A_FLOOR_1; }
// The number of a sanctuary's first floor is the one thing SanctuaryInterior needs from its
// subclass to turn a board's number into a floor from 0 to 3.
int YellowSanctuaryInterior::firstFloor() const { return AuthoredPuzzle::SANCTUARY_B_FLOOR_1; }

void SanctuaryInterior::loadBlue() {
    loadConversations();
    addSlideshow(slideshowNamed("sanctuary"));
}

// One talk per floor, by the solved floor's board.
void SanctuaryInterior::onSolvePuzzle() {
    // The solved board is read from the hub, so it must still be the current puzzle when this
    // runs; without one no talk is queued.
    GameManager* hub = GameManager::_instance;
    const Puzzle* puzzle = hub ? hub->getCurrentPuzzle() : nullptr;
    if (!puzzle) return;
    // The boards of the four floors must have consecutive numbers. The third floor is first plus
    // 2, which gives 2 and the third talk of the row; a board that is not one of the four falls
    // outside 0 to 3 and plays nothing.
    const int floor = int(puzzle->getAuthoredPuzzleType()) - firstFloor();
    if (floor >= 0 && floor < 4) queueConversation(floor);
}

// After the summit's talk, the closing slide.
void SanctuaryInterior::onExitConversation(int index) {
    // Index 3 is the talk of the top floor, the last of the row's four. The slideshow is queued
    // only when that talk closes, so the two play one after the other.
    if (index == 3) queueSlideshow(0);
}

void SanctuaryInterior::onCompleted() {
    if (StateManager* flags = state()) flags->hasClosedSanctuaryPortal = true;
}

// --- 27 ---

void BukkiStealsYourShit::onTriggered() {
    queueConversation(0);
    // What is taken here is given back when CatchBukki completes, so the two calls belong
    // together. A missing player or inventory leaves the talk in place and skips the theft.
    if (Player* hero = player())
        if (PlayerInventory* inventory = hero->getInventory()) inventory->stealInventory();
}

// --- 28, 33 ---

void EverflectHaven::loadBlue() {
    if (servesOneOf({CAMP_TALLISK_1, CAMP_TALLISK_2}, "Not an Everflect Haven event!!!")) loadConversations();
}

void EverflectHaven::onTriggered() { queueConversation(0); }

// Camp Tallisk shows on the map once Trevask has given the way there.
bool EverflectHaven::getOwnMarker(ZelbarGridPosition& tile) {
    // Only the first visit waits for the flag that Trevask 2 sets; a missing state manager counts
    // as not having it. The second visit does not depend on it.
    if (getName() == CAMP_TALLISK_1 && !(state() && state()->hasDirectionsToCampZorrel)) return false;
    Region* everflect = regionAt(StoryEventTable::EVERFLECT_KEY);
    // The haven's presence is checked before its position is asked for. On false the tile is left
    // as it was, so the caller must not use it.
    if (!everflect || !everflect->containsHaven(WorldTile::CAMP_TALLISK)) return false;
    tile = everflect->getHavenPos(WorldTile::CAMP_TALLISK);
    return true;
}

// --- 29 ---

// Bukki's village stays solved, so that the player can stand on it.
void CatchBukki::onBecomeActive() {
    Region* everflect = regionAt(StoryEventTable::EVERFLECT_KEY);
    if (!everflect || everflect->getVillagePositions().empty()) return;
    // The village is the one nearest the tile of the trigger, 22, 43, so the row's position serves
    // both the test and this mark. The value is true here, where the village attacks and ruins
    // pass false.
    setCurrentRegionTileSolved(everflect->getClosestVillagePosition(row().trigger.at), true);
}

void CatchBukki::onTriggered() { queueConversation(0); }

void CatchBukki::onCompleted() {
    if (Player* hero = player())
        if (PlayerInventory* inventory = hero->getInventory()) inventory->returnStolenItems();
    // The unlock stands outside the inventory test, so the yellow element is gained even when
    // there is no player or inventory to return items to.
    if (StateManager* flags = state()) flags->unlockYellowElement();
}

// --- 30-32 ---

void RuinStoryEvent::loadBlue() {
    // The index is the distance from RUIN_1: 0 for Ruin 1, 2 for Ruin 3. It selects the entry in
    // Everflect's list of quest ruins, so the three event numbers must follow one another.
    if (servesOneOf({RUIN_1, RUIN_2, RUIN_3}, "Not a ruin story event!")) ruinIndex = getName() - RUIN_1;
    loadConversations();
}

// Without the blue storyline the index stays -1; a list shorter than the index is reported once.
bool RuinStoryEvent::getOwnPlace(ZelbarGridPosition& place) {
    Region* everflect = regionAt(StoryEventTable::EVERFLECT_KEY);
    const std::vector<ZelbarGridPosition> ruins = everflect ? everflect->getQuestRuinPositions()
                                                            : std::vector<ZelbarGridPosition>();
    // Index 2 needs a list of at least three ruins. A missing region is treated as an empty list
    // and so ends in the same refusal, with place left unchanged.
    if (ruinIndex < 0 || ruinIndex >= int(ruins.size())) {
        if (!_missingRuinLogged) GF_ASSERT(false, "Failed to find a quest ruin with the given index");
        _missingRuinLogged = true;
        return false;
    }
    place = ruins[size_t(ruinIndex)];
    return true;
}

void RuinStoryEvent::onBecomeActive() {
    ZelbarGridPosition ruin;
    if (getOwnPlace(ruin)) setCurrentRegionTileSolved(ruin, false);
}

// The talks follow how many ruins are done, not which ruin this is.
void RuinStoryEvent::onTriggered() {
    const int done = state() ? state()->questRuinPuzzleCount : -1;
    // No ruins done gives talk 0, one gives 2 and two gives 4. A missing state manager yields -1,
    // and that or a count above 2 queues nothing, so the index stays within the six talks.
    if (done >= 0 && done <= 2) queueConversation(2 * done);
}

void RuinStoryEvent::onSolvePuzzle() {
    // The count is raised only in onCompleted, so it is still the one the trigger saw and this
    // picks the second talk of the same pair: with one ruin done, 3 after 2. Raising it earlier
    // would skip to the next pair.
    const int done = state() ? state()->questRuinPuzzleCount : -1;
    if (done >= 0 && done <= 2) queueConversation(2 * done + 1);
}

void RuinStoryEvent::onCompleted() {
    StateManager* flags = state();
    if (!flags) return;
    // The third completion brings the counter to 3, the value the row's gate tests for to open
    // Camp Tallisk 2.
    StateManager::countOneMore(flags->questRuinPuzzleCount);
    eng::log("Quest Ruin Count: %d", flags->questRuinPuzzleCount);
}
