// The game hub on the map: building a game, taps on neighbouring and far tiles, step timing,
// walks and their cancelling, the end-of-movement triggers, borders, teleports and havens.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "game/Haven.h"
#include "game/PlayerInventory.h"
#include "game/items/ItemGenerator.h"
#include "game/player/BluePlayer.h"
#include "game/player/RedPlayer.h"
#include "game/player/YellowPlayer.h"
#include "hub/frontend/LoadingScreen.h"
#include "tests/game/GameManagerFixture.h"
#include "tests/game/TestItems.h"
#include "world/camera/Camera.h"

namespace {

using gftest::GameManagerTest;
using GM = GameManager;

// --- building a game ---

TEST_F(GameManagerTest, ANewGamePutsThePlayerOfItsColourOnItsStartCell) {
    GameManager& g = newGame(Element::blue());
    EXPECT_EQ(GameManager::_instance, &g);
    EXPECT_NE(dynamic_cast<BluePlayer*>(g.getPlayer()), nullptr);
    EXPECT_EQ(player().getMapPosition(), ZelbarGridPosition(35, 25));
    EXPECT_EQ(player().getNode()->getParent(), world().getCurrentRegionObject()->getRootNode());
    EXPECT_FLOAT_EQ(player().getNodeScale(), Player::MAP_NODE_SCALE);
    // A cell is (row, column), so the node's x comes from the second number and its y from the
    // first: 25 * 56 + 28 = 1428, which is the middle of a 56 wide column, and 35 * 34 = 1190.
    EXPECT_EQ(player().getNode()->getPosition(), eng::Vec2(25 * 56 + 28, 35 * 34));
    EXPECT_EQ(world().getCamera()->getFocalNode(), player().getFocalNode());
    // 17 is half of the 34 that one row takes up on the map.
    EXPECT_EQ(world().getCamera()->getOffset(), eng::Vec2(0, 17));
    ASSERT_NE(StateManager::_instance, nullptr);
    EXPECT_TRUE(tileAt({35, 25})->isRevealed());  // the fog lifts around the player
    EXPECT_EQ(g.getExitReason(), GM::NO_EXIT);
    EXPECT_EQ(g.getHaven()->getType(), WorldTile::NO_HAVEN);
    endGame();
    // The single instance is cleared with the game, so g is not read again after endGame().
    EXPECT_EQ(GameManager::_instance, nullptr);
}

// The progress state stays until the next game: once this one is gone, an unlock must not
// write into the player it had.
TEST_F(GameManagerTest, TheProgressStateLetsGoOfTheEndedGamesPlayer) {
    newGame(Element::blue());
    StateManager* state = StateManager::_instance;
    ASSERT_NE(state, nullptr);
    // The state holds the address of the player's own powers, not a copy. That is why the pointer
    // has to be cleared when the player goes.
    EXPECT_EQ(state->playerUnlockedPowers, &player().getUnlockedPowers());
    endGame();
    // The same state object is still in place after the game has ended, so the local pointer may
    // be used below.
    ASSERT_EQ(StateManager::_instance, state);
    EXPECT_EQ(state->playerUnlockedPowers, nullptr);
    state->unlockRedElement();  // logged, no player to add to
    EXPECT_FALSE(state->redUnlockedPopupRequested);
}

TEST_F(GameManagerTest, EachColourGetsItsPlayerAndStartRegion) {
    struct Case {
        Element element;
        ZelbarGridPosition region;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        bool (*isKind)(Player*);
    };
    const Case cases[] = {
        {Element::blue(), {0, 2}, [](Player* p) { return dynamic_cast<BluePlayer*>(p) != nullptr; }},
        {Element::red(), {1, 1}, [](Player* p) { return dynamic_cast<RedPlayer*>(p) != nullptr; }},
        {Element::yellow(), {1, 3}, [](Player* p) { return dynamic_cast<YellowPlayer*>(p) != nullptr; }},
    };
    // newGame() runs once per row and replaces the game, so player(), world() and g are asked for
    // anew in each turn.
    for (const Case& c : cases) {
        GameManager& g = newGame(c.element);
        EXPECT_TRUE(c.isKind(g.getPlayer()));
        EXPECT_EQ(world().getCurrentRegionIndex(), c.region);
        // The start cell is read from the region itself, so this holds wherever a region's map
        // puts it.
        EXPECT_EQ(player().getMapPosition(), world().getCurrentRegionObject()->getStartCell());
    }
}

TEST_F(GameManagerTest, PartyCompositionFollowsTheUnlockedPowers) {
    GameManager& g = newGame(Element::blue());
    EXPECT_EQ(g.getPartyComposition(), 0);
    // The game is told nothing about the new power. The composition still moves from 0 to 1 and
    // then to 2, so it follows the player's powers as they change during the game.
    player().getUnlockedPowers().addElement(false, true, false);
    EXPECT_EQ(g.getPartyComposition(), 1);
    player().getUnlockedPowers().addElement(true, false, false);
    EXPECT_EQ(g.getPartyComposition(), 2);
}

// --- taps and steps ---

TEST_F(GameManagerTest, AStepEastOrWestTakesLongerThanAStepNorthOrSouth) {
    newGame();
    openGround();
    // The first number of a cell is its row, so this is a step between rows, over 34 units.
    EXPECT_FLOAT_EQ(GM::stepDuration({5, 5}, {6, 5}, GM::WALK_STEP_SECONDS), 0.12f);
    // The speed is the same as between rows but the way is 56 instead of 34, hence 0.12 * 56 / 34
    // = 0.1976 seconds.
    EXPECT_NEAR(GM::stepDuration({5, 5}, {5, 6}, GM::WALK_STEP_SECONDS), 0.1976f, 1e-4f);

    const ZelbarGridPosition start = player().getMapPosition();
    ZelbarGridPosition side = walkableNeighbour(start, ZelbarEnums::RIGHT);
    // walkableNeighbour answers with a negative x when that side is blocked. Either side will do,
    // since both are one column away and take equally long.
    if (side.x < 0) side = walkableNeighbour(start, ZelbarEnums::LEFT);
    ASSERT_GE(side.x, 0);
    game->movePlayerToTile(tileAt(side));
    EXPECT_TRUE(game->isMoving());
    EXPECT_EQ(player().getMapPosition(), side);  // the cell is taken at once, the node travels
    // 0.18 seconds is short of the 0.1976 a sideways step takes. The 0.04 that follow bring the
    // sum to 0.22, past its end.
    gftest::stepSeconds(0.18f);
    EXPECT_TRUE(game->isMoving());
    gftest::stepSeconds(0.04f);
    EXPECT_FALSE(game->isMoving());
    EXPECT_EQ(notes->ends, 1);
    // Plain ground ends the movement without asking to leave the map.
    EXPECT_EQ(notes->exits, 0);
    EXPECT_TRUE(started(AudioManager::FX_PlyrF_MoveYes));

    ZelbarGridPosition vertical = walkableNeighbour(side, ZelbarEnums::UP);
    if (vertical.x < 0) vertical = walkableNeighbour(side, ZelbarEnums::DOWN);
    ASSERT_GE(vertical.x, 0);
    game->movePlayerToTile(tileAt(vertical));
    // A step between rows takes 0.12 seconds, so it is still running at 0.10 and over at 0.14.
    gftest::stepSeconds(0.10f);
    EXPECT_TRUE(game->isMoving());
    gftest::stepSeconds(0.04f);
    EXPECT_FALSE(game->isMoving());
    // Taking a new cell keeps the one just left as the previous position, which a save falls back
    // on when the player stands on an unwalkable tile.
    EXPECT_EQ(player().getPreviousMapPosition(), side);
}

TEST_F(GameManagerTest, ATapWhileAStepIsAnimatedChangesNothing) {
    newGame();
    openGround();
    const ZelbarGridPosition start = player().getMapPosition();
    ZelbarGridPosition next = walkableNeighbour(start, ZelbarEnums::UP);
    if (next.x < 0) next = walkableNeighbour(start, ZelbarEnums::DOWN);
    ASSERT_GE(next.x, 0);
    game->movePlayerToTile(tileAt(next));
    // The first tap has started its own sound. Clearing the journal leaves just what the second
    // tap adds.
    journal().clear();
    // The start cell is a neighbour the player has just left, so it is a fair target. What holds
    // the tap back is the step still being animated.
    game->movePlayerToTile(tileAt(start));
    EXPECT_EQ(player().getMapPosition(), next);
    EXPECT_EQ(journal().countPrefix("start "), 0u);
    // The tap is dropped and not queued: no path is waiting to be walked once the step ends.
    EXPECT_TRUE(game->getWalkPath().empty());
}

TEST_F(GameManagerTest, ATapOnAnUnwalkableNeighbourIsRefusedWithTheShake) {
    newGame();
    const ZelbarGridPosition start = player().getMapPosition();
    ZelbarGridPosition blocked(-1, -1);
    for (const ZelbarGridPosition& n : start.getAdjacentMapPositions()) {
        WorldTile* t = tileAt(n);
        // Puzzle tiles, havens and villages are passed over, because a tap on such a tile can lead
        // off the map instead of being refused, as the tower and haven tests below show.
        if (t && !t->isWalkable() && !WorldTile::isPuzzleTile(t->getType()) && t->getType() != WorldTile::HAVEN &&
            t->getType() != WorldTile::VILLAGE) {
            blocked = n;
        }
    }
    // When the map offers no plain blocked neighbour, one is made, so the test does not depend on
    // how the region was laid out.
    if (blocked.x < 0) {
        blocked = start.getAdjacentMapPosition(ZelbarEnums::UP);
        world().changeTile(blocked, WorldTile::UNPASSABLE);
    }
    game->movePlayerToTile(tileAt(blocked));
    EXPECT_FALSE(game->isMoving());
    EXPECT_EQ(player().getMapPosition(), start);
    EXPECT_TRUE(started(AudioManager::FX_PlyrF_MoveNo));
}

// Sets up a game with the player directly below a locked tower. standNextToTower() has to run
// first in a test: it starts the game, fills in the tower's cell and empties the journal, so
// sounds found later come from the tap.
class NextToATower : public GameManagerTest {
protected:
    // Puts the player on a walkable cell next to a closed, unsolved tower; false when none.
    bool standNextToTower() {
        newGame();
        // The outermost rows and columns are left out, so the cell below a tower found here still
        // lies inside the region.
        for (int r = 1; r < Region::SIZE - 1; ++r) {
            for (int c = 1; c < Region::SIZE - 1; ++c) {
                WorldTile* t = tileAt({r, c});
                // A solved or open tower is no use here, since the tests are about what a missing
                // or present key changes.
                if (!t || t->getType() != WorldTile::TOWER || t->isSolved() || t->isTowerOpen()) continue;
                const ZelbarGridPosition below = ZelbarGridPosition(r, c).getAdjacentMapPosition(ZelbarEnums::DOWN);
                // Whatever lay below the tower is replaced by empty ground, so the player has
                // somewhere to stand.
                world().changeTile(below, WorldTile::EMPTY);
                game->setPlayerMapPosition(below, false);
                tower = {r, c};
                journal().clear();
                return true;
            }
        }
        return false;
    }
    // Stays at (-1, -1) until standNextToTower() has found a tower.
    ZelbarGridPosition tower{-1, -1};
};

TEST_F(NextToATower, AClosedTowerWithoutAKeyIsRefused) {
    ASSERT_TRUE(standNextToTower());
    game->movePlayerToTile(tileAt(tower));
    EXPECT_FALSE(game->isMoving());
    // A refused tap must not leave an exit reason behind, or the end of a later step could take
    // the player off the map.
    EXPECT_EQ(game->getExitReason(), GM::NO_EXIT);
    EXPECT_TRUE(started(AudioManager::FX_PlyrF_MoveNo));
}

TEST_F(NextToATower, WithAKeyThePlayerStepsOntoTheTowerAndTheExitStartsWhenTheStepEnds) {
    ASSERT_TRUE(standNextToTower());
    // The test gives up its own reference right after the add. From then on the key lives by the
    // inventory's reference, and the pointer is not used again.
    Item* key = new gftest::TestItem(Item::Key, 0);
    player().getInventory()->addItemToInventory(key);
    key->release();
    game->movePlayerToTile(tileAt(tower));
    EXPECT_TRUE(game->isMoving());
    // The reason is settled at the tap, but the exit is merely pending. Observers hear of it when
    // the step is done, so the map is not left in the middle of the animation.
    EXPECT_EQ(game->getExitReason(), GM::PUZZLE_OR_SCAVENGE);
    EXPECT_TRUE(game->isExitPending());
    EXPECT_EQ(notes->exits, 0);
    gftest::stepSeconds(0.12f);
    EXPECT_EQ(notes->exits, 0);
    // The exit is still held back after 0.12 seconds and has been posted once by 0.17.
    gftest::stepSeconds(0.05f);
    EXPECT_EQ(notes->exits, 1);
    EXPECT_FALSE(game->isExitPending());
    EXPECT_EQ(player().getMapPosition(), tower);
    EXPECT_TRUE(story->triggersChecked.empty());  // not on an unsolved puzzle tile
}

TEST_F(GameManagerTest, ASteppedOnHavenBecomesTheCurrentHavenAndItsSoundsStart) {
    newGame();
    const ZelbarGridPosition haven(28, 28);  // Quelmar
    ASSERT_EQ(tileAt(haven)->getType(), WorldTile::HAVEN);
    const ZelbarGridPosition below = haven.getAdjacentMapPosition(ZelbarEnums::DOWN);
    world().changeTile(below, WorldTile::EMPTY);
    game->setPlayerMapPosition(below, false);
    journal().clear();
    game->movePlayerToTile(tileAt(haven));
    EXPECT_EQ(game->getExitReason(), GM::HAVEN);
    // The tile's type just says HAVEN. Which haven it is, here QUELMAR, is a separate value that
    // the world keeps along with the cell.
    EXPECT_EQ(world().getCurrentHavenType(), WorldTile::QUELMAR);
    EXPECT_EQ(world().getCurrentHavenPos(), haven);
    EXPECT_TRUE(started(AudioManager::FX_FadeStandardIntoHaven));
    EXPECT_TRUE(started(AudioManager::FX_EnterHaven));
    // The haven and its sounds are set at the tap, while the exit waits for the step to end.
    EXPECT_EQ(notes->exits, 0);
    finishMoving();
    EXPECT_EQ(notes->exits, 1);
    EXPECT_TRUE(story->triggersChecked.empty());  // no story check on a haven
}

// --- walks ---

class WalkTest : public GameManagerTest {
protected:
    // A reachable walkable cell at least `steps` away from the start.
    ZelbarGridPosition farCell(int steps) {
        newGame();
        openGround();
        // A tile's distance is counted in steps from the player's cell. The result has a negative
        // x when no tile is far enough, so the tests check it before tapping.
        return findCell([&](WorldTile* t) { return t->isWalkable() && t->reachable && t->distance >= steps; });
    }
};

TEST_F(WalkTest, AFarTapWalksThePathAndPostsTheEndOnce) {
    const ZelbarGridPosition destination = farCell(4);
    ASSERT_GE(destination.x, 0);
    // Read before the tap, while the player still stands on the start. With a distance of 4 the
    // tap takes the first cell at once and leaves 3 in the path.
    const int steps = tileAt(destination)->distance;
    game->movePlayerToTile(tileAt(destination));
    EXPECT_TRUE(game->isWalkingAlongPath());
    EXPECT_EQ(int(game->getWalkPath().size()), steps - 1);  // the first step is under way
    finishMoving();
    EXPECT_EQ(player().getMapPosition(), destination);
    // The end is posted for the walk as a whole, not for its single steps.
    EXPECT_EQ(notes->ends, 1);
    EXPECT_TRUE(game->getWalkPath().empty());
    // Nothing was in progress and the player stands on plain ground: the story was asked once.
    EXPECT_EQ(story->triggersChecked, (std::vector<StoryTrigger::Type>{StoryTrigger::AT_MAP_LOCATION}));
}

TEST_F(WalkTest, LiftingATouchFarFromTheDestinationEndsTheWalkAfterTheCurrentStep) {
    const ZelbarGridPosition destination = farCell(5);
    ASSERT_GE(destination.x, 0);
    game->movePlayerToTile(tileAt(destination));
    // Read after the tap: the player already holds the first cell of the path, although the node
    // is still on its way there.
    const ZelbarGridPosition firstStep = player().getMapPosition();
    // The position passed in is where the touch was lifted. At 3 cells from the destination the
    // walk is given up, while the 1.41 of the next test lets it go on.
    game->cancelPlayerMovement({destination.x + 3, destination.y});  // distance 3
    EXPECT_TRUE(game->getWalkPath().empty());
    finishMoving();
    EXPECT_EQ(player().getMapPosition(), firstStep);
    // A walk cut short still posts its end, so whoever waits for the movement to finish is told.
    EXPECT_EQ(notes->ends, 1);
}

TEST_F(WalkTest, LiftingATouchNearTheDestinationLetsTheWalkGoOn) {
    const ZelbarGridPosition destination = farCell(5);
    ASSERT_GE(destination.x, 0);
    game->movePlayerToTile(tileAt(destination));
    // One cell off in both directions is the square root of 2, about 1.41, which still counts as
    // lifting on the destination.
    game->cancelPlayerMovement({destination.x + 1, destination.y + 1});  // distance 1.41
    EXPECT_FALSE(game->getWalkPath().empty());
    finishMoving();
    EXPECT_EQ(player().getMapPosition(), destination);
}

TEST_F(WalkTest, AStoryTriggerAtTheEndOfAWalkLeavesTheMap) {
    const ZelbarGridPosition destination = farCell(2);
    ASSERT_GE(destination.x, 0);
    // Makes the story in the fixture answer that a trigger matches when the walk's end asks it.
    story->triggerMatches = true;
    game->movePlayerToTile(tileAt(destination));
    finishMoving();
    EXPECT_EQ(game->getExitReason(), GM::STORY_TRIGGER);
    EXPECT_EQ(notes->exits, 1);
}

TEST_F(WalkTest, NoStoryCheckWhileAnEventIsInProgress) {
    const ZelbarGridPosition destination = farCell(2);
    ASSERT_GE(destination.x, 0);
    // The trigger is set to match here too, so the event in progress is what keeps the player on
    // the map. Without this line the test would pass even if the story were asked.
    story->triggerMatches = true;
    story->inProgressEvents = {StoryEvent::FRAUST_HAVEN_START_1};
    game->movePlayerToTile(tileAt(destination));
    finishMoving();
    EXPECT_TRUE(story->triggersChecked.empty());
    EXPECT_EQ(game->getExitReason(), GM::NO_EXIT);
    EXPECT_EQ(notes->exits, 0);
}

// --- leaving the map ---

TEST_F(GameManagerTest, CrossingABorderTargetsTheNeighbourAndSwitchingEntersIt) {
    GameManager& g = newGame();
    // The game starts in region (0, 2), and going up adds one to the first number, giving (1, 2).
    g.crossRegionBorder(ZelbarEnums::UP);
    EXPECT_EQ(g.getTargetRegionKey(), ZelbarGridPosition(1, 2));
    EXPECT_EQ(g.getExitReason(), GM::REGION_BORDER);
    EXPECT_EQ(g.getBorderDirection(), ZelbarEnums::UP);
    // No step is being animated, so the exit is posted at once instead of staying pending.
    EXPECT_EQ(notes->exits, 1);
    // Crossing names the target. The switch then makes it the current region and adds it to the
    // regions the player has unlocked.
    g.switchToNextRegion();
    EXPECT_EQ(world().getCurrentRegionIndex(), ZelbarGridPosition(1, 2));
    const auto& unlocked = player().getUnlockedRegions();
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), ZelbarGridPosition(1, 2)), unlocked.end());
    // Without a direction there is no neighbour to aim at, so the target stays (1, 2), by now also
    // the current region.
    g.crossRegionBorder(ZelbarEnums::NO_DIRECTION);
    EXPECT_EQ(g.getTargetRegionKey(), ZelbarGridPosition(1, 2));
}

