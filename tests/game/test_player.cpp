// The player: experience and levels, a puzzle's experience by kind, attribute points at the
// spire, places and regions, its node, and its <player> block (golden text, round trips,
// hostile names, damaged blocks).
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Notifications.h"
#include "game/PlayerInventory.h"
#include "game/player/BluePlayer.h"
#include "game/player/DrawOptions.h"
#include "game/player/RedPlayer.h"
#include "game/player/Spire.h"
#include "game/player/YellowPlayer.h"
#include "game/state/StateManager.h"
#include "frame/values/PuzzleDifficulty.h"
#include "tests/game/BlockTestSupport.h"

namespace {

// Counts the posts and ignores their argument, which lets a test tell one post for several levels
// from one post per level.
class LevelUpCounter : public eng::Ref {
public:
    int count = 0;
    void onLevelUp(eng::Ref*) { ++count; }
};

// The tests build their players through blue() for a new game and loaded() for a saved one. The
// two differ in GameSaves::isNewGame, which the player's constructor goes by.
class PlayerTest : public gftest::SaveBlockTest {
protected:
    void SetUp() override {
        SaveBlockTest::SetUp();
        // The paths are relative, so the tests must run from the directory that holds assets.
        eng::FileUtils::getInstance()->setSearchPaths(
            {"assets/AudioAssets", "assets/layoutResources/Common", "assets/layoutResources/Common/PlayerIcons"});
        // The sound starts before any player is made, because a new player hands its gender to the
        // audio manager.
        AudioStatic::initSoundNow();
        audio = AudioStatic::manager();
        GameSaves::isNewGame = true;
    }
    void TearDown() override {
        // The players go first, while the state that the base fixture set up still stands.
        players.clear();
        SaveBlockTest::TearDown();
    }
    // The pointer is borrowed: the players vector owns the object until TearDown, and growing the
    // vector does not move it. The numbers 0, 2 and 1 show up in the golden block as endurance 0,
    // knowledge 2 and level 1.
    Player* blue(const std::string& name = "Kira", bool male = false) {
        players.emplace_back(std::make_unique<BluePlayer>(name, male, 0, 2, 1));
        return players.back().get();
    }
    // A loaded game's player built from the given block.
    Player* loaded(const std::string& block) {
        // The flag and the block must both be set before the constructor runs, since that is when
        // the block is read. The empty name and the gender passed below give way to the block's
        // values.
        GameSaves::isNewGame = false;
        GameSaves::updatePlayerSaveData(block);
        players.emplace_back(std::make_unique<BluePlayer>("", false, 0, 2, 1));
        // Put back at once, so that a later blue() in the same test makes a new player and does
        // not read this block.
        GameSaves::isNewGame = true;
        return players.back().get();
    }

