// The map scene on a new game: entering and its first popup, hit tests on the player's tile,
// the hover tint, the path preview's icons, walking, borders, the sequences that leave for a
// puzzle and come back, and the order of the popups.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/layout/AnimationManager.h"
#include "engine/widgets/MenuItemSprite.h"
#include "frame/bridge/PlatformServices.h"
#include "frame/values/Notifications.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "puzzle/Puzzle.h"
#include "puzzle/kinds/VillagePuzzle.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "frame/values/PuzzleDifficulty.h"
#include "hub/popups/GenericPopup.h"
#include "hub/PuzzleSidebar.h"
#include "launch/AppDelegate.h"
#include "tests/world/MapScreenTestSupport.h"
#include "world/MapBuildSwitches.h"
#include "world/camera/Camera.h"

using gftest::MapScreenTest;
using gftest::stepFrames;
using gftest::stepSeconds;
#include "tests/game/SaveDirectory.h"

namespace {

// Only direct children are searched, and the first match wins. Null means that no such popup is
// up, which several tests use as their proof that one was refused.
GenericPopup* popupOn(eng::Node* layer) {
    for (eng::Node* child : layer->getChildren())
        if (auto* popup = dynamic_cast<GenericPopup*>(child)) return popup;
    return nullptr;
}

// The rate and exit questions are looked up among the running scene's own children, not on the map
// screen as in popupOn, so a test has to ask for each kind in its own place.
AreYouSurePopup* confirmationOnRunningScene() {
    for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* popup = dynamic_cast<AreYouSurePopup*>(child)) return popup;
    return nullptr;
}

// The notification tells the screen that the popup has closed, and the node is then taken off by
// hand so that popupOn answers null without any frames being stepped. The lookup comes after the
// post, so a popup that is already gone is not removed twice. With no popup up, only the
// notification goes out.
void closePopup(MapScreen* screen) {
    eng::NotificationCenter::getInstance()->postNotification(Notifications::CLOSED_GENERIC_POPUP);
    if (GenericPopup* popup = popupOn(screen)) popup->removeFromParent();
}

// A missing child counts as not shown, so a test can ask for any icon without first checking that
// it was built. Only the child's own flag is read; a hidden parent makes no difference here.
bool childShown(eng::Node* node, int tag) {
    eng::Node* child = node->getChildByTag(tag);
    return child && child->isVisible();
}

}  // namespace

TEST_F(MapScreenTest, ANewGamesFirstEntryFinishesAtOnceAndWelcomesThePlayer) {
    MapScreen* screen = showMap();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isInputEnabled());
    EXPECT_EQ(hub->exitReason, GameManager::NO_EXIT);
    GenericPopup* popup = popupOn(screen);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTitle(), "WORLD MAP");
    EXPECT_TRUE(MapScreen::_hasShownTutorial1);
    EXPECT_TRUE(screen->isPopupShown());
    // The map lies under everything, the sidebar and the iris are in place.
    EXPECT_EQ(world()->getMapNode()->getParent(), screen);
    EXPECT_NE(screen->getSidebar(), nullptr);
    ASSERT_NE(screen->getSpotlight(), nullptr);
    // The iris exists from the start but stays hidden on a plain entry.
    EXPECT_FALSE(screen->getSpotlight()->isVisible());
    // The popup closing gives the touches back.
    closePopup(screen);
    EXPECT_FALSE(screen->isPopupShown());
}

TEST_F(MapScreenTest, TheGameSavedBannerShowsOnlyWhenTheGameWasSaved) {
    // No slot in use: the entry's save is refused, and no banner says otherwise.
    eng::LogCapture log;
    MapScreen* screen = showMap();
    ASSERT_NE(screen, nullptr);
    // The result of the entry's save is announced only after this delay, so the log and the
    // timeline are read once it has passed.
    stepSeconds(MapScreen::ENTRY_SAVE_ANNOUNCE_SECONDS);
    EXPECT_TRUE(log.contains("GAME NOT SAVED"));
    ASSERT_NE(eng::getAnimationManager(screen), nullptr);
    EXPECT_NE(eng::getAnimationManager(screen)->getRunningTimelineName(), MapScreen::GAME_SAVED_TIMELINE);

    gftest::SaveDirectory saves;
    GameSaves::slotLoaded = 0;
    // Drops what the first entry logged, so that the checks below speak for the second entry
    // alone.
    log.clear();
    screen = showMap();
    ASSERT_NE(screen, nullptr);
    // The outcome is taken on a fixed frame, however fast the disk was.
    EXPECT_FALSE(log.contains("******* GAME SAVED *******"));
    // Read before any time is stepped: the banner must still be off here and on after the wait,
    // which pins it to the announcement and not to the entry.
    EXPECT_NE(eng::getAnimationManager(screen)->getRunningTimelineName(), MapScreen::GAME_SAVED_TIMELINE);
    stepSeconds(MapScreen::ENTRY_SAVE_ANNOUNCE_SECONDS);
    EXPECT_TRUE(log.contains("******* GAME SAVED *******"));
    EXPECT_EQ(eng::getAnimationManager(screen)->getRunningTimelineName(), MapScreen::GAME_SAVED_TIMELINE);
    EXPECT_TRUE(saves.has("slot_0_main.xml"));
}

