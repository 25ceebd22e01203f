// The progress state: defaults, the tutorial track, shrines, seen puzzle kinds, havens, and the
// <state> block.
#include "game/state/StateManager.h"

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "frame/kit/Check.h"
#include "frame/values/Debug.h"
#include "frame/values/Element.h"
#include "frame/values/RegionKey.h"
#include "game/save/BlockFields.h"
#include "game/save/GameSaves.h"

// Holds one game's progress and moves it to and from the <state> block. createInstance builds the
// object, whose constructor either starts a tutorial track or loads the block, depending on
// GameSaves::isNewGame, so that flag and the save image must be set beforehand. Writing and
// reading share the table from saveFields. The tutorial stack is saved only as a length: a load
// first reads the fields, then rebuilds the track from the element and cuts it to that length.
GF_SINGLE_INSTANCE_DEFINE(StateManager);

namespace {

using Board = AuthoredPuzzle::Type;

// Each colour's tutorial boards, pushed in this order and taken from the end.
const std::vector<Board> BLUE_TUTORIALS = {AuthoredPuzzle::BLUE_TUTORIAL_6, AuthoredPuzzle::BLUE_TUTORIAL_5,
                                           AuthoredPuzzle::BLUE_TUTORIAL_4, AuthoredPuzzle::BLUE_TUTORIAL_3,
                                           AuthoredPuzzle::BLUE_TUTORIAL_2, AuthoredPuzzle::BLUE_TUTORIAL_1};
const std::vector<Board> RED_TUTORIALS = {AuthoredPuzzle::RED_TUTORIAL_4, AuthoredPuzzle::RED_TUTORIAL_3,
                                          AuthoredPuzzle::RED_TUTORIAL_2, AuthoredPuzzle::RED_TUTORIAL_1};
const std::vector<Board> YELLOW_TUTORIALS = {AuthoredPuzzle::YELLOW_TUTORIAL_4, AuthoredPuzzle::YELLOW_TUTORIAL_3,
                                             AuthoredPuzzle::YELLOW_TUTORIAL_2, AuthoredPuzzle::YELLOW_TUTORIAL_1};

// Havens the visited table starts with.
const WorldTileTypes::HavenTypes TRACKED_HAVENS[] = {WorldTileTypes::QUELMAR, WorldTileTypes::TREVASK, WorldTileTypes::OSTREL,
                                                WorldTileTypes::CAZMIR_OUTPOST, WorldTileTypes::CAMP_TALLISK};

// A position as "a_b"; a damaged text is logged and read as the key parser reads it.
template <ZelbarGridPosition StateManager::*Member>
BlockField<StateManager> positionField(const char* key) {
    // The member is a template argument, so these lambdas capture nothing and one definition
    // serves both saved positions.
    return {key,
            [](SaveBlockWriter& w, const char* k, const StateManager& s) { w.element(k, RegionKey::regionKeyText(s.*Member)); },
            [](const SaveElement& b, const char* k, StateManager& s) {
                const std::string text = b.readText(k);
                s.*Member = RegionKey::regionKeyStringToCoords(text);
                // Damage is found by writing the parsed position back and comparing it with the
                // text read. A difference is only logged; the parsed position stays in use.
                if (RegionKey::regionKeyText(s.*Member) != text)
                    eng::log("Save block %s: %s is not a region key (\"%s\"), read as %d_%d", b.path().c_str(), k,
                             text.c_str(), (s.*Member).x, (s.*Member).y);
            }};
}

}  // namespace