TEST_F(GameManagerTest, ReturningToARememberedPlaceInThisRegionPlacesThePlayerAndForgetsIt) {
    GameManager& g = newGame();
    // The cell comes first and the region second. (0, 2) is the region the game is already in, so
    // the player can be placed without loading anything.
    player().rememberGlobalPosition({30, 20}, {0, 2});
    g.teleportToSavedGlobalPosition();
    EXPECT_EQ(player().getMapPosition(), ZelbarGridPosition(30, 20));
    // A remembered place serves for one return and is then dropped.
    EXPECT_FALSE(player().hasRememberedGlobalPosition());
    EXPECT_TRUE(started(AudioManager::FX_FastTravelToHaven));
}

TEST_F(GameManagerTest, ReturningToARememberedPlaceInAnotherRegionGoesThroughTheLoadingScreen) {
    GameManager& g = newGame();
    player().rememberGlobalPosition({30, 20}, {1, 3});
    eng::LogCapture log;
    g.teleportToSavedGlobalPosition();
    EXPECT_EQ(g.getExitReason(), GM::RETURN_TO_REMEMBERED_PLACE);
    EXPECT_EQ(g.getTargetRegionKey(), ZelbarGridPosition(1, 3));
    EXPECT_EQ(LoadingScreen::_mode, LoadingScreen::SWITCH_REGION);
    EXPECT_EQ(LoadingScreen::_manager, &g);
    // The switch itself waits for the loading screen's load.
    EXPECT_EQ(world().getCurrentRegionIndex(), ZelbarGridPosition(0, 2));
    // This static pointer would outlive the game and still point at it in later tests.
    LoadingScreen::_manager = nullptr;
}

