// The progress state: the tutorial track, shrines, seen puzzle kinds, havens, unlocks, and its
// <state> block (golden text, round trip, damaged blocks).
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "frame/values/Element.h"
#include "game/state/StateManager.h"
#include "world/WorldTile.h"
#include "tests/game/BlockTestSupport.h"

namespace {

// Checks StateManager through the text block it saves. The fixture's two helpers set GameSaves up
// as a new or a loaded game and then build the one instance, which each test works on through its
// fields and methods. Writing goes through saveText, or through updateSaveData into GameSaves, and
// the result is compared as a whole block or tag by tag. The read cases at the end load damaged
// blocks and judge each value by what the state would write back, so reading and writing are
// covered together.
class StateManagerTest : public gftest::SaveBlockTest {
protected:
    // The new-game flag is set before createInstance, as the instance is built under it. The
    // element is passed as the address of a by-value parameter, so that pointer is good only until
    // this helper returns.
    StateManager* newGame(Element element) {
        GameSaves::isNewGame = true;
        StateManager::createInstance(&element);
        return StateManager::_instance;
    }
    // The block has to be in GameSaves before createInstance runs, since the instance is built
    // from it. The block holds how many tutorials are left but not their colour, so the element
    // picks the track: the default blue has six boards, which several read cases rely on.
    StateManager* loadGame(const std::string& block, Element element = Element::blue()) {
        GameSaves::isNewGame = false;
        GameSaves::updateStateSaveData(block);
        StateManager::createInstance(&element);
        return StateManager::_instance;
    }
};

// Compared as one string, so the order of the tags and the flags still at 0 count as much as the
// values set. The 4 tutorials left are blue's six less the two the test takes. The flag
// showCantSolveMiniTutorial is 1 though the test never sets it: a new game starts with it on.
const char* const GOLDEN_STATE =
    "<state><inTutorial>1</inTutorial><nbTutorialsLeft>4</nbTutorialsLeft><everflectShrineFloor>2</everflectShrineFloor>"
    "<cascaidesShrineFloor>1</cascaidesShrineFloor><redYellowShrineFloor>3</redYellowShrineFloor><hasVisitedVillage>1</hasVisitedVillage>"
    "<lastHavenRegion>0_2</lastHavenRegion><lastHavenPosition>-3_14</lastHavenPosition><lastHaven>1</lastHaven>"
    "<solvedPuzzleCount>12</solvedPuzzleCount><questRuinPuzzleCount>3</questRuinPuzzleCount>"
    "<beasleyConvoIndex>2</beasleyConvoIndex><eastWestVillagesSolved>1</eastWestVillagesSolved>"
    "<hasRetreatedPuzzle>1</hasRetreatedPuzzle><hasRestartedPuzzle>0</hasRestartedPuzzle>"
    "<showYellowMiniTutorial>0</showYellowMiniTutorial><showRedMiniTutorial>1</showRedMiniTutorial>"
    "<showCantSolveMiniTutorial>1</showCantSolveMiniTutorial><hasSeenTowerEntrance>1</hasSeenTowerEntrance>"
    "<hasSeenVortex>0</hasSeenVortex><hasSeenScavenge>1</hasSeenScavenge><hasSeenTreasureVault>0</hasSeenTreasureVault>"
    "<hasSeenRuinEscape>1</hasSeenRuinEscape><hasSeenGatedRuinEscape>0</hasSeenGatedRuinEscape>"
    "<hasSeenStormyPathfinding>0</hasSeenStormyPathfinding><hasSeenVillage>1</hasSeenVillage>"
    "<hasClosedSanctuaryPortal>0</hasClosedSanctuaryPortal><hasShownStoryFinishedPopup>0</hasShownStoryFinishedPopup>"
    "<hasShownScavengePopup>1</hasShownScavengePopup><hasShownSpirePopup>0</hasShownSpirePopup>"
    "<hasDirectionsToCampZorrel>1</hasDirectionsToCampZorrel><hasUsedAnotherColorPiece>0</hasUsedAnotherColorPiece>"
    "</state>";

TEST_F(StateManagerTest, AFixedStateWritesTheGoldenBlockAndReadsItBack) {
    StateManager* state = newGame(Element::blue());
    // Taking a board shortens the track, and the length that remains is what gets saved: 6 - 2 =
    // 4.
    EXPECT_EQ(state->getNextTutorialType(), AuthoredPuzzle::BLUE_TUTORIAL_1);
    EXPECT_EQ(state->getNextTutorialType(), AuthoredPuzzle::BLUE_TUTORIAL_2);
    state->everflectShrineFloor = 2;
    state->cascaidesShrineFloor = 1;
    state->redYellowShrineFloor = 3;
    state->hasVisitedVillage = true;
    // The position comes before the region in the arguments, while the block writes the region
    // first: (0, 2) becomes 0_2 and (-3, 14) becomes -3_14.
    state->visitHaven(WorldTile::QUELMAR, ZelbarGridPosition(-3, 14), ZelbarGridPosition(0, 2));
    state->solvedPuzzleCount = 12;
    state->questRuinPuzzleCount = 3;
    state->beasleyConvoIndex = 2;
    state->eastWestVillagesSolved = 1;
    state->hasRetreatedPuzzle = true;
    state->showRedMiniTutorial = true;
    // VILLAGE_ATTACK is the kind behind the hasSeenVillage tag. The other four seen tags must stay
    // 0, which shows that marking one kind leaves the rest alone.
    for (PuzzleType::Type seen : {PuzzleType::TOWER_ENTRANCE, PuzzleType::SCAVENGE, PuzzleType::RUIN_ESCAPE,
                                  PuzzleType::VILLAGE_ATTACK})
        state->setPuzzleTypeAsSeen(seen);
    state->hasShownScavengePopup = true;
    state->hasDirectionsToCampZorrel = true;
    // Puts the block into GameSaves, where the next line fetches it. Changes to the fields before
    // this call reach the comparison only through it.
    state->updateSaveData();
    EXPECT_EQ(GameSaves::getStateSaveData(), GOLDEN_STATE);

    StateManager* loaded = loadGame(GOLDEN_STATE);
    EXPECT_EQ(loaded->saveText(), GOLDEN_STATE);
    EXPECT_EQ(loaded->lastHavenPosition, ZelbarGridPosition(-3, 14));
    EXPECT_EQ(loaded->lastHaven, WorldTile::QUELMAR);
    // A saved length of 4 keeps the last four boards of the six, so play resumes at the third and
    // not at the first.
    EXPECT_EQ(loaded->getNextTutorialType(), AuthoredPuzzle::BLUE_TUTORIAL_3);
}

TEST_F(StateManagerTest, EachColourHasItsTutorialTrackTakenFromTheEnd) {
    struct Track {
        Element element;
        // In the order they are handed out; the test asks for exactly this many before it expects
        // the track to be used up.
        std::vector<AuthoredPuzzle::Type> boards;
    };
    // Green has no boards, yet a new green game still starts in the tutorial, and its very first
    // request gets the answer of an empty track.
    const Track tracks[] = {
        {Element::blue(), {AuthoredPuzzle::BLUE_TUTORIAL_1, AuthoredPuzzle::BLUE_TUTORIAL_2, AuthoredPuzzle::BLUE_TUTORIAL_3,
                           AuthoredPuzzle::BLUE_TUTORIAL_4, AuthoredPuzzle::BLUE_TUTORIAL_5, AuthoredPuzzle::BLUE_TUTORIAL_6}},
        {Element::red(), {AuthoredPuzzle::RED_TUTORIAL_1, AuthoredPuzzle::RED_TUTORIAL_2, AuthoredPuzzle::RED_TUTORIAL_3,
                          AuthoredPuzzle::RED_TUTORIAL_4}},
        {Element::yellow(), {AuthoredPuzzle::YELLOW_TUTORIAL_1, AuthoredPuzzle::YELLOW_TUTORIAL_2,
                             AuthoredPuzzle::YELLOW_TUTORIAL_3, AuthoredPuzzle::YELLOW_TUTORIAL_4}},
        {Element::green(), {}},
    };
    for (const Track& track : tracks) {
        SCOPED_TRACE(track.element.toString());
        StateManager* state = newGame(track.element);
        EXPECT_TRUE(state->inTutorial);
        for (AuthoredPuzzle::Type board : track.boards) EXPECT_EQ(state->getNextTutorialType(), board);
        // Capturing starts once the track is used up, so the logged line can only come from the
        // extra request below. That request must return RANDOM and not fail.
        eng::LogCapture log;
        EXPECT_EQ(state->getNextTutorialType(), AuthoredPuzzle::RANDOM);
        EXPECT_TRUE(log.contains("NO TUTORIAL REMAINING!!!"));
    }
}

// The length is tied to inTutorial, not to the boards left: none has been taken here, yet the tag
// is left out altogether instead of being written as 0. The inTutorial tag itself is still
// written, so a later load can tell that the tutorial is over.
TEST_F(StateManagerTest, AGameThatLeftTheTutorialSavesNoTutorialLength) {
    StateManager* state = newGame(Element::blue());
    state->inTutorial = false;
    EXPECT_EQ(gftest::writtenValue(state->saveText(), "state/nbTutorialsLeft"), "<absent>");
    EXPECT_EQ(gftest::writtenValue(state->saveText(), "state/inTutorial"), "0");
}

// The third shrine keeps its own floor: without it its ascent could never climb.
TEST_F(StateManagerTest, ShrineFloorsBelongToTheirThreeShrineTiles) {
    StateManager* state = newGame(Element::blue());
    // Blue-yellow climbs twice and the others once. A step counted on another tile's floor would
    // upset the totals of 1, 2 and 1.
    state->incrementShrineFloor(WorldTile::SHRINE_BLUE_RED);
    state->incrementShrineFloor(WorldTile::SHRINE_BLUE_YELLOW);
    state->incrementShrineFloor(WorldTile::SHRINE_BLUE_YELLOW);
    state->incrementShrineFloor(WorldTile::SHRINE_RED_YELLOW);
    EXPECT_EQ(state->cascaidesShrineFloor, 1);
    EXPECT_EQ(state->everflectShrineFloor, 2);
    EXPECT_EQ(state->getShrineFloor(WorldTile::SHRINE_BLUE_RED), 1);
    EXPECT_EQ(state->getShrineFloor(WorldTile::SHRINE_BLUE_YELLOW), 2);
    EXPECT_EQ(state->getShrineFloor(WorldTile::SHRINE_RED_YELLOW), 1);
    // A tile that is no shrine answers -1, which keeps it apart from a shrine nobody has climbed,
    // whose floor is 0.
    EXPECT_EQ(state->getShrineFloor(WorldTile::RUIN), -1);
}

// Kinds without a flag count as seen from the start, so code asking about them never takes them
// for new. A kind that gains a flag has to be added to the list here.
TEST_F(StateManagerTest, OnlyEightPuzzleKindsHaveASeenFlag) {
    const PuzzleType::Type flagged[] = {PuzzleType::TOWER_VORTEX, PuzzleType::VILLAGE_ATTACK, PuzzleType::TREASURE_VAULT,
                                        PuzzleType::SCAVENGE, PuzzleType::TOWER_ENTRANCE, PuzzleType::RUIN_ESCAPE,
                                        PuzzleType::GATED_RUIN_ESCAPE, PuzzleType::STORMY_PATHFINDING};
    StateManager* state = newGame(Element::blue());
    // All kinds share one state and their flags pile up during the loop. If two flagged kinds used
    // the same flag, the later one would already be seen at its first check and fail.
    for (int type = PuzzleType::PATHFINDING; type <= PuzzleType::NO_PUZZLE; ++type) {
        const auto kind = PuzzleType::Type(type);
        const bool hasFlag = std::find(std::begin(flagged), std::end(flagged), kind) != std::end(flagged);
        EXPECT_EQ(state->hasSeenPuzzleType(kind), !hasFlag) << type;
        // For a kind without a flag this must change nothing: it was seen before and stays so.
        state->setPuzzleTypeAsSeen(kind);
        EXPECT_TRUE(state->hasSeenPuzzleType(kind)) << type;
    }
}

TEST_F(StateManagerTest, TheLastHavenIsTheLastOneVisited) {
    StateManager* state = newGame(Element::blue());
    // A new game already has an entry for QUELMAR, set to false, but none for TUVO. Hence at() for
    // the first, which throws if the entry is missing, and count() for the second, which looks
    // without adding one.
    EXPECT_FALSE(state->visitedHavens.at(WorldTile::QUELMAR));
    EXPECT_EQ(state->visitedHavens.count(WorldTile::TUVO), 0u);
    state->visitHaven(WorldTile::QUELMAR, ZelbarGridPosition(5, 6), ZelbarGridPosition(0, 2));
    state->visitHaven(WorldTile::TREVASK, ZelbarGridPosition(7, 8), ZelbarGridPosition(0, 3));
    state->visitHaven(WorldTile::QUELMAR, ZelbarGridPosition(5, 6), ZelbarGridPosition(0, 2));
    // A second visit to an already recorded haven is the caller's to skip; recorded anyway, it wins.
    EXPECT_EQ(state->lastHaven, WorldTile::QUELMAR);
    // Visiting a haven that had no entry creates it, and the position follows the newest visit.
    state->visitHaven(WorldTile::TUVO, ZelbarGridPosition(1, 1), ZelbarGridPosition(1, 1));
    EXPECT_TRUE(state->visitedHavens.at(WorldTile::TUVO));
    EXPECT_EQ(state->lastHavenPosition, ZelbarGridPosition(1, 1));
}

TEST_F(StateManagerTest, UnlockingAColourAddsItToThePlayersPowersAndAsksForItsTutorialAndPopup) {
    StateManager* state = newGame(Element::blue());
    Element powers = Element::blue();
    // The state reaches the player's powers through this pointer, so it must be set before an
    // unlock, and the element must outlive the unlock calls.
    state->playerUnlockedPowers = &powers;
    state->unlockRedElement();
    EXPECT_TRUE(powers.hasRed() && powers.hasBlue());
    EXPECT_TRUE(state->showRedMiniTutorial && state->redUnlockedPopupRequested);
    // Red's unlock must not ask for yellow's mini tutorial; this has to be checked before yellow
    // is unlocked below.
    EXPECT_FALSE(state->showYellowMiniTutorial);
    state->unlockYellowElement();
    EXPECT_TRUE(powers.hasYellow());
    EXPECT_TRUE(state->showYellowMiniTutorial && state->yellowUnlockedPopupRequested);
}

// Damaged and odd blocks: what each reads as (the value the block would be written with again).
struct ReadCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string block;
    // The tag inside the state block whose written value is compared; the test puts the state/
    // prefix before it.
    const char* key;
    std::string read;
    const char* logged;  // a line the reader logs, "" for none checked
};