TEST_F(MapScreenTest, AMapLeftBeforeItsEntrySaveIsAnnouncedStillFinishesTheSave) {
    gftest::SaveDirectory saves;
    GameSaves::slotLoaded = 0;
    eng::LogCapture log;
    ASSERT_NE(showMap(), nullptr);
    // The scene goes away before ENTRY_SAVE_ANNOUNCE_SECONDS has been stepped, so the screen has
    // to finish the save on its way out.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    stepFrames(2);
    // Exactly one line: a save finished on leaving must not be reported a second time by the
    // announcement that was still pending.
    EXPECT_EQ(log.count("******* GAME SAVED *******"), 1u);
    EXPECT_TRUE(saves.has("slot_0_main.xml"));
    // The file under the _new name must not be left lying beside the finished one.
    EXPECT_FALSE(saves.has("slot_0_main_new.xml"));
}

TEST_F(MapScreenTest, ATapOnThePlayersOwnTileIsAStepTowardTheSideTapped) {
    MapScreen* screen = showMap();
    ASSERT_NE(screen, nullptr);
    const ZelbarGridPosition cell = playerCell();
    struct Case {
        eng::Vec2 offset;
        ZelbarGridPosition step;  // (rows, columns)
    };
    // Near the middle the tap stays on the cell: 13 across and 2 down is no step, while 14 across
    // or 3 up is one. A vertical step wins over a sideways one: 20 across and 9 up goes north,
    // although the sideways offset is the larger.
    const Case cases[] = {
        {{10, 1}, {0, 0}},  {{13, -2}, {0, 0}}, {{14, 0}, {0, 1}},  {{-14, 0}, {0, -1}},
        {{0, 3}, {1, 0}},   {{0, -3}, {-1, 0}}, {{20, 9}, {1, 0}},  {{-27, 0}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        WorldTile* hit = screen->getTileHitFromTouchPoint(screenPointOfCell(cell, c.offset));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gridPosition, cell + c.step);
    }
    // Any other cell is simply the cell under the point.
    const ZelbarGridPosition east2{cell.x, cell.y + 2};
    // An offset of (27, 16) would be a step on the player's own tile, but here it still gives the
    // cell itself, so the step rule must not leak to other cells.
    EXPECT_EQ(screen->getTileHitFromTouchPoint(screenPointOfCell(east2, {27, 16}))->gridPosition, east2);
}