TEST_F(GameManagerTest, TravelToTheLastHavenInThisRegionChecksTheHavenTriggerAndShowsTheHaven) {
    GameManager& g = newGame();
    StateManager* state = StateManager::_instance;
    state->lastHaven = WorldTile::TREVASK;
    state->lastHavenPosition = {16, 43};
    state->lastHavenRegion = {0, 2};
    // Taken before the travel, since this is the cell the player has to remember.
    const ZelbarGridPosition here = player().getMapPosition();
    // True asks for the present place to be remembered for a way back. The next test passes false,
    // and nothing is remembered.
    g.teleportToLastVisitedHaven(true);
    EXPECT_TRUE(player().hasRememberedGlobalPosition());
    EXPECT_EQ(player().getRememberedCell(), here);
    EXPECT_EQ(player().getRememberedRegion(), ZelbarGridPosition(0, 2));
    EXPECT_EQ(world().getCurrentHavenType(), WorldTile::TREVASK);
    EXPECT_EQ(world().getCurrentHavenPos(), ZelbarGridPosition(16, 43));
    EXPECT_EQ(g.getExitReason(), GM::HAVEN);
    // Arriving at a haven asks for its own trigger instead of the one for a place on the map.
    EXPECT_EQ(story->triggersChecked, (std::vector<StoryTrigger::Type>{StoryTrigger::ON_ENTER_HAVEN}));
    EXPECT_EQ(story->scenes, (std::vector<ZelbarEnums::SceneName>{ZelbarEnums::HAVEN}));
    // at() throws on an empty list, so a missing fade fails the test instead of reading past the
    // end.
    EXPECT_FLOAT_EQ(story->fades.at(0), 0.3f);
}