    // Borrowed from AudioStatic, so the fixture does not free it.
    AudioManager* audio = nullptr;
    std::vector<std::unique_ptr<Player>> players;
};

// ---- experience ----

TEST_F(PlayerTest, ExperienceNeededByLevel) {
    // Up to level 9 the need is 20 × level, so level 9 takes 180. From level 10 the numbers fit 20
    // × level plus a tenth of the level cubed, truncated: level 12 gives 240 + 172.8 = 412.8, so
    // 412. The rows for 9 and 10 guard the change of rule.
    const std::pair<int, int> table[] = {{1, 20}, {2, 40}, {9, 180}, {10, 300}, {11, 353}, {12, 412}, {20, 1200},
                                         {50, 13500}};
    for (auto [level, xp] : table) EXPECT_EQ(Player::getXpToLevel(level), xp) << level;
}

// The first six fields go in and the last five are expected back. In each row total = flat +
// pieceXp, and pieceXp = count × perPiece.
struct PuzzleXpCase {
    PuzzleType::Type type;
    bool inTutorial;
    int piecesLeft, housesLost, bonus, knowledge;
    int total, flat, pieceXp, count, perPiece;
};

TEST_F(PlayerTest, ExperienceOfAFinishedPuzzleByKind) {
    using T = PuzzleType;
    // The count is the pieces left plus one, except for STORMY_PATHFINDING, where 3 left count as
    // 5. For the vault, bonus 1 + knowledge 3 = 4 per piece, times 2 is 8. A village that lost one
    // house pays 20, while four lost, or a negative number, pays nothing. Kinds that pay nothing
    // still report their count.
    const PuzzleXpCase table[] = {
        // type                  tut  left lost B  K   total flat piece count per
        {T::PATHFINDING, true, 3, 0, 2, 4, 4, 0, 4, 4, 1},
        {T::PATHFINDING, false, 3, 0, 2, 5, 16, 0, 16, 4, 4},
        {T::TOWER_VORTEX, false, 3, 0, 2, 4, 20, 20, 0, 4, 0},
        {T::VILLAGE_ATTACK, false, 2, 1, 0, 2, 20, 20, 0, 3, 0},
        {T::VILLAGE_ATTACK, false, 2, 4, 0, 2, 0, 0, 0, 3, 0},
        {T::VILLAGE_ATTACK, false, 2, -1, 0, 2, 0, 0, 0, 3, 0},
        {T::TREASURE_VAULT, false, 1, 0, 1, 3, 8, 0, 8, 2, 4},
        {T::TEST, false, 5, 0, 3, 9, 0, 0, 0, 6, 0},
        {T::SCAVENGE, false, 5, 0, 3, 9, 0, 0, 0, 6, 0},
        {T::RESCUE, false, 0, 0, 2, 9, 25, 0, 25, 1, 25},
        {T::TOWER_ENTRANCE, false, 4, 0, 2, 3, 9, 9, 0, 5, 0},
        {T::RUIN_ESCAPE, false, 1, 0, 1, 2, 37, 25, 12, 2, 6},
        {T::GATED_RUIN_ESCAPE, false, 1, 0, 1, 2, 37, 25, 12, 2, 6},
        {T::STORMY_PATHFINDING, false, 3, 0, 1, 3, 20, 0, 20, 5, 4},
        {T::SHRINE, false, 0, 0, 1, 3, 30, 30, 0, 1, 0},
        {T::NO_PUZZLE, false, 2, 0, 1, 3, 0, 0, 0, 3, 0},
    };
    Player* player = blue();
    GameSaves::isNewGame = true;
    // The calculation depends on the tutorial flag, which lives in the StateManager, so the
    // instance must exist before the first row.
    StateManager::createInstance(nullptr);
    for (const PuzzleXpCase& row : table) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << (row.inTutorial ? " in tutorial" : ""));
        StateManager::_instance->inTutorial = row.inTutorial;
        // One player serves all the rows, so the inputs are set afresh each time. The lastPuzzle
        // fields must be overwritten too, zeros included, or a row would show the numbers of the
        // one before.
        player->setKnowledge(row.knowledge);
        // A new capture per row keeps the NO_PUZZLE message from being counted against another
        // row.
        eng::LogCapture log;
        EXPECT_EQ(player->calculateXpFromBonus(row.piecesLeft, row.housesLost, row.type, row.bonus), row.total);
        EXPECT_EQ(player->lastPuzzleXp, row.total);
        EXPECT_EQ(player->lastPuzzleFlatXp, row.flat);
        EXPECT_EQ(player->lastPuzzlePieceXp, row.pieceXp);
        EXPECT_EQ(player->lastPuzzlePieceCount, row.count);
        EXPECT_EQ(player->lastPuzzleXpPerPiece, row.perPiece);
        EXPECT_EQ(log.contains("Trying to get experience from NOTAPUZZLE"), row.type == T::NO_PUZZLE);
    }
}

TEST_F(PlayerTest, TheDifficultyBonusAddsEachColourFractionsBonus) {
    // No difficulty at all is allowed and adds nothing.
    EXPECT_EQ(Player::getDifficultyBonus(nullptr), 0);
    // Normalised to 0.8 red and 0.2 blue: 2 + 0.
    PuzzleDifficulty mostlyRed(0.8f, 0, 0.2f, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Player::getDifficultyBonus(&mostlyRed), 2);
    PuzzleDifficulty halves(0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Player::getDifficultyBonus(&halves), 2);
    Player* player = blue();
    StateManager::createInstance(nullptr);
    StateManager::_instance->inTutorial = false;
    // The difficulty's bonus of 2 joins the new player's knowledge of 2, and 3 pieces left count
    // as 4, so the result is 16. This entry point works out the bonus from the difficulty, where
    // calculateXpFromBonus() is given it.
    EXPECT_EQ(player->calculateXpCollectedFromPuzzle(3, 0, PuzzleType::TREASURE_VAULT, &halves), (2 + 2) * 4);
}