TEST_F(MapScreenTest, TheEnterTintFollowsTheMajorityColourAndVoidOrNoneReadsWhite) {
    struct Case {
        float red, yellow, blue, voidEl;
        eng::Color3B tint;
    };
    const Case cases[] = {
        {1, 0, 0, 0, {255, 0, 0}},
        {0, 1, 0, 0, {255, 255, 0}},
        {0, 0, 1, 0, {0, 225, 255}},
        {0, 0, 0, 1, {255, 255, 255}},  // void is past the table's colours
        {0, 0, 0, 0, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        // The first three arguments are red, yellow and blue and the last is void. The five
        // between stay zero so that none of them can take the majority.
        PuzzleDifficulty difficulty(c.red, c.yellow, c.blue, 0, 0, 0, 0, 0, c.voidEl);
        const eng::Color3B tint = MapScreen::enterTint(&difficulty);
        EXPECT_EQ(tint.r, c.tint.r);
        EXPECT_EQ(tint.g, c.tint.g);
        EXPECT_EQ(tint.b, c.tint.b);
    }
    PuzzleDifficulty voidOnly(0, 0, 0, 0, 0, 0, 0, 0, 1);
    // Makes sure that the void case above really has void as its majority; otherwise its white
    // could simply come from there being no majority at all.
    ASSERT_EQ(voidOnly.getMajorityColor(), PuzzleDifficulty::VOID_COLOR);
    // With no difficulty at all the tint is white as well, so callers may pass null.
    const eng::Color3B none = MapScreen::enterTint(nullptr);
    // A channel holds at most 255, so the sum can reach 765 only when all three are full.
    EXPECT_EQ(none.r + none.g + none.b, 3 * 255);
}

TEST_F(MapScreenTest, ArrowTurnsAreClockwiseFromEast) {
    // The first number is the row and the second the column, and rows grow to the north: {11, 10}
    // is one row up from here, and {10, 11} one column to the east.
    const ZelbarGridPosition from{10, 10};
    EXPECT_EQ(MapScreen::arrowDegrees(from, {11, 10}), -90);  // north
    EXPECT_EQ(MapScreen::arrowDegrees(from, {9, 10}), 90);    // south
    EXPECT_EQ(MapScreen::arrowDegrees(from, {10, 11}), 0);    // east
    EXPECT_EQ(MapScreen::arrowDegrees(from, {10, 9}), 180);   // west
}

// Adds what the preview tests share: a search for a target at a wanted distance, and the preview's
// icons as a list in the order of the path.
class MapPathTest : public MapScreenTest {
protected:
    // A walkable cell the map's flood from the player reached, whose path has this many cells.
    bool findCellAtPathLength(size_t length, ZelbarGridPosition* found) {
        const ZelbarGridPosition from = playerCell();
        // Rows and columns run from 0 to 49, and the first match is taken, so the same map gives
        // the same target each time. When nothing matches, the result is false and found is left
        // as it was.
        for (int row = 0; row < 50; ++row) {
            for (int col = 0; col < 50; ++col) {
                WorldTile* tile = world()->getTileAt({row, col});
                // Cells that are missing, unrevealed, unreached or unwalkable are dropped before
                // the path is asked for, since the preview tests need a target the player can walk
                // to.
                if (!tile || !tile->isRevealed() || !tile->reachable || !tile->isWalkable()) continue;
                // The path counts the target but not the player's cell, so a direct neighbour has
                // length 1. It runs backwards: index 0 is the target and the last entry is the
                // cell next to the player.
                if (world()->reverseShortestPath(from, {row, col}).size() == length) {
                    *found = {row, col};
                    return true;
                }
            }
        }
        return false;
    }
    // The children come in the order of reverseShortestPath, so icon 0 belongs to the target.
    // Without a preview there is no path node, and the list is empty.
    static std::vector<eng::Node*> icons(MapScreen* screen) {
        std::vector<eng::Node*> list;
        if (screen->getPathNode())
            for (eng::Node* icon : screen->getPathNode()->getChildren()) list.push_back(icon);
        return list;
    }
};

TEST_F(MapPathTest, AOneStepPreviewShowsOnlyTheArrowOutOfThePlayersCell) {
    MapScreen* screen = showMap();
    ZelbarGridPosition target;
    ASSERT_TRUE(findCellAtPathLength(1, &target));
    screen->displayPathToDesiredDestination(world()->getTileAt(target));
    const auto shown = icons(screen);
    ASSERT_EQ(shown.size(), 1u);
    // The only icon is that of the target, next to the player. The arrow out of the player's cell
    // takes the place of both the dot and the arrow into the target.
    EXPECT_FALSE(childShown(shown[0], MapScreen::PATH_DOT));
    EXPECT_FALSE(childShown(shown[0], MapScreen::PATH_ARROW_INTO_TARGET));
    ASSERT_TRUE(childShown(shown[0], MapScreen::PATH_ARROW_OUT_OF_PLAYER));
    // With a single step there is no cell in between, so the arrow's turn is taken from the
    // player's cell straight to the target.
    EXPECT_EQ(shown[0]->getChildByTag(MapScreen::PATH_ARROW_OUT_OF_PLAYER)->getRotation(),
              MapScreen::arrowDegrees(playerCell(), target));
}

TEST_F(MapPathTest, ALongerPreviewDotsTheWayArrowsIntoTheTargetAndLeavesTheTargetBare) {
    MapScreen* screen = showMap();
    ZelbarGridPosition target;
    ASSERT_TRUE(findCellAtPathLength(4, &target));
    screen->displayPathToDesiredDestination(world()->getTileAt(target));
    const std::vector<ZelbarGridPosition> path = world()->reverseShortestPath(playerCell(), target);
    const auto shown = icons(screen);
    ASSERT_EQ(shown.size(), 4u);
    // With four cells, icon 0 is the target and shows nothing, icon 1 carries the arrow into the
    // target, and icons 2 and 3 are dots. The arrow out of the player's cell is for one-step paths
    // and stays off throughout.
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(childShown(shown[i], MapScreen::PATH_DOT), i > 1);
        EXPECT_EQ(childShown(shown[i], MapScreen::PATH_ARROW_INTO_TARGET), i == 1);
        EXPECT_FALSE(childShown(shown[i], MapScreen::PATH_ARROW_OUT_OF_PLAYER));
    }
    // path[1] is the last cell before the target path[0], so the arrow points the way the final
    // step goes.
    EXPECT_EQ(shown[1]->getChildByTag(MapScreen::PATH_ARROW_INTO_TARGET)->getRotation(),
              MapScreen::arrowDegrees(path[1], path[0]));
    // A new preview replaces the old one.
    screen->displayPathToDesiredDestination(world()->getTileAt(path[2]));
    // path[3] is beside the player and path[2] is two steps away, so the new preview has two
    // icons. Had the old four been kept there would be six.
    EXPECT_EQ(icons(screen).size(), 2u);
    screen->removePathToDesiredDestination();
    // Removing the preview drops the node itself and does not just empty it; a null path node is
    // how the other checks recognise that no preview is up.
    EXPECT_EQ(screen->getPathNode(), nullptr);
}