TEST_F(GameManagerTest, TravelToAHavenInAnotherRegionTargetsThatRegion) {
    GameManager& g = newGame();
    StateManager::_instance->lastHaven = WorldTile::TUVO;
    StateManager::_instance->lastHavenRegion = {1, 1};
    g.teleportToLastVisitedHaven(false);
    EXPECT_FALSE(player().hasRememberedGlobalPosition());
    EXPECT_EQ(g.getTargetRegionKey(), ZelbarGridPosition(1, 1));
    // The haven lies in region (1, 1), so no scene is shown yet. The travel has so far just set
    // the target.
    EXPECT_TRUE(story->scenes.empty());
}

TEST_F(GameManagerTest, AHavenVisitIsRecordedOncePerGame) {
    GameManager& g = newGame();
    // The recorded position is taken from the world's current haven, so it has to be set before
    // the visit.
    world().setCurrentHavenPos({28, 28});
    g.visitHaven(WorldTile::NO_HAVEN);
    // Visiting no haven leaves the record as it was.
    EXPECT_EQ(StateManager::_instance->lastHaven, WorldTile::NO_HAVEN);
    EXPECT_EQ(g.getHaven()->getType(), WorldTile::NO_HAVEN);
    g.visitHaven(WorldTile::QUELMAR);
    EXPECT_EQ(g.getHaven()->getType(), WorldTile::QUELMAR);
    EXPECT_EQ(StateManager::_instance->lastHaven, WorldTile::QUELMAR);
    EXPECT_EQ(StateManager::_instance->lastHavenPosition, ZelbarGridPosition(28, 28));
    EXPECT_EQ(StateManager::_instance->lastHavenRegion, ZelbarGridPosition(0, 2));
    // Puts in a mark that no visit would write. A second recording would replace it with (2, 2),
    // so finding (1, 1) afterwards shows that the repeated visit wrote nothing.
    StateManager::_instance->lastHavenPosition = {1, 1};
    world().setCurrentHavenPos({2, 2});
    g.visitHaven(WorldTile::QUELMAR);
    EXPECT_EQ(StateManager::_instance->lastHavenPosition, ZelbarGridPosition(1, 1));
}

TEST_F(GameManagerTest, AScavengeLeavesTheMapUnlessAStepIsUnderWay) {
    GameManager& g = newGame();
    openGround();
    ZelbarGridPosition next = walkableNeighbour(player().getMapPosition(), ZelbarEnums::UP);
    if (next.x < 0) next = walkableNeighbour(player().getMapPosition(), ZelbarEnums::DOWN);
    ASSERT_GE(next.x, 0);
    g.movePlayerToTile(tileAt(next));
    // The step is still being animated, so this call is ignored, not saved up: the exit count is 0
    // here and reaches just 1 after the later call.
    g.scavengeCurrentTile();
    EXPECT_EQ(notes->exits, 0);
    finishMoving();
    g.scavengeCurrentTile();
    EXPECT_EQ(g.getExitReason(), GM::PUZZLE_OR_SCAVENGE);
    EXPECT_EQ(notes->exits, 1);
}

}  // namespace