TEST_F(PlayerTest, GainingExperienceLevelsUpAndPostsLevelUpOncePerGain) {
    // Made with new, so the test holds the one reference and gives it back at the end, after the
    // observer has been removed.
    auto* counter = new LevelUpCounter;
    eng::NotificationCenter::getInstance()->addObserver(counter, GF_OBSERVER(LevelUpCounter::onLevelUp),
                                                        Notifications::LEVEL_UP);
    Player* player = blue();
    // Level 1 needs 20. 19 leaves the player one short and posts nothing. The next point reaches
    // the need exactly, which is enough, and leaves 0 experience in level 2.
    player->increaseXp(19);
    EXPECT_EQ(player->getLevel(), 1);
    EXPECT_EQ(counter->count, 0);
    player->increaseXp(1);
    EXPECT_EQ(player->getLevel(), 2);
    EXPECT_EQ(player->getXp(), 0);
    EXPECT_EQ(player->getAttributePoints(), 2);
    EXPECT_EQ(counter->count, 1);
    // Two levels at once (40 for level 2, 60 for level 3): one post, four points.
    player->increaseXp(105);
    EXPECT_EQ(player->getLevel(), 4);
    // What is left over carries into the new level: 105 - 40 - 60 = 5.
    EXPECT_EQ(player->getXp(), 5);
    EXPECT_EQ(player->getAttributePoints(), 6);
    EXPECT_EQ(counter->count, 2);
    eng::NotificationCenter::getInstance()->removeAllObservers(counter);
    counter->release();
}

TEST_F(PlayerTest, ALevelNinePlayerWith175XpGaining10ReachesLevelTenWith5) {
    // Level 9 needs 180, so 175 + 10 = 185 leaves 5 at level 10. The one saved point plus two for
    // the level makes 3.
    Player* player = loaded("<player><level>9</level><xp>175</xp><wisdomPt>1</wisdomPt></player>");
    player->increaseXp(10);
    EXPECT_EQ(player->getLevel(), 10);
    EXPECT_EQ(player->getXp(), 5);
    EXPECT_EQ(player->getAttributePoints(), 3);
}

TEST_F(PlayerTest, PuzzleSpoilsBringTheLastPuzzlesExperienceOrAreDropped) {
    Player* player = blue();
    StateManager::createInstance(nullptr);
    StateManager::_instance->inTutorial = false;
    player->getInventory()->increaseGold(0);
    player->calculateXpFromBonus(0, 0, PuzzleType::SHRINE, 0);  // 10 × knowledge 2 = 20
    // Calculating only stores the experience in lastPuzzleXp, and collecting is what grants it.
    // Once cleared, collecting adds nothing, and the player stays at level 1.
    player->clearCollectedPuzzleSpoils();
    EXPECT_EQ(player->lastPuzzleXp, 0);
    player->collectPuzzleSpoils();
    EXPECT_EQ(player->getLevel(), 1);
    player->calculateXpFromBonus(0, 0, PuzzleType::SHRINE, 0);
    // The 20 stored this time are exactly what level 1 needs, so collecting them raises the level.
    player->collectPuzzleSpoils();
    EXPECT_EQ(player->getLevel(), 2);
}

// ---- the spire ----

TEST_F(PlayerTest, SpireCostsByEnduranceAndKnowledge) {
    // The rows sit on both sides of each step: endurance up to 4 costs 2, from 5 to 7 costs 3,
    // from 8 to 10 costs 4, and from 11 on it stays at 5. Knowledge has a single step, from 1 to 2
    // at 5.
    const std::pair<int, int> enduranceCosts[] = {{0, 2}, {2, 2}, {4, 2}, {5, 3}, {7, 3}, {8, 4}, {10, 4},
                                                  {11, 5}, {20, 5}, {100, 5}};
    const std::pair<int, int> knowledgeCosts[] = {{0, 1}, {2, 1}, {4, 1}, {5, 2}, {19, 2}};
    Player* player = blue();
    // One Spire serves both loops. It looks at the player each time it is asked, so the cost
    // follows the setters without a new Spire.
    Spire spire(player);
    for (auto [endurance, cost] : enduranceCosts) {
        player->setEndurance(endurance);
        EXPECT_EQ(spire.getCost(Spire::ENDURANCE), cost) << "endurance " << endurance;
    }
    for (auto [knowledge, cost] : knowledgeCosts) {
        player->setKnowledge(knowledge);
        EXPECT_EQ(spire.getCost(Spire::KNOWLEDGE), cost) << "knowledge " << knowledge;
    }
}