TEST_F(MapPathTest, TouchingATileHoversItAndReleasingWalksThePlayerThere) {
    MapScreen* screen = showMap();
    // The welcome popup of a new game holds the touches, so it has to be closed before the map can
    // be touched.
    closePopup(screen);
    ZelbarGridPosition target;
    ASSERT_TRUE(findCellAtPathLength(3, &target));
    eng::Touch* touch = touchAt(screenPointOfCell(target));
    ASSERT_TRUE(screen->handleTouchBegan(touch, nullptr));
    EXPECT_EQ(screen->getTouchTarget(), MapScreen::TARGET_MAP);
    ASSERT_NE(screen->getHoveredTile(), nullptr);
    EXPECT_EQ(screen->getHoveredTile()->gridPosition, target);
    EXPECT_TRUE(childShown(screen->getGlow(), MapScreen::GLOW_WALK));
    ASSERT_NE(screen->getPathNode(), nullptr);
    // One icon for each cell of the three-cell path: the touch alone already shows the preview,
    // before anything is released.
    EXPECT_EQ(screen->getPathNode()->getChildrenCount(), 3u);
    screen->handleTouchEnded(touch, nullptr);
    EXPECT_EQ(screen->getTouchTarget(), MapScreen::TARGET_NONE);
    EXPECT_EQ(screen->getHoveredTile(), nullptr);
    EXPECT_EQ(screen->getPathNode(), nullptr);
    // Both conditions are needed: the player has to be on the target cell and the walk has to be
    // over, within the limit of 3.
    EXPECT_TRUE(runUntil([&] { return playerCell() == target && !hub->isMoving(); }, 3));
}

TEST_F(MapScreenTest, FullyZoomedOutTheGlowStaysHiddenButThePreviewShows) {
    MapScreen* screen = showMap();
    closePopup(screen);
    Camera* camera = world()->getCamera();
    // Setting both values puts the camera at its limit straight away; with only the target set,
    // the current zoom would still be the old one when the hover is drawn.
    camera->zoom = camera->targetZoom = Camera::MIN_ZOOM;
    const ZelbarGridPosition cell = playerCell();
    WorldTile* neighbour = nullptr;
    // There is no early exit, so the last suitable neighbour is kept. Any of them will do, as the
    // test needs only a revealed, walkable tile one step away.
    for (const ZelbarGridPosition& next : cell.getAdjacentMapPositions()) {
        WorldTile* tile = world()->getTileAt(next);
        if (tile && tile->isRevealed() && tile->isWalkable()) neighbour = tile;
    }
    ASSERT_NE(neighbour, nullptr);
    screen->updateTileHoverVisuals(neighbour);
    EXPECT_FALSE(screen->getGlow()->isVisible());
    EXPECT_NE(screen->getPathNode(), nullptr);
}

TEST_F(MapScreenTest, ReleasingTowardTheNorthFromTheTopRowOfARegionInRowZeroIsRefused) {
    MapScreen* screen = showMap();
    closePopup(screen);
    // The refusal belongs to regions in row 0, so the test is meaningless if the new game starts
    // anywhere else.
    ASSERT_EQ(world()->getCurrentRegionIndex().x, 0);
    const ZelbarGridPosition top{49, playerCell().y};
    hub->setPlayerMapPosition(top, true);
    // Starting from the cell's corner, 28 goes to the middle of its width, 34 up to its top edge
    // and 20 beyond it, which is past the region's last row, 49.
    const eng::Vec2 above = ZelbarUtilities::mapPositionToPoint(top) + eng::Vec2(28, 34 + 20);
    tap(screen, screenPointOfMapPoint(above));
    GenericPopup* popup = popupOn(screen);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTitle(), "REGION OFF-LIMITS");
    // The popup is the whole answer: no exit may be recorded, or the map would start to leave for
    // a region that does not exist.
    EXPECT_EQ(hub->exitReason, GameManager::NO_EXIT);
}

TEST_F(MapScreenTest, ReleasingSouthFromTheBottomRowCrossesTheBorderAndTheMapSlidesOut) {
    MapScreen* screen = showMap();
    closePopup(screen);
    const ZelbarGridPosition bottom{0, playerCell().y};
    hub->setPlayerMapPosition(bottom, true);
    // 20 below the corner of a cell in row 0 lies outside the region, half a cell's width across
    // so that the direction can only be south.
    const eng::Vec2 below = ZelbarUtilities::mapPositionToPoint(bottom) + eng::Vec2(28, -20);
    tap(screen, screenPointOfMapPoint(below));
    EXPECT_EQ(hub->exitReason, GameManager::REGION_BORDER);
    EXPECT_EQ(hub->getBorderDirection(), ZelbarEnums::DOWN);
    // The exit is recorded by the release, while the sliding out is seen here by the input being
    // switched off, which may take some frames.
    EXPECT_TRUE(runUntil([&] { return !screen->isInputEnabled(); }, 1));
}

TEST_F(MapScreenTest, AfterARegionChangeThePlayerAppearsAtTheOppositeBorderAfterASecondAndTheGameIsSaved) {
    showMap();
    const ZelbarGridPosition bottom{0, 20};
    hub->setPlayerMapPosition(bottom, true);
    hub->crossRegionBorder(ZelbarEnums::DOWN);
    ASSERT_EQ(hub->exitReason, GameManager::REGION_BORDER);
    // The crossing has to come first: it records the direction that the switch to the next region
    // relies on.
    hub->switchToNextRegion();
    MapScreen* screen = showMap();
    ASSERT_NE(screen, nullptr);
    // Leaving downward from row 0 brings the player in at the top row, 49, and the column stays
    // 20.
    EXPECT_EQ(playerCell(), (ZelbarGridPosition{49, 20}));
    EXPECT_FALSE(player()->getNode()->isVisible());
    EXPECT_FALSE(screen->isInputEnabled());
    // The entry has two stages. First the player is hidden and the input off; after this delay the
    // player is visible but the input is still off, and only the second wait gives it back.
    stepSeconds(MapScreen::REGION_ENTER_DELAY);
    EXPECT_TRUE(player()->getNode()->isVisible());
    EXPECT_FALSE(screen->isInputEnabled());
    // The extra 0.05 makes sure that the wait has run out even if the frames do not add up to it
    // exactly.
    stepSeconds(MapScreen::REGION_SLIDE_WAIT + 0.05f);
    EXPECT_TRUE(screen->isInputEnabled());
    EXPECT_EQ(hub->exitReason, GameManager::NO_EXIT);
}

