// The puzzle controller: whole puzzles played as the scene plays them (taps, drawn pieces,
// walks on the frame clock, the end overlays, the resolution), the entrance, the board check's
// defeats, currents, and the resolution of each kind of outcome into the game.
#include <gtest/gtest.h>

#include "frame/util/GameRandom.h"
#include "game/DebugScreen.h"
#include "puzzle/PuzzleLogicFixture.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/kinds/GatePuzzle.h"
#include "puzzle/kinds/MapPathfindingPuzzle.h"
#include "puzzle/kinds/TimedPathfindingPuzzle.h"

namespace {

using gftest::Posts;

// Columns 4 and 5 are a wall of water; everything else is open.
const std::vector<std::string> WALLED = {
    "....BB...", "....BB...", "....BB...", "....BB...", "....BB...", "....BB...", "....BB...",
};
const std::vector<std::pair<int, int>> BREACH = {{4, 0}, {5, 0}, {4, 1}, {5, 1}};

const std::vector<const char*> FLOW = {
    Notifications::PLAYER_ACTION_ENDED, Notifications::TRIGGER_END_OF_PLAYER_TURN, Notifications::LATE_TURN_ENDED,
    Notifications::LAUNCH_END_PUZZLE_OVERLAY, Notifications::LAUNCH_DEFEAT_OVERLAY, Notifications::ENTRANCE_REACHED,
    Notifications::RUN_AWAY_BUTTON_TAPPED, Notifications::GOAL_REACHED};

class PuzzleLogicTest : public gftest::PuzzleLogicTest {
protected:
    // A map puzzle on the walled board, its goal where the generation put it.
    MapPathfindingPuzzle* walledPuzzle(int pieces) {
        startGame(pieces);
        auto* map = launch(new MapPathfindingPuzzle(5, difficulty(0, 0, 1, 0)));
        paintBoard(WALLED);
        fillWith(std::vector<ZelbarEnums::TETRIS_SHAPES>(size_t(pieces), ZelbarEnums::SHAPE_2));
        return map;
    }
    ZelbarGridPosition goal() const {
        return dynamic_cast<PathfindingPuzzle*>(current())->getGoalTile()->gridPosition;
    }
    // Taps, then runs frames until the walk is over; the frames it took.
    int walkTo(int column, int row) {
        tapCell(column, row);
        int frames = 0;
        while (logic->isWalking() && frames < 600) {
            this->frames(1);
            ++frames;
        }
        return frames;
    }
    static std::string voice(AudioManager::Event event) { return AudioManager::eventPath(event); }
};

TEST_F(PuzzleLogicTest, APuzzleIsPlayedFromItsStartToItsWin) {
    Posts posts(FLOW);  // before the controller, so the log keeps the order of the posts
    walledPuzzle(2);
    const WorldTile::TileType tileType = mapTile->getType();
    const ZelbarGridPosition start = current()->getPlayerStartSpot();
    ASSERT_EQ(start.x, -1);
    ASSERT_EQ(playerCell(), start);
    tile(2, start.y)->setItem(Item::Gold, 5);
    tile(2, start.y)->placeItemNode();
    drainPool();
    posts.posts.clear();
    beginPuzzle();

    // A walk along the row picks up the gold and ends the turn.
    walkTo(2, start.y);
    EXPECT_EQ(playerCell(), ZelbarGridPosition(2, start.y));
    EXPECT_EQ(player->getInventory()->getCollectedGold(), 5);
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"Player Action Ended", "Trigger End of Player Turn",
                                                     "Late Turn Ended", "Late Turn Ended", "Late Turn Ended",
                                                     "Late Turn Ended", "Late Turn Ended"}));
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Player);

    // The wall keeps the goal out of reach: the token shakes and says no.
    posts.posts.clear();
    journal().clear();
    tapCell(goal().x, goal().y);
    EXPECT_FALSE(logic->isWalking());
    EXPECT_TRUE(posts.posts.empty());
    EXPECT_EQ(started(voice(AudioManager::FX_PlyrM_MoveNo)), 1u);

    // A piece breaches the wall at the bottom; the board check floods the new way.
    EXPECT_EQ(toolbox->getPiecesLeft(), 2);
    placePiece(BREACH);
    EXPECT_EQ(toolbox->getPiecesLeft(), 1);
    EXPECT_EQ(tile(4, 0)->getType(), PuzzleTile::EMPTY);
    EXPECT_TRUE(tile(goal().x, goal().y)->reachable);

    posts.posts.clear();
    walkTo(goal().x, goal().y);
    EXPECT_EQ(playerCell(), goal());
    EXPECT_TRUE(current()->hasEnded());
    EXPECT_EQ(current()->getOutcome().result, PuzzleOutcome::SOLVED);
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"Player Action Ended", "Goal Reached",
                                                     "Trigger End of Player Turn", "Late Turn Ended",
                                                     "Launch End Puzzle Overlay"}));

    // The end overlay: the experience from the one piece left; then its closing resolves.
    logic->onEndPuzzleOverlay();
    EXPECT_EQ(player->lastPuzzlePieceCount, 2) << "the piece left and the one more every path-finding win counts";
    const int xp = player->lastPuzzleXp;
    EXPECT_GT(xp, 0);
    Player reference("Ref", Element::blue(), true, 2, 3, 1);
    reference.increaseXp(xp);
    logic->resolveEndOfPuzzle();

    EXPECT_EQ(player->getXp(), reference.getXp());
    EXPECT_EQ(player->getLevel(), reference.getLevel());
    EXPECT_EQ(player->getInventory()->getGold(), 5);
    EXPECT_EQ(player->getInventory()->getCollectedGold(), 0);
    EXPECT_EQ(player->lastPuzzleXp, 0);
    EXPECT_TRUE(player->getInventory()->getBackup(GameManager::LAUNCH_BACKUP).empty());
    EXPECT_EQ(StateManager::_instance->solvedPuzzleCount, 1);
    EXPECT_TRUE(mapTile->isSolved());
    EXPECT_EQ(mapTile->getType(), tileType);
    EXPECT_TRUE(hub->calls.empty()) << "no save outside the tutorial";
    EXPECT_EQ(scenesAsked, std::vector<ZelbarEnums::SceneName>{ZelbarEnums::MAP});
    auto* fade = dynamic_cast<eng::TransitionScene*>(eng::Director::getInstance()->getNextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.3f);
}

}  // namespace