TEST_F(PlayerTest, BuyingAtTheSpirePaysAndRaisesOrRefusesWhenTooPoor) {
    Player* player = blue();
    player->setEndurance(4);
    player->grantAttributePoints(3);
    Spire spire(player);
    EXPECT_TRUE(spire.canAfford(Spire::ENDURANCE));
    // At endurance 4 the price is 2, so 3 points become 1. The purchase also moves endurance to 5,
    // where the next one costs 3.
    EXPECT_TRUE(spire.buy(Spire::ENDURANCE));
    EXPECT_EQ(player->getEndurance(), 5);
    EXPECT_EQ(player->getAttributePoints(), 1);
    EXPECT_EQ(spire.getCost(Spire::ENDURANCE), 3);
    EXPECT_FALSE(spire.canAfford(Spire::ENDURANCE));
    // One point does not cover a cost of 3. A refused purchase returns false and leaves both the
    // endurance and the points as they were.
    EXPECT_FALSE(spire.buy(Spire::ENDURANCE));
    EXPECT_EQ(player->getEndurance(), 5);
    EXPECT_EQ(player->getAttributePoints(), 1);
    // Knowledge 2 costs 1, which the last point covers exactly. The stats below therefore show 0
    // points.
    EXPECT_TRUE(spire.buy(Spire::KNOWLEDGE));
    EXPECT_EQ(player->getKnowledge(), 3);
    EXPECT_EQ(spire.getStats(), "Attribute Points: 0\nEndurance: 5\nKnowledge: 3\n");
    EXPECT_EQ(Spire::getShortDescription(Spire::ENDURANCE, 1), "1 endurance");
    EXPECT_EQ(Spire::getShortDescription(Spire::KNOWLEDGE, 2), "2 knowledge");
}

// ---- a new player, places and regions ----

TEST_F(PlayerTest, ANewPlayerStartsInItsColoursRegionAndGivesTheSoundItsGender) {
    // The players come as functions and not as ready objects, because making one changes the audio
    // manager. Each must be built inside the loop, after the flag has been set against it.
    struct Start {
        std::function<Player*()> make;
        ZelbarGridPosition region;
        bool male;
    };
    const Start starts[] = {
        {[] { return new BluePlayer("b", true, 0, 2, 1); }, {0, 2}, true},
        {[] { return new RedPlayer("r", false, 0, 2, 1); }, {1, 1}, false},
        {[] { return new YellowPlayer("y", true, 0, 2, 1); }, {1, 3}, true},
    };
    for (const Start& start : starts) {
        // Set to the opposite first, so the check below passes only if the constructor really
        // writes the gender.
        audio->playerIsMale = !start.male;
        std::unique_ptr<Player> player(start.make());
        EXPECT_EQ(player->getUnlockedRegions(), std::vector<ZelbarGridPosition>{start.region});
        EXPECT_EQ(audio->playerIsMale, start.male);
        EXPECT_EQ(player->getXp(), 0);
        EXPECT_EQ(player->getAttributePoints(), 0);
        EXPECT_TRUE(player->getUnlockedPowers().isEqual(player->getElement()));
    }
}

TEST_F(PlayerTest, UnlockingARegionTwiceKeepsOneEntry) {
    // A new blue player already holds region 0_2, so unlocking it again is a repeat as well. The
    // list keeps the order of the first unlocking.
    Player* player = blue();
    player->unlockRegionCoordinates({0, 3});
    player->unlockRegionCoordinates({0, 2});
    player->unlockRegionCoordinates({0, 3});
    EXPECT_EQ(player->getUnlockedRegions(), (std::vector<ZelbarGridPosition>{{0, 2}, {0, 3}}));
}