// In the block's order. nbTutorialsLeft follows inTutorial: it is only written, and only read,
// while in the tutorial.
const std::vector<BlockField<StateManager>>& StateManager::saveFields() {
    using S = StateManager;
    // Built once, on the first call. A new saved member needs an entry here, which covers both
    // directions. An entry that depends on another, as nbTutorialsLeft does on inTutorial, must
    // come after it.
    static const std::vector<BlockField<S>> fields = {
        flagField<S, &S::inTutorial>("inTutorial"),
        {"nbTutorialsLeft",
         [](SaveBlockWriter& w, const char* k, const S& s) {
             if (s.inTutorial) w.element(k, int(s.tutorialStack.size()));
         },
         [](const SaveElement& b, const char* k, S& s) {
             // Only the length is noted here, because rebuilding the stack takes the element,
             // which a field reader is not given; loadFromText does that afterwards.
             if (s.inTutorial) s.tutorialLengthToRestore = b.readIntInRange(k, 0, INT_MAX, 0);
         }},
        intField<S, &S::everflectShrineFloor>("everflectShrineFloor"),
        intField<S, &S::cascaidesShrineFloor>("cascaidesShrineFloor"),
        intField<S, &S::redYellowShrineFloor>("redYellowShrineFloor"),
        flagField<S, &S::hasVisitedVillage>("hasVisitedVillage"),
        positionField<&S::lastHavenRegion>("lastHavenRegion"),
        positionField<&S::lastHavenPosition>("lastHavenPosition"),
        {"lastHaven", [](SaveBlockWriter& w, const char* k, const S& s) { w.element(k, int(s.lastHaven)); },
         [](const SaveElement& b, const char* k, S& s) {
             s.lastHaven = WorldTileTypes::HavenTypes(b.readIntInRange(k, WorldTileTypes::NO_HAVEN, WorldTileTypes::LAST_HAVEN, 0));
         }},
        intField<S, &S::solvedPuzzleCount>("solvedPuzzleCount"),
        intField<S, &S::questRuinPuzzleCount>("questRuinPuzzleCount"),
        intField<S, &S::beasleyConvoIndex>("beasleyConvoIndex"),
        intField<S, &S::eastWestVillagesSolved>("eastWestVillagesSolved"),
        flagField<S, &S::hasRetreatedPuzzle>("hasRetreatedPuzzle"),
        flagField<S, &S::hasRestartedPuzzle>("hasRestartedPuzzle"),
        flagField<S, &S::showYellowMiniTutorial>("showYellowMiniTutorial"),
        flagField<S, &S::showRedMiniTutorial>("showRedMiniTutorial"),
        flagField<S, &S::showCantSolveMiniTutorial>("showCantSolveMiniTutorial"),
        flagField<S, &S::hasSeenTowerEntrance>("hasSeenTowerEntrance"),
        flagField<S, &S::hasSeenVortex>("hasSeenVortex"),
        flagField<S, &S::hasSeenScavenge>("hasSeenScavenge"),
        flagField<S, &S::hasSeenTreasureVault>("hasSeenTreasureVault"),
        flagField<S, &S::hasSeenRuinEscape>("hasSeenRuinEscape"),
        flagField<S, &S::hasSeenGatedRuinEscape>("hasSeenGatedRuinEscape"),
        flagField<S, &S::hasSeenStormyPathfinding>("hasSeenStormyPathfinding"),
        flagField<S, &S::hasSeenVillage>("hasSeenVillage"),
        flagField<S, &S::hasClosedSanctuaryPortal>("hasClosedSanctuaryPortal"),
        flagField<S, &S::hasShownStoryFinishedPopup>("hasShownStoryFinishedPopup"),
        flagField<S, &S::hasShownScavengePopup>("hasShownScavengePopup"),
        flagField<S, &S::hasShownSpirePopup>("hasShownSpirePopup"),
        flagField<S, &S::hasDirectionsToCampZorrel>("hasDirectionsToCampZorrel"),
        flagField<S, &S::hasUsedAnotherColorPiece>("hasUsedAnotherColorPiece"),
    };
    return fields;
}

// The old instance goes first. _instance is assigned only once the constructor has returned, so
// code that runs during construction or loading must use the object itself and not reach for
// _instance.
void StateManager::createInstance(Element* element) {
    resetInstance();
    _instance = new StateManager(element);
}

StateManager::StateManager(Element* element) {
    ++Debug::NB_GAME_OBJECTS;
    // Gives these havens an entry from the start; visitHaven adds one for any other haven when it
    // is visited.
    for (WorldTileTypes::HavenTypes haven : TRACKED_HAVENS) visitedHavens[haven] = false;
    if (GameSaves::isNewGame) {
        initTutorials(element);
    } else {
        loadSaveData(element);
    }
}

StateManager::~StateManager() {
    --Debug::NB_GAME_OBJECTS;
    // Only the current instance clears the pointer, so destroying a separately built StateManager
    // leaves the running game's one in place.
    if (_instance == this) _instance = nullptr;
}

void StateManager::unlockRedElement() {
    // Stands before the changes, so that the mini tutorial and the popup are not asked for when
    // there is no player to receive the power.
    GF_CHECK_RETURN(playerUnlockedPowers, "No player to unlock the red power for");
    playerUnlockedPowers->addElement(true, false, false);
    showRedMiniTutorial = true;
    // This request is not in saveFields and does not outlive a load, while showRedMiniTutorial is
    // saved. The yellow unlock works the same way.
    redUnlockedPopupRequested = true;
}

void StateManager::unlockYellowElement() {
    GF_CHECK_RETURN(playerUnlockedPowers, "No player to unlock the yellow power for");
    playerUnlockedPowers->addElement(false, true, false);
    showYellowMiniTutorial = true;
    yellowUnlockedPopupRequested = true;
}

AuthoredPuzzle::Type StateManager::getNextTutorialType() {
    if (tutorialStack.empty()) {
        eng::log("NO TUTORIAL REMAINING!!!");
        return AuthoredPuzzle::RANDOM;
    }
    const AuthoredPuzzle::Type next = tutorialStack.back();
    // The saved nbTutorialsLeft is the stack's size, so a board counts as used from the moment it
    // is handed out, not when it is solved.
    tutorialStack.pop_back();
    return next;
}