// A tap on the starting puzzle beside the player: the hub steps onto it and posts the exit,
// the iris closes and the story director is asked for the puzzle scene.
class MapPuzzleTest : public MapScreenTest {
protected:
    WorldTile* interactiveNeighbour() {
        for (const ZelbarGridPosition& next : playerCell().getAdjacentMapPositions()) {
            WorldTile* tile = world()->getTileAt(next);
            if (tile && tile->isInteractive()) return tile;
        }
        return nullptr;
    }
    // Returns void because gtest's ASSERT macros need that. The start and the puzzle's cell are
    // noted before the tap, since the tap moves the player. The wait ends on the first scene
    // request, so story->scenes has to be empty on entry; the looping tests clear it after each
    // case for this reason.
    void enterPuzzleFromMap(MapScreen* screen) {
        WorldTile* puzzleTile = interactiveNeighbour();
        ASSERT_NE(puzzleTile, nullptr);
        start = playerCell();
        puzzleCell = puzzleTile->gridPosition;
        tap(screen, screenPointOfCell(puzzleCell));
        ASSERT_TRUE(runUntil([&] { return !story->scenes.empty(); }, 3));
    }
    // Where the player stood before the tap and the tile that was tapped: the two cells on which a
    // return from the puzzle can end.
    ZelbarGridPosition start, puzzleCell;
};

TEST_F(MapPuzzleTest, APuzzleTileLeadsThroughTheIrisIntoThePuzzleScene) {
    MapScreen* screen = showMap();
    closePopup(screen);
    EXPECT_FALSE(screen->getAccessIcons().empty());
    enterPuzzleFromMap(screen);
    EXPECT_FALSE(screen->isInputEnabled());
    EXPECT_EQ(story->scenes.back(), ZelbarEnums::PUZZLE);
    EXPECT_FLOAT_EQ(story->fades.back(), MapScreen::SCENE_FADE_SECONDS);
    ASSERT_FALSE(story->triggers.empty());
    EXPECT_EQ(story->triggers.back(), StoryTrigger::ON_LAUNCH_MAP_PUZZLE);
    EXPECT_NE(hub->getCurrentPuzzle(), nullptr);
    // By the time the puzzle scene is asked for, the player's cell is already the puzzle's, which
    // is why a return has to decide whether to move the player back.
    EXPECT_EQ(playerCell(), puzzleCell);
}

TEST_F(MapPuzzleTest, BackFromAPuzzleTheOutcomeDecidesWhereThePlayerStands) {
    struct Case {
        PuzzleOutcome::Result result;
        bool solveTile;
        bool backOnStart;
    };
    const Case cases[] = {
        {PuzzleOutcome::SOLVED, true, false},
        {PuzzleOutcome::DEFEATED, false, true},
        {PuzzleOutcome::RETREATED, false, true},  // the unsolved tile cannot be stood on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        MapScreen* screen = showMap();
        closePopup(screen);
        enterPuzzleFromMap(screen);
        ASSERT_EQ(hub->exitReason, GameManager::PUZZLE_OR_SCAVENGE);
        // Stands in for playing the puzzle: the result is written straight into the outcome that
        // the next map entry reads.
        hub->getCurrentPuzzle()->getOutcome().result = c.result;
        if (c.solveTile) world()->getTileAt(puzzleCell)->setSolved(true);
        // The exit reason is still PUZZLE_OR_SCAVENGE, so this entry is a return and not a fresh
        // start. It must clear the reason once it is done, as checked below.
        MapScreen* back = showMap();
        ASSERT_TRUE(runUntil([&] { return back->isInputEnabled(); }, 2));
        EXPECT_EQ(playerCell(), c.backOnStart ? start : puzzleCell);
        EXPECT_EQ(hub->exitReason, GameManager::NO_EXIT);
        // Walk back to where the next case starts.
        if (!c.backOnStart) {
            hub->setPlayerMapPosition(start, true);
            world()->getTileAt(puzzleCell)->setSolved(false);
        }
        story->scenes.clear();
        closePopup(back);
    }
}