TEST_F(PlayerTest, MapCellsRememberTheCellLeftAndTheBoardCellSaysWhetherItIsOnTheBoard) {
    Player* player = blue();
    player->updateMapPosition({4, 5});
    // The second move turns 4,5 into the previous cell. The player keeps one step back, set by
    // updateMapPosition() itself.
    player->updateMapPosition({5, 5});
    EXPECT_EQ(player->getMapPosition(), ZelbarGridPosition(5, 5));
    EXPECT_EQ(player->getPreviousMapPosition(), ZelbarGridPosition(4, 5));
    // No board cell has been set yet, and the player already counts as on the board. Setting a
    // cell with a coordinate of -1 is what takes it off.
    EXPECT_TRUE(player->isPlayerOnBoard());
    player->setPuzzlePosition({-1, 3});
    EXPECT_FALSE(player->isPlayerOnBoard());
}

// ---- the node ----

TEST_F(PlayerTest, TheNodeHoldsTheVisualTheInnerAndTheFocalNodeAndFollowsTheInnerNode) {
    Player* player = blue("Kira", true);
    eng::Node* parent = eng::Node::create();
    player->addPlayerNodeToOtherNode(parent, Player::MAP_NODE_SCALE);
    EXPECT_EQ(player->getNode()->getParent(), parent);
    ASSERT_NE(player->getVisual()->getChildByTag(Player::FRONT_VIEW_TAG), nullptr);
    ASSERT_NE(player->getVisual()->getChildByTag(Player::BACK_VIEW_TAG), nullptr);
    EXPECT_EQ(eng::getAnimationManager(player->getVisual())->getRunningTimelineName(), Player::DEFAULT_TIMELINE);

    player->setNodePosition({100, 50});
    player->setInnerNodePosition({10, -4});
    player->getInnerNode()->setScale(2.0f);
    player->update();
    // The focal node is the sum of the outer and the inner position: 100 + 10 and 50 - 4. The
    // visual takes the inner position alone, since it already sits under the outer node.
    EXPECT_EQ(player->getFocalNode()->getPosition(), eng::Vec2(110, 46));
    EXPECT_EQ(player->getVisual()->getPosition(), eng::Vec2(10, -4));
    // An inner scale of 2 gives 1.4, so the visual keeps a factor of 0.7 of its own and is not
    // simply set to the inner scale.
    EXPECT_FLOAT_EQ(player->getVisual()->getScaleX(), 1.4f);

    // Moved to another parent, the node keeps one parent.
    eng::Node* board = eng::Node::create();
    // The call takes the node from its old parent itself, so callers need not detach it first.
    player->addPlayerNodeToOtherNode(board, Player::BOARD_NODE_SCALE);
    EXPECT_EQ(player->getNode()->getParent(), board);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(PlayerTest, EveryCharacterLayoutHasBothViewsAndTheThreeTimelines) {
    // Each colour is paired with each gender, since the layout can differ for all six.
    const std::function<Player*()> characters[] = {
        [] { return new BluePlayer("", true, 0, 2, 1); },   [] { return new BluePlayer("", false, 0, 2, 1); },
        [] { return new RedPlayer("", true, 0, 2, 1); },    [] { return new RedPlayer("", false, 0, 2, 1); },
        [] { return new YellowPlayer("", true, 0, 2, 1); }, [] { return new YellowPlayer("", false, 0, 2, 1); },
    };
    for (const auto& make : characters) {
        // The capture opens before the player is made, because the layout is loaded while it is
        // being built.
        eng::LogCapture log;
        std::unique_ptr<Player> player(make());
        EXPECT_FALSE(log.contains("failed to load")) << log.gameLog();
        eng::Node* visual = player->getVisual();
        EXPECT_NE(visual->getChildByTag(Player::FRONT_VIEW_TAG), nullptr);
        EXPECT_NE(visual->getChildByTag(Player::BACK_VIEW_TAG), nullptr);
        eng::AnimationManager* timelines = eng::getAnimationManager(visual);
        ASSERT_NE(timelines, nullptr);
        for (const char* name : {Player::DEFAULT_TIMELINE, Player::SHAKE_TIMELINE, Player::DEATH_TIMELINE})
            EXPECT_TRUE(timelines->hasTimeline(name)) << name;
    }
}

TEST_F(PlayerTest, DrawOrderFollowsTheRowOnTheMapAndOnTheBoard) {
    Player* player = blue();
    player->updateMapPosition({10, 3});
    // On the map the order has to be refreshed with this call, whereas setPuzzlePosition() below
    // refreshes it as part of the move.
    player->updateMapZOrder();
    // A higher row gets a lower order and is drawn further back. On the map a row takes off 10, so
    // row 3 gives 172. On the board a row takes off 3, so row 2 gives 36.
    EXPECT_EQ(player->getNode()->getLocalZOrder(), 202 - 30);
    player->setPuzzlePosition({4, 2});
    EXPECT_EQ(player->getNode()->getLocalZOrder(), 42 - 6);
    player->setPuzzlePosition({-1, 2});
    // Off the board the row plays no part: the order is a fixed 52, in front of the board's rows.
    EXPECT_EQ(player->getNode()->getLocalZOrder(), 52);
}

TEST_F(PlayerTest, FacingMirrorsBothViewsAndShowsTheBackOnlyGoingUp) {
    Player* player = blue();
    eng::Node* front = player->getVisual()->getChildByTag(Player::FRONT_VIEW_TAG);
    eng::Node* back = player->getVisual()->getChildByTag(Player::BACK_VIEW_TAG);
    struct Facing {
        ZelbarGridPosition delta;
        float scaleX;
        bool backShown;
    };
    // Only the signs of the delta count, not its size. Sideways movement decides the mirroring.
    // With none, going up mirrors and going down does not. The back shows when the second number
    // is positive, even on a diagonal such as 1,1.
    const Facing table[] = {{{-3, 0}, -1, false}, {{-1, 0}, -1, false}, {{0, 2}, -1, true},
                            {{5, -1}, 1, false},  {{0, -1}, 1, false},  {{1, 1}, 1, true}};
    for (const Facing& row : table) {
        SCOPED_TRACE(row.delta.toString());
        player->setFacing(row.delta);
        EXPECT_FLOAT_EQ(front->getScaleX(), row.scaleX);
        EXPECT_FLOAT_EQ(back->getScaleX(), row.scaleX);
        EXPECT_EQ(back->isVisible(), row.backShown);
        EXPECT_EQ(front->isVisible(), !row.backShown);
    }
    // The overload that takes a direction must agree with the table for the matching delta.
    player->setFacing(ZelbarEnums::LEFT);
    EXPECT_FLOAT_EQ(front->getScaleX(), -1);
    player->setFacing(ZelbarEnums::UP);
    EXPECT_TRUE(back->isVisible());
}

TEST_F(PlayerTest, MovingTheInnerNodeRunsOnTheFrameClockAndThenTheGivenAction) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    Player* player = blue();
    player->addPlayerNodeToOtherNode(scene, 1.0f);
    gftest::stepFrames(1);
    int done = 0;
    // The inner node starts 56 to the left and travels back to its rest at 0,0, while the outer
    // node stays put. The callback runs once the move has ended.
    player->moveInnerNodeFromPosition({-56, 0}, 0.2f, eng::CallFunc::create([&] { ++done; }));
    EXPECT_FLOAT_EQ(player->getVisual()->getChildByTag(Player::FRONT_VIEW_TAG)->getScaleX(), 1);  // travelling right
    gftest::stepSeconds(0.1f);
    EXPECT_LT(player->getInnerNode()->getPosition().x, 0);
    // 0.1 + 0.15 = 0.25 seconds is past the move's 0.2, so the position must be exactly at rest
    // and the callback must have run once.
    gftest::stepSeconds(0.15f);
    EXPECT_EQ(player->getInnerNode()->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(done, 1);
    // The distance is measured from where the inner node is now. It rests at 0,0 after the first
    // move, so 34 upwards ends at 0,34.
    player->moveInnerNodeInDirection(ZelbarEnums::UP, 34, 0.1f);
    gftest::stepSeconds(0.15f);
    EXPECT_EQ(player->getInnerNode()->getPosition(), eng::Vec2(0, 34));
}

TEST_F(PlayerTest, PulsingStopsAfterTheCurrentShrink) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    Player* player = blue();
    player->addPlayerNodeToOtherNode(scene, 1.0f);
    gftest::stepFrames(1);
    player->shrinkAndGrowNode();
    player->shrinkAndGrowNode();  // already running: no second loop
    // The first grow peaks after 0.3 seconds. The player pulses its inner node, so the outer node
    // keeps the scale given when it was added.
    gftest::stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(player->getInnerNode()->getScaleX(), Player::PULSE_SCALE);
    gftest::stepSeconds(0.5f);  // into the second cycle
    player->stopShrinkingAndGrowingNode();
    gftest::stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(player->getInnerNode()->getScaleX(), 1.0f);
    // The scale is read again after a further 0.2 seconds. A chain that had merely passed through
    // one would be growing again by now.
    gftest::stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(player->getInnerNode()->getScaleX(), 1.0f);
    EXPECT_EQ(player->getInnerNode()->getNumberOfRunningActions(), 0u);
}