void StateManager::initTutorials(Element* element) {
    eng::log("InitTutorial");
    inTutorial = true;
    tutorialStack.clear();
    // A null element, or one that is not a single pure colour, leaves the stack empty although
    // inTutorial is true; getNextTutorialType then answers RANDOM.
    if (element && element->isPureBlue()) tutorialStack = BLUE_TUTORIALS;
    else if (element && element->isPureRed()) tutorialStack = RED_TUTORIALS;
    else if (element && element->isPureYellow()) tutorialStack = YELLOW_TUTORIALS;
    // Resizing drops boards from the end, which are the ones played first. With 2 left on the blue
    // track, BLUE_TUTORIAL_6 and BLUE_TUTORIAL_5 remain and 5 comes next. KEEP_WHOLE_TUTORIAL,
    // being negative, and a length not below the track's size both leave the whole track.
    if (tutorialLengthToRestore >= 0 && size_t(tutorialLengthToRestore) < tutorialStack.size())
        tutorialStack.resize(size_t(tutorialLengthToRestore));
    eng::log("Tutorial left %d", int(tutorialStack.size()));
}

void StateManager::incrementShrineFloor(WorldTileTypes::TileType type) {
    if (type == WorldTileTypes::SHRINE_BLUE_RED) countOneMore(cascaidesShrineFloor);
    else if (type == WorldTileTypes::SHRINE_BLUE_YELLOW) countOneMore(everflectShrineFloor);
    else if (type == WorldTileTypes::SHRINE_RED_YELLOW) countOneMore(redYellowShrineFloor);
}

void StateManager::countOneMore(int& count) {
    // Adding to INT_MAX would overflow a signed int, which is undefined behaviour in C++.
    if (count < INT_MAX) ++count;
}

int StateManager::getShrineFloor(WorldTileTypes::TileType type) const {
    if (type == WorldTileTypes::SHRINE_BLUE_RED) return cascaidesShrineFloor;
    if (type == WorldTileTypes::SHRINE_BLUE_YELLOW) return everflectShrineFloor;
    if (type == WorldTileTypes::SHRINE_RED_YELLOW) return redYellowShrineFloor;
    return -1;
}

// Gives a pointer to the member instead of its value, so the query and the setter share one
// mapping. A kind that gets its own flag needs a case here and an entry in saveFields; without the
// latter it would be forgotten on a load.
bool StateManager::*StateManager::seenFlag(PuzzleType::Type type) {
    switch (type) {
        case PuzzleType::TOWER_VORTEX: return &StateManager::hasSeenVortex;
        case PuzzleType::VILLAGE_ATTACK: return &StateManager::hasSeenVillage;
        case PuzzleType::TREASURE_VAULT: return &StateManager::hasSeenTreasureVault;
        case PuzzleType::SCAVENGE: return &StateManager::hasSeenScavenge;
        case PuzzleType::TOWER_ENTRANCE: return &StateManager::hasSeenTowerEntrance;
        case PuzzleType::RUIN_ESCAPE: return &StateManager::hasSeenRuinEscape;
        case PuzzleType::GATED_RUIN_ESCAPE: return &StateManager::hasSeenGatedRuinEscape;
        case PuzzleType::STORMY_PATHFINDING: return &StateManager::hasSeenStormyPathfinding;
        default: return nullptr;
    }
}

bool StateManager::hasSeenPuzzleType(PuzzleType::Type type) const {
    bool StateManager::*flag = seenFlag(type);
    return flag ? this->*flag : true;
}

void StateManager::setPuzzleTypeAsSeen(PuzzleType::Type type) {
    if (bool StateManager::*flag = seenFlag(type)) this->*flag = true;
}

// Both positions have the same type, so swapped arguments would compile: the cell comes first, the
// region second. The last haven and its two positions are saved, but the visitedHavens entry is
// not.
void StateManager::visitHaven(WorldTileTypes::HavenTypes type, ZelbarGridPosition havenCell, ZelbarGridPosition regionKey) {
    visitedHavens[type] = true;
    lastHaven = type;
    lastHavenPosition = havenCell;
    lastHavenRegion = regionKey;
}

std::string StateManager::saveText() const { return writeBlock(SAVE_KEY, saveFields(), *this); }

// Replaces only the copy held by GameSaves; later changes to the fields do not reach it until this
// is called again.
void StateManager::updateSaveData() { GameSaves::updateStateSaveData(saveText()); }

void StateManager::loadSaveData(Element* element) { loadFromText(GameSaves::getStateSaveData(), element); }

void StateManager::loadFromText(const std::string& text, Element* element) {
    SaveBlockReader reader(text, SAVE_KEY);
    readBlock(reader.block(), saveFields(), *this);
    // Must follow readBlock, which sets both inTutorial and the length that initTutorials cuts to.
    // Outside the tutorial the stack is not touched, so in a newly built object it stays empty.
    if (inTutorial) initTutorials(element);
}