// The puzzle scene moves the token onto its board; back on the map it must stand on its cell
// again before the camera centres on it, after a retreat and after a win alike.
TEST_F(MapPuzzleTest, BackFromAPuzzleTheTokenStandsOnItsCellBeforeTheCameraCentres) {
    for (PuzzleOutcome::Result result : {PuzzleOutcome::RETREATED, PuzzleOutcome::SOLVED}) {
        SCOPED_TRACE(int(result));
        MapScreen* screen = showMap();
        closePopup(screen);
        enterPuzzleFromMap(screen);
        // What the puzzle scene does: the token onto the board, on its start cell, shown.
        hub->generatePuzzle();
        // Board coordinates and map coordinates share the one token, so after this the node no
        // longer matches the player's map cell.
        player()->setNodePosition(ZelbarUtilities::puzzlePositionToPoint(hub->getCurrentPuzzle()->getPlayerStartSpot()));
        player()->getNode()->setVisible(true);
        // If the board spot happened to coincide with the map point, the position check after the
        // return would pass without anything having been put back.
        ASSERT_NE(player()->getNode()->getPosition(), GameManager::playerPointForCell(puzzleCell));
        hub->getCurrentPuzzle()->getOutcome().result = result;
        if (result == PuzzleOutcome::SOLVED) world()->getTileAt(puzzleCell)->setSolved(true);
        Camera* camera = world()->getCamera();

        MapScreen* back = showMap();
        // Checked straight after the entry: the token is on the puzzle's cell for both results. A
        // retreat moves it to the start cell only later, by the time the input is back.
        EXPECT_EQ(player()->getNode()->getPosition(), GameManager::playerPointForCell(puzzleCell));
        const eng::Vec2 centred = camera->getCentre();
        // Centring again must hardly move the camera. Had the entry centred while the token still
        // stood at its board position, this second call would shift the centre by more than the
        // 1.0 allowed.
        camera->centerOnFocalNode();
        EXPECT_LT(centred.distance(camera->getCentre()), 1.0f) << "the camera shows the token's cell";

        ASSERT_TRUE(runUntil([&] { return back->isInputEnabled(); }, 2));
        EXPECT_EQ(playerCell(), result == PuzzleOutcome::SOLVED ? puzzleCell : start);
        EXPECT_EQ(player()->getNode()->getPosition(), GameManager::playerPointForCell(playerCell()));
        if (result == PuzzleOutcome::SOLVED) {
            hub->setPlayerMapPosition(start, true);
            world()->getTileAt(puzzleCell)->setSolved(false);
        }
        story->scenes.clear();
        closePopup(back);
    }
}

TEST_F(MapScreenTest, ARateRequestIsTheOnlyPopupOfItsEntryAndTheRedPowerFollowsNext) {
    // Both requests are set before the entry, so its own popup check has to choose between them.
    StateManager::_instance->rateTheGameRequested = true;
    StateManager::_instance->redUnlockedPopupRequested = true;
    MapScreen* screen = showMap();
    AreYouSurePopup* rate = confirmationOnRunningScene();
    ASSERT_NE(rate, nullptr);
    EXPECT_NE(rate->getMessage().find("rate"), std::string::npos);
    EXPECT_EQ(popupOn(screen), nullptr);
    EXPECT_FALSE(StateManager::_instance->rateTheGameRequested);
    // The rate question uses up its own request only. The red one stays pending and the welcome
    // counts as not yet shown, so both are left for the next check.
    EXPECT_TRUE(StateManager::_instance->redUnlockedPopupRequested);
    EXPECT_FALSE(MapScreen::_hasShownTutorial1);
    rate->removeFromParent();
    screen->checkPopupDisplayConditions();
    // The welcome comes first; the red request is cleared even though its popup was refused.
    ASSERT_NE(popupOn(screen), nullptr);
    EXPECT_EQ(popupOn(screen)->getTitle(), "WORLD MAP");
    EXPECT_FALSE(StateManager::_instance->redUnlockedPopupRequested);
}

TEST_F(MapScreenTest, YesToTheRateQuestionOpensTheGamesOwnStorePage) {
    StateManager::_instance->rateTheGameRequested = true;
    showMap();
    AreYouSurePopup* rate = confirmationOnRunningScene();
    ASSERT_NE(rate, nullptr);
    std::vector<std::string> opened;
    PlatformServices services;
    // Records the addresses instead of opening them, so the test can compare what was asked for.
    services.openURL = [&opened](const std::string& url) { opened.push_back(url); };
    PlatformServices::install(services);
    rate->onYesBtnTapped();
    // The answer takes effect only after the popup's closing delay; the two extra frames let the
    // delayed call run.
    stepSeconds(AreYouSurePopup::CLOSE_DELAY + 2 * gftest::FRAME);
    // Comparing the whole list also proves that the page is opened once and not twice.
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.ZelbarWorks.GlimmerfoldR"});
}

TEST_F(MapScreenTest, TheTutorialPopupsFollowTheSolvedCount) {
    MapScreen* screen = showMap();
    closePopup(screen);
    StateManager::_instance->solvedPuzzleCount = 1;
    screen->checkPopupDisplayConditions();
    ASSERT_NE(popupOn(screen), nullptr);
    EXPECT_EQ(popupOn(screen)->getTitle(), "CLEARED PUZZLES");
    closePopup(screen);
    // The solved count is still 1, so the same condition holds again; only the memory of having
    // shown the popup can keep it away.
    screen->checkPopupDisplayConditions();
    EXPECT_EQ(popupOn(screen), nullptr) << "each tutorial popup is shown once a game";
}