TEST_F(PlayerTest, ShakeAndDefeatPlayTheirTimelines) {
    Player* player = blue();
    player->playShakeAnimation();
    // The new timeline is the running one straight after the call, with no frame stepped in
    // between. A defeat replaces a shake that has not finished.
    EXPECT_EQ(eng::getAnimationManager(player->getVisual())->getRunningTimelineName(), Player::SHAKE_TIMELINE);
    player->onDefeated();
    EXPECT_EQ(eng::getAnimationManager(player->getVisual())->getRunningTimelineName(), Player::DEATH_TIMELINE);
}

// ---- the block ----

const char* const GOLDEN_PLAYER =
    "<player><name>Kira</name><gender>0</gender><element>Blue</element><hasRedPower>1</hasRedPower>"
    "<hasYellowPower>0</hasYellowPower><hasBluePower>1</hasBluePower><knowledge>2</knowledge><endurance>0</endurance>"
    "<xp>7</xp><wisdomPt>3</wisdomPt><level>1</level><abilities></abilities>"
    "<unlockedRegions><r>0_2</r><r>-1_3</r></unlockedRegions><muteSFX>1</muteSFX><muteMusic>0</muteMusic>"
    "<taplessDrop>1</taplessDrop></player>";

TEST_F(PlayerTest, AFixedPlayerWritesTheGoldenBlockAndReadsItBack) {
    Player* player = blue();
    // A negative coordinate is written with its sign, as -1_3, and must be read back the same way.
    player->unlockRegionCoordinates({-1, 3});
    player->grantAttributePoints(3);
    // 7 is below the 20 that level 1 needs, so neither the level nor the points move.
    player->increaseXp(7);
    player->getUnlockedPowers().addElement(true, false, false);
    // The sound settings belong to the audio manager and tapless dropping to DrawOptions, yet both
    // are saved in the player's block.
    audio->setMuteFXSetting(true);
    DrawOptions::taplessSet = true;
    player->updateSaveData();
    EXPECT_EQ(GameSaves::getPlayerSaveData(), GOLDEN_PLAYER);

    // Both settings are turned back before loading, so the true values checked below can only have
    // come from the block.
    audio->setMuteFXSetting(false);
    DrawOptions::taplessSet = false;
    Player* back = loaded(GOLDEN_PLAYER);
    EXPECT_EQ(back->saveText(), GOLDEN_PLAYER);
    EXPECT_EQ(back->getName(), "Kira");
    EXPECT_TRUE(back->getUnlockedPowers().hasRed());
    EXPECT_EQ(back->getUnlockedRegions(), (std::vector<ZelbarGridPosition>{{0, 2}, {-1, 3}}));
    EXPECT_TRUE(audio->getMuteFXSetting());
    EXPECT_TRUE(audio->isSFXMuted());  // the settings were applied
    EXPECT_TRUE(DrawOptions::taplessSet);
}

