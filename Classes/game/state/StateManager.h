// The flags and counters of one game's progress that belong to no other object: the tutorial
// track, first-time popups and mini tutorials, story counters, shrine floors, the last haven
// and the puzzle kinds already seen. One instance per running game (StateManager::_instance);
// other screens read and set its fields directly. It writes and reads the <state> block.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frame/kit/SingleInstance.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/AuthoredPuzzle.h"
#include "frame/vocabulary/PuzzleType.h"
#include "frame/vocabulary/WorldTileTypes.h"

class Element;
template <class Owner>
struct BlockField;

class StateManager {
public:
    GF_SINGLE_INSTANCE(StateManager);
    static constexpr const char* SAVE_KEY = "state";
    static constexpr int KEEP_WHOLE_TUTORIAL = -1;

    // Replaces any existing instance: a new game builds the element's tutorial track, a loaded
    // one reads the <state> block of the save image.
    static void createInstance(Element* element);
    explicit StateManager(Element* element);
    ~StateManager();
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    // Adds the power to the player's unlocked ones and asks for its mini tutorial and popup.
    void unlockRedElement();
    void unlockYellowElement();
    // The player's unlocked powers, which the unlocks add to (not owned; the game hub hands
    // them over once the player exists).
    Element* playerUnlockedPowers = nullptr;

    // Takes the next board from the end of the stack; RANDOM (and a log line) when none is left.
    AuthoredPuzzle::Type getNextTutorialType();
    void initTutorials(Element* element);

    // Shrines of tile types 10 (Cascaides) and 11 (Everflect); -1 for any other type.
    void incrementShrineFloor(WorldTileTypes::TileType type);
    // One more of a count the progress keeps (won puzzles, floors, villages, ruins). A count read
    // from a damaged save may already be the largest int: it stays there.
    static void countOneMore(int& count);
    int getShrineFloor(WorldTileTypes::TileType type) const;

    // Kinds without a flag of their own count as seen.
    bool hasSeenPuzzleType(PuzzleType::Type type) const;
    void setPuzzleTypeAsSeen(PuzzleType::Type type);

    void visitHaven(WorldTileTypes::HavenTypes type, ZelbarGridPosition havenCell, ZelbarGridPosition regionKey);

    // The <state> block, into the save image.
    void updateSaveData();
    void loadSaveData(Element* element);
    // The block's text, and reading one (the save image's copy is read by loadSaveData).
    std::string saveText() const;
    void loadFromText(const std::string& text, Element* element);

    // Saved (their save keys are their names).
    int solvedPuzzleCount = 0;
    int questRuinPuzzleCount = 0;
    int beasleyConvoIndex = 0;
    int eastWestVillagesSolved = 0;
    bool hasDirectionsToCampZorrel = false;
    bool showCantSolveMiniTutorial = true;
    bool showYellowMiniTutorial = false;
    bool showRedMiniTutorial = false;
    bool hasShownScavengePopup = false;
    bool hasClosedSanctuaryPortal = false;
    bool hasShownStoryFinishedPopup = false;
    bool hasShownSpirePopup = false;
    bool hasVisitedVillage = false;
    bool inTutorial = false;
    bool hasRestartedPuzzle = false;
    bool hasRetreatedPuzzle = false;
    bool hasUsedAnotherColorPiece = false;
    int everflectShrineFloor = 0;
    int cascaidesShrineFloor = 0;
    int redYellowShrineFloor = 0;  // the third shrine's, saved like the other two
    WorldTileTypes::HavenTypes lastHaven = WorldTileTypes::NO_HAVEN;
    ZelbarGridPosition lastHavenRegion{-1, -1};
    ZelbarGridPosition lastHavenPosition{-1, -1};
    bool hasSeenTowerEntrance = false;
    bool hasSeenVortex = false;
    bool hasSeenScavenge = false;
    bool hasSeenTreasureVault = false;
    bool hasSeenRuinEscape = false;
    bool hasSeenGatedRuinEscape = false;
    bool hasSeenStormyPathfinding = false;
    bool hasSeenVillage = false;

    // Not saved.
    int restartCount = 0;
    bool rateTheGameRequested = false;
    bool redUnlockedPopupRequested = false;
    bool yellowUnlockedPopupRequested = false;
    bool elementSwitchedThisPuzzle = false;
    // Saved as its length (nbTutorialsLeft), only while in the tutorial.
    std::vector<AuthoredPuzzle::Type> tutorialStack;
    int tutorialLengthToRestore = KEEP_WHOLE_TUTORIAL;
    // Havens recorded since the game was created or loaded.
    std::map<WorldTileTypes::HavenTypes, bool> visitedHavens;

private:
    static const std::vector<BlockField<StateManager>>& saveFields();
    // The seen flag of a puzzle kind, null for the kinds without one.
    static bool StateManager::*seenFlag(PuzzleType::Type type);
};