TEST_F(MapScreenTest, ARefusedScavengePopupLeavesOneTapPointerAtATime) {
    StateManager* flags = StateManager::_instance;
    // These flags are set before the map is shown because the entry runs the popup check itself.
    flags->solvedPuzzleCount = 6;
    flags->lastHaven = WorldTileTypes::QUELMAR;
    flags->hasClosedSanctuaryPortal = true;  // the story's end comes first and refuses the scavenging
    world()->getTileAt(playerCell())->setScavengeDifficulty(new PuzzleDifficulty(0, 0, 1, 0, 0, 0, 0, 0, 0));
    ASSERT_TRUE(world()->hasScavenge(playerCell()));
    // Counts by z-order and not through getTapAssist, which knows a single pointer: one left
    // behind by a refused popup would still be among the children and be counted here. Each
    // comparison adds 0 or 1.
    const auto pointers = [](MapScreen* screen) {
        int count = 0;
        for (eng::Node* child : screen->getChildren()) count += child->getLocalZOrder() == MapScreen::TAP_ASSIST_Z;
        return count;
    };
    MapScreen* screen = showMap();
    ASSERT_NE(popupOn(screen), nullptr);
    EXPECT_EQ(popupOn(screen)->getTitle(), "THE END?");
    // A refused popup must not be marked as shown, or it would never get its turn after the first
    // one closes.
    EXPECT_FALSE(flags->hasShownScavengePopup);
    EXPECT_EQ(pointers(screen), 1);
    screen->checkPopupDisplayConditions();  // refused again while the first popup is up
    EXPECT_FALSE(flags->hasShownScavengePopup);
    EXPECT_EQ(pointers(screen), 1);
    closePopup(screen);
    screen->checkPopupDisplayConditions();
    ASSERT_NE(popupOn(screen), nullptr);
    EXPECT_EQ(popupOn(screen)->getTitle(), "SCAVENGING");
    EXPECT_TRUE(flags->hasShownScavengePopup);
    EXPECT_EQ(pointers(screen), 1);
    // The pointer that the screen keeps has to be the one on display, not one that was already
    // taken off.
    EXPECT_EQ(screen->getTapAssist()->getParent(), screen);
}

TEST_F(MapScreenTest, TheObjectiveTextsForTheEndOfTheStoryAndForNone) {
    EXPECT_EQ(MapScreen::questDescriptionText(), "No current objectives.");
    story->questDescription = "Find the village.";
    EXPECT_EQ(MapScreen::questDescriptionText(), "Find the village.");
    StateManager::_instance->hasClosedSanctuaryPortal = true;
    // The quest description is still set here, so this shows that the end of the story takes
    // precedence over it.
    EXPECT_EQ(MapScreen::questDescriptionText(), "Explore Sunyata!");
    // The colour marks are part of the returned text, so they are searched for along with the
    // name.
    EXPECT_NE(MapScreen::storyFinishedText(true).find("[y]Everflect[/y]."), std::string::npos);
    EXPECT_NE(MapScreen::storyFinishedText(false).find("the [r]Cascaides[/r]."), std::string::npos);
}

TEST_F(MapScreenTest, TheZoomButtonTogglesBetweenNearAndFarAndTheWidgetFollows) {
    MapScreen* screen = showMap();
    closePopup(screen);
    Camera* camera = world()->getCamera();
    eng::Node* widget = screen->_mapZoomWidget;
    ASSERT_NE(widget, nullptr);
    // The greyed side is read from the red channel: 130 for greyed and 255 for usable. Child 1 is
    // zoom in, child 3 is zoom out and child 2 is the pressed zoom out.
    EXPECT_EQ(widget->getChildByTag(1)->getColor().r, 130);  // fully in: zooming in is greyed
    screen->onZoomButtonPressed();
    // The button sets the target at once while the camera's current zoom may lag behind, so the
    // target is what gets compared.
    EXPECT_FLOAT_EQ(camera->targetZoom, MapScreen::FAR_ZOOM);
    EXPECT_EQ(widget->getChildByTag(1)->getColor().r, 255);
    EXPECT_EQ(widget->getChildByTag(3)->getColor().r, 130);
    screen->onZoomButtonPressed();
    EXPECT_FLOAT_EQ(camera->targetZoom, MapScreen::NEAR_ZOOM);
    // A press shown on the widget: at the top, zoom in and the pressed zoom out.
    screen->rolloverZoomWidget(true);
    EXPECT_TRUE(childShown(widget, 1));
    EXPECT_TRUE(childShown(widget, 2));
    EXPECT_FALSE(childShown(widget, 3));
    // A touch that starts and ends inside the widget's rectangle presses it.
    const eng::Rect rect = screen->getZoomButtonRect();
    // The second press left the camera near, so a touch that really works the button must send it
    // far again.
    tap(screen, eng::Vec2(rect.getMidX(), rect.getMidY()));
    EXPECT_FLOAT_EQ(camera->targetZoom, MapScreen::FAR_ZOOM);
}