// A bad value costs only itself. Plain counts fall back to 0, and 99999999999 is refused as a
// number before any range check. A haven of 12 is kept while 13 becomes 0. A tutorial length of 99
// is cut to blue's 6 without a log line being expected. In a region key each half stands alone, so
// 2_x reads as 2_0, but a lone 7 gives 0_0. A truncated block keeps the tags closed before the
// cut.
const ReadCase READ_CASES[] = {
    {"MissingFlagIsClear", "<state></state>", "showCantSolveMiniTutorial", "0", "no showCantSolveMiniTutorial"},
    {"NotABlock", "garbage", "solvedPuzzleCount", "0", "Save block state: not found"},
    {"Empty", "", "solvedPuzzleCount", "0", "Save block state: not found"},
    {"NotANumber", "<state><solvedPuzzleCount>abc</solvedPuzzleCount></state>", "solvedPuzzleCount", "0", "solvedPuzzleCount is not a number"},
    {"Negative", "<state><solvedPuzzleCount>-5</solvedPuzzleCount></state>", "solvedPuzzleCount", "0", "solvedPuzzleCount out of range"},
    {"TooLarge", "<state><solvedPuzzleCount>99999999999</solvedPuzzleCount></state>", "solvedPuzzleCount", "0", "solvedPuzzleCount is not a number"},
    {"TrailingText", "<state><beasleyConvoIndex>3x</beasleyConvoIndex></state>", "beasleyConvoIndex", "0", "beasleyConvoIndex is not a number"},
    {"AnyOrder", "<state><hasSeenVortex>1</hasSeenVortex><solvedPuzzleCount>4</solvedPuzzleCount></state>",
     "solvedPuzzleCount", "4", ""},
    {"FlagAnyNonZero", "<state><hasSeenVortex>7</hasSeenVortex></state>", "hasSeenVortex", "1", ""},
    {"HavenInRange", "<state><lastHaven>12</lastHaven></state>", "lastHaven", "12", ""},
    {"HavenOutOfRange", "<state><lastHaven>13</lastHaven></state>", "lastHaven", "0", "lastHaven out of range"},
    {"HavenNegative", "<state><lastHaven>-1</lastHaven></state>", "lastHaven", "0", "lastHaven out of range"},
    {"TutorialLengthCuts", "<state><inTutorial>1</inTutorial><nbTutorialsLeft>2</nbTutorialsLeft></state>",
     "nbTutorialsLeft", "2", ""},
    {"TutorialLengthMissing", "<state><inTutorial>1</inTutorial></state>", "nbTutorialsLeft", "0", "no nbTutorialsLeft"},
    {"TutorialLengthDamaged", "<state><inTutorial>1</inTutorial><nbTutorialsLeft>x</nbTutorialsLeft></state>",
     "nbTutorialsLeft", "0", "nbTutorialsLeft is not a number"},
    {"TutorialLengthNegative", "<state><inTutorial>1</inTutorial><nbTutorialsLeft>-3</nbTutorialsLeft></state>",
     "nbTutorialsLeft", "0", "nbTutorialsLeft out of range"},
    {"TutorialLengthBeyondTheTrack", "<state><inTutorial>1</inTutorial><nbTutorialsLeft>99</nbTutorialsLeft></state>",
     "nbTutorialsLeft", "6", ""},
    {"TutorialLengthOutsideTheTutorial", "<state><inTutorial>0</inTutorial><nbTutorialsLeft>3</nbTutorialsLeft></state>",
     "nbTutorialsLeft", "<absent>", ""},
    {"PositionSingleNumber", "<state><lastHavenRegion>7</lastHavenRegion></state>", "lastHavenRegion", "0_0", "ERROR: Failed to load region coordinates"},
    {"PositionNotNumbers", "<state><lastHavenRegion>2_x</lastHavenRegion></state>", "lastHavenRegion", "2_0", "lastHavenRegion is not a region key"},
    {"PositionNegative", "<state><lastHavenPosition>-4_-9</lastHavenPosition></state>", "lastHavenPosition", "-4_-9",
     ""},
    {"Truncated", "<state><solvedPuzzleCount>5</solvedPuzzleCount><hasSeenVortex>1</hasSe", "solvedPuzzleCount", "5",
     ""},
    {"Escaped", "<state><solvedPuzzleCount>&#52;</solvedPuzzleCount></state>", "solvedPuzzleCount", "4", ""},
};

// The fixture already descends from a gtest Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class StateBlockReadTest : public StateManagerTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(StateBlockReadTest, ReadsAsExpected) {
    // Must exist before the load, because the reader logs its complaints while the instance is
    // being created.
    eng::LogCapture log;
    StateManager* state = loadGame(GetParam().block);
    EXPECT_EQ(gftest::writtenValue(state->saveText(), std::string("state/") + GetParam().key), GetParam().read);
    EXPECT_TRUE(log.contains(GetParam().logged)) << GetParam().logged;
}

INSTANTIATE_TEST_SUITE_P(Blocks, StateBlockReadTest, ::testing::ValuesIn(READ_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