TEST_F(PlayerTest, AnyNameRoundTripsUnchangedAndChangesNoOtherValue) {
    // The first name closes its own element and brings a wisdomPt of 99. If it were written as it
    // stands, the reader could take that for the player's points.
    const std::string names[] = {"a</name><wisdomPt>99</wisdomPt><name>b", "<", "&", "&amp;", "x < y & z > w",
                                 "\"quoted\" 'single'", "]]>", "<![CDATA[x]]>", "%s%n%d", "<!-- c -->",
                                 "two\nlines", "Zoë 名前", "  padded  "};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Player* player = blue(name, true);
        // The real value is 1, so an injected 99 would be noticed.
        player->grantAttributePoints(1);
        const std::string block = player->saveText();
        Player* back = loaded(block);
        EXPECT_EQ(back->getName(), name);
        EXPECT_EQ(back->getAttributePoints(), 1);
        // Saving the loaded player must give the same text again. If escaping were applied once
        // too often, a name such as &amp; would grow with each save.
        EXPECT_EQ(back->saveText(), block);
    }
}

// The expected value is compared with what the loaded player writes back, not with what was in the
// block, so a damaged value has to come out repaired.
struct PlayerReadCase {
    const char* name;
    std::string block;
    const char* path;  // below "player/"
    std::string read;
    const char* logged;  // a line the reader logs, "" for none checked
};