TEST_F(MapScreenTest, LeavingTheStageStopsTheTimersAndDropsTheObservers) {
    MapScreen* screen = showMap();
    // Keeps the screen alive after the scene that owns it is replaced; without this the checks
    // below could read freed memory. The matching release comes at the end.
    screen->retain();
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    stepFrames(2);
    // A late exit notification reaches nobody.
    hub->exitReason = GameManager::PUZZLE_OR_SCAVENGE;
    // With a real exit reason set, a screen that was still listening would begin its exit and ask
    // for a scene. After a second, the empty list shows that none did.
    eng::NotificationCenter::getInstance()->postNotification(Notifications::START_EXIT_MAP_SEQUENCE);
    stepSeconds(1);
    EXPECT_TRUE(story->scenes.empty());
    EXPECT_TRUE(screen->getAccessIcons().empty());
    screen->release();
    hub->exitReason = GameManager::NO_EXIT;
}

TEST_F(MapScreenTest, TheBackKeyAsksBeforeLeavingTheGameAndNoGivesTheKeyBack) {
    MapScreen* screen = showMap();
    closePopup(screen);
    screen->onBackKey();
    AreYouSurePopup* exit = confirmationOnRunningScene();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getMessage(), "Exit Glimmer Fold?");
    // While the question is up the map must not hear the back key, or another press would stack a
    // second question on the first.
    EXPECT_FALSE(screen->isKeypadEnabled());
    exit->onNoBtnTapped();
    stepSeconds(0.5f);
    EXPECT_TRUE(screen->isKeypadEnabled());
    EXPECT_EQ(confirmationOnRunningScene(), nullptr);
}

TEST_F(MapScreenTest, ATouchInsideTheSidebarBelongsToTheSidebarUntilItEnds) {
    MapScreen* screen = showMap();
    closePopup(screen);
    PuzzleSidebar* sidebar = screen->getSidebar();
    ASSERT_NE(sidebar, nullptr);
    const eng::Rect extents = sidebar->getExtentsRect();
    ASSERT_GT(extents.size.width, 0);
    // The extents are in the sidebar's own coordinates, whereas a touch is given in those of the
    // screen.
    const eng::Vec2 inside = sidebar->convertToWorldSpace(eng::Vec2(extents.getMidX(), extents.getMidY()));
    eng::Touch* touch = touchAt(inside);
    screen->handleTouchBegan(touch, nullptr);
    EXPECT_EQ(screen->getTouchTarget(), MapScreen::TARGET_SIDEBAR);
    EXPECT_EQ(screen->getHoveredTile(), nullptr) << "the map under the sidebar is not touched";
    EXPECT_FALSE(screen->canTouchMap(inside));
    screen->handleTouchEnded(touch, nullptr);
    EXPECT_EQ(screen->getTouchTarget(), MapScreen::TARGET_NONE);
    EXPECT_EQ(playerCell(), hub->getPlayer()->getMapPosition());
}

// The toolbox keeps the kind of the last puzzle played; a village's endless pieces are that
// puzzle's, and the drawer on the map (which has no pieces) never shows their mark.
TEST_F(MapScreenTest, AVillagesEndlessPiecesMarkStaysOffTheMapsDrawer) {
    PuzzleDifficulty difficulty(0, 0, 1, 0.5f, 0, 0, 0, 0, 0);
    auto* village = new RandomVillagePuzzle(5, &difficulty);
    hub->getToolbox()->resetForNewPuzzle(village, hub->getPlayer(), 5, false);
    // Without this the test would prove nothing: the toolbox must really claim endless pieces
    // while the map's drawer keeps the mark off.
    ASSERT_TRUE(hub->getToolbox()->hasInfinitePieces());
    MapScreen* screen = showMap();
    closePopup(screen);
    PuzzleSidebar* sidebar = screen->getSidebar();
    ASSERT_NE(sidebar, nullptr);
    ASSERT_NE(sidebar->_infinityIndicator, nullptr);
    bool drawn = true;
    // The mark's own flag is not enough, as a hidden parent hides it too. It counts as drawn only
    // if it and every node between it and the sidebar are visible; the sidebar itself is not
    // asked.
    for (eng::Node* node = sidebar->_infinityIndicator; node && node != sidebar; node = node->getParent())
        drawn = drawn && node->isVisible();
    EXPECT_FALSE(drawn);
    // The toolbox is made to let go of the village before the test gives up its own reference in
    // the next line.
    hub->getToolbox()->resetForNewPuzzle(nullptr, hub->getPlayer(), 0, false);
    village->release();
}

// The shipped build: the map's options are sound, music and the two ways out; the debug
// screens have no button (test_map_debug checks the build with the switch on).
TEST_F(MapScreenTest, TheShippedBuildsMapOptionsOfferNoDebugScreens) {
    EXPECT_FALSE(MapBuildSwitches::MAP_DEBUG);
    EXPECT_FALSE(AppDelegate::MAP_DEBUG);
    MapScreen* screen = showMap();
    closePopup(screen);
    PuzzleSidebar* sidebar = screen->getSidebar();
    ASSERT_NE(sidebar, nullptr);
    sidebar->switchToTab(ZelbarEnums::TAB_OPTIONS);
    // The full list is compared, order included, so an additional button fails the test just as a
    // missing one does.
    EXPECT_EQ((std::vector<std::string>{"mute sound", "mute music", "quit game", "quit application"}),
              shownOptions(sidebar));
}
