// Board tiles on a board node in a running scene, with the game's asset folders, the sound
// journal, and stand-in item kinds for the ones the tiles place.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/items/ItemGenerator.h"
#include "launch/LaunchSettings.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/PuzzleTile.h"
#include "support/GameTest.h"
#include "support/NotificationPosts.h"

namespace gftest {

// An item kind of any type: an empty display node; the goal, the entrance and the creature goal
// are not collectible, as the real ones.
class StandInItem : public Item {
public:
    StandInItem(ItemType type, int power) : Item(type, power) {
        _collectible = !(type == Goal || type == Entrance || type == CreatureGoal);
    }
    eng::Node* getNewNodeFromLayout() override { return eng::Node::create(); }
    bool use() override { return false; }
    std::string getShopkeeperDescription() const override { return ""; }
    void onDestroyed() override {
        ++destroyed;
        Item::onDestroyed();
    }
    void onReached() override { ++reached; }
    void onPassed() override { ++passed; }
    int destroyed = 0, reached = 0, passed = 0;
};

template <Item::ItemType TYPE>
Item* makeStandIn(int power) {
    return new StandInItem(TYPE, power);
}

class TileTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::vector<std::string> paths;
        for (const std::string& path : LaunchSettings::searchPathsForFrameWidth(1136))
            paths.push_back(sourcePath(path));
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        AudioStatic::initSoundNow();
        journal().clear();
        ItemGenerator::setMaker(Item::Goal, makeStandIn<Item::Goal>);
        ItemGenerator::setMaker(Item::Gold, makeStandIn<Item::Gold>);
        ItemGenerator::setMaker(Item::Jewel, makeStandIn<Item::Jewel>);
        ItemGenerator::setMaker(Item::BalanceCrystal, makeStandIn<Item::BalanceCrystal>);
        ItemGenerator::setMaker(Item::Entrance, makeStandIn<Item::Entrance>);
        ZelbarUtilities::setSafeRandomSeed(1234);
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        board = eng::Node::create();
        scene->addChild(board);
        stepFrames(1);
    }
    void TearDown() override {
        for (PuzzleTile* tile : tiles) tile->release();
        tiles.clear();
        GameTest::TearDown();
    }

    // A tile of the type, set up as the puzzle does: made Empty, typed, put on the board with
    // its look, depth and joints.
    PuzzleTile* tileOf(PuzzleTile::Type type, int column = 3, int row = 3, bool rocksAsWall = false) {
        auto* tile = new PuzzleTile(column, row, ZelbarUtilities::puzzlePositionToPoint({column, row}), &difficulty,
                                    PuzzleTile::EMPTY, rocksAsWall);
        tiles.push_back(tile);
        tile->setType(type);
        board->addChild(tile->getNode());
        tile->createElementNode();
        tile->updateTileNodeZOrder();
        tile->createJoints(column == 0 || row == 0);
        tile->placeItemNode();
        return tile;
    }
    // A tile made and typed, not yet on the board (as the generator sees it).
    PuzzleTile* bareTile(int column = 3, int row = 3) {
        auto* tile = new PuzzleTile(column, row, ZelbarUtilities::puzzlePositionToPoint({column, row}), &difficulty,
                                    PuzzleTile::EMPTY, false);
        tiles.push_back(tile);
        return tile;
    }
    // Runs frames as the puzzle does, each tile's update included.
    void run(float seconds) {
        const int frames = int(seconds * 60 + 0.999f);
        for (int i = 0; i < frames; ++i) {
            for (PuzzleTile* tile : tiles) tile->update(FRAME);
            stepFrames(1);
        }
    }

    static snd::Journal& journal() { return AudioStatic::manager()->studioSystem()->journal(); }
    static size_t started(const std::string& path) { return journal().count("start " + path); }
    static size_t startedAnyPuzzleSound() { return journal().countPrefix("start event:/FX_Puzzle/"); }
    static std::string runningTimeline(eng::Node* look) {
        eng::AnimationManager* manager = look ? eng::getAnimationManager(look) : nullptr;
        return manager ? manager->getRunningTimelineName() : "";
    }
    static StandInItem* standIn(PuzzleTile* tile) { return static_cast<StandInItem*>(tile->getItem()); }

    PuzzleDifficulty difficulty{0.5f, 0, 0.3f, 0, 0, 0, 0, 0, 0};
    eng::Scene* scene = nullptr;
    eng::Node* board = nullptr;
    std::vector<PuzzleTile*> tiles;
};

}  // namespace gftest