// A number that is damaged, missing or out of range falls back to 0, the level to 1. 4294967296 is
// 2 to the power of 32, one more than 32 bits hold, and is reported as not a number. An unknown
// element leaves the Blue of the player that loaded() builds. A power flag can add a power but a 0
// does not take away the player's own colour.
const PlayerReadCase PLAYER_READ_CASES[] = {
    {"OldUnescapedName", "<player><name>Ann</name></player>", "name", "Ann", ""},
    {"EscapedName", "<player><name>a&lt;b&amp;c</name></player>", "name", "a<b&c", ""},
    {"InjectedElementsStayInTheirPlace",
     "<player><name>a</name><wisdomPt>2</wisdomPt><name>b</name></player>", "wisdomPt", "2", ""},
    {"FirstNameWins", "<player><name>a</name><name>b</name></player>", "name", "a", ""},
    {"MissingName", "<player></player>", "name", "", ""},
    {"KnowledgeNotANumber", "<player><knowledge>abc</knowledge></player>", "knowledge", "0",
     "knowledge is not a number"},
    {"KnowledgeNegative", "<player><knowledge>-1</knowledge></player>", "knowledge", "0", "knowledge out of range"},
    {"XpTooLarge", "<player><xp>4294967296</xp></player>", "xp", "0", "xp is not a number"},
    {"PointsMissing", "<player></player>", "wisdomPt", "0", "no wisdomPt"},
    {"LevelZero", "<player><level>0</level></player>", "level", "1", "level out of range"},
    {"LevelHuge", "<player><level>2000000000</level></player>", "level", "1", "level out of range"},
    {"LevelMissing", "<player></player>", "level", "1", "no level"},
    {"LevelKept", "<player><level>37</level></player>", "level", "37", ""},
    {"GenderAnyNonZero", "<player><gender>2</gender></player>", "gender", "1", ""},
    {"ElementOther", "<player><element>Purple</element></player>", "element", "Blue", ""},
    {"ElementRed", "<player><element>Red</element></player>", "element", "Red", ""},
    {"PowerFlagAdds", "<player><hasYellowPower>5</hasYellowPower></player>", "hasYellowPower", "1", ""},
    {"PowerFlagNeverRemoves", "<player><hasBluePower>0</hasBluePower></player>", "hasBluePower", "1", ""},
    {"RegionDamagedSkipped", "<player><unlockedRegions><r>zz</r><r>1_1</r></unlockedRegions></player>",
     "unlockedRegions/r", "1_1", "\"zz\" is not a region key"},
    {"RegionPathSkipped", "<player><unlockedRegions><r>../x</r></unlockedRegions></player>", "unlockedRegions/r",
     "<absent>", "is not a region key"},
    {"NotABlock", "ERROR: COULD NOT READ", "level", "1", "Save block player: not found"},
    {"Truncated", "<player><name>Jo</name><level>4</level><xp>1", "level", "4", ""},
    {"AbilitiesAlwaysEmpty", "<player><abilities><ability>3</ability></abilities></player>", "abilities", "", ""},
};

// Takes the fixture from PlayerTest and the rows from WithParamInterface, so each row gets its own
// SetUp and TearDown.
class PlayerBlockReadTest : public PlayerTest, public ::testing::WithParamInterface<PlayerReadCase> {};

TEST_P(PlayerBlockReadTest, ReadsAsExpected) {
    // Opened before loading, because the reader logs its complaints while the player is being
    // built.
    eng::LogCapture log;
    Player* player = loaded(GetParam().block);
    EXPECT_EQ(gftest::writtenValue(player->saveText(), std::string("player/") + GetParam().path), GetParam().read);
    EXPECT_TRUE(log.contains(GetParam().logged)) << GetParam().logged;
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Blocks, PlayerBlockReadTest, ::testing::ValuesIn(PLAYER_READ_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
