// The overlays' test bench: a running scene with the launch's search paths and the sound
// manager, a game hub with a player, a generated puzzle of a chosen kind and board colours,
// and stand-ins for the sidebar and the toolbox that record what the overlays ask of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Create.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/Notifications.h"
#include "hub/GameManager.h"
#include "game/PlayerInventory.h"
#include "game/TestItems.h"
#include "game/player/BluePlayer.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "launch/LaunchSettings.h"
#include "puzzle/Puzzle.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "hub/PuzzleSidebar.h"

namespace gftest {

// Four piece counters, and a count of each animation the end overlay asks for.
class FakeSidebar : public PuzzleSidebar {
public:
    // The labels belong to the sidebar as its children and the array keeps bare pointers to them.
    // If the base init fails, the entries stay null and getPieceLbl answers null for slots 1 to 4
    // as well.
    bool init() override {
        if (!PuzzleSidebar::init()) return false;
        for (auto& label : labels) {
            label = eng::LabelTTF::create("x1", "", 12, eng::Size(), eng::TextHAlignment::CENTER);
            addChild(label);
        }
        return true;
    }
    // Slots count from 1 here: slot 1 is labels[0], slot 4 is labels[3], and 0 or 5 gives null.
    // The toolbox below counts from 0.
    eng::LabelTTF* getPieceLbl(int slot) override { return slot >= 1 && slot <= 4 ? labels[slot - 1] : nullptr; }
    void refreshPieceNumGuis(int tab) override { refreshes.push_back(tab); }
    // Posts the completion from inside the call, so a listener hears it before this method
    // returns. With finishMultiplierAtOnce off, the run is counted but nothing is posted, and the
    // test has to post the completion itself.
    void performXpMultiplierAnimation() override {
        ++multiplierRuns;
        if (finishMultiplierAtOnce) eng::NotificationCenter::getInstance()->postNotification(
            Notifications::XP_MULTIPLIER_ANIMATION_COMPLETE);
    }
    void wrapUpXpMultiplierAnimation() override { ++multiplierWrapUps; }
    void performItemDeliveryToItemsBar() override { ++deliveries; }
    void wrapUpItemDeliveryAnimation() override { ++deliveryWrapUps; }

    eng::LabelTTF* labels[4] = {};
    std::vector<int> refreshes;
    bool finishMultiplierAtOnce = true;
    int multiplierRuns = 0, multiplierWrapUps = 0, deliveries = 0, deliveryWrapUps = 0;
};

// Slots with a number of pieces each, their nodes placed on a parent, and what was shown.
class FakeToolbox : public PuzzleToolbox {
public:
    // Slot 0 gets its node at (500, 60) and slot 3 at (500, 240), each a quarter of full size. The
    // loop reads the member because piecesPerSlot has already been moved from. Without a parent
    // the nodes are still made, held only by the nodes list.
    FakeToolbox(std::vector<int> piecesPerSlot, eng::Node* parent, Player* player)
        : PuzzleToolbox(TETRIS, nullptr, player->getAbilities(), player->getUnlockedPowers(), player->getElement(),
                        player->getInventory()),
          pieces(std::move(piecesPerSlot)) {
        for (size_t slot = 0; slot < pieces.size(); ++slot) {
            eng::Node* node = eng::Node::create();
            node->setPosition(500, 60 + 60 * float(slot));
            node->setScale(0.25f);
            if (parent) parent->addChild(node);
            nodes.emplace_back(node);
        }
    }
    int getNumSlots() const override { return int(pieces.size()); }
    // A slot outside the list counts as empty rather than reading past its end.
    int getRemainingAvailableTetrisPiecesInSlot(int slot) override {
        return slot >= 0 && slot < int(pieces.size()) ? pieces[slot] : 0;
    }
    // The shapes repeat after five slots, so slots 0 and 5 hold the same one.
    ZelbarEnums::TETRIS_SHAPES getShapeInSlot(int slot) override { return ZelbarEnums::TETRIS_SHAPES(slot % 5); }
    eng::Node* getNodeForPieceInSlot(int slot) override {
        return slot >= 0 && slot < int(nodes.size()) ? nodes[slot].get() : nullptr;
    }
    void displayPieceInSlot(int slot) override { displayedSlots.push_back(slot); }
    void displayAllPieces() override { ++displayAll; }
    void hideAllPieces() override { ++hideAll; }

    std::vector<int> pieces;
    std::vector<kit::RefHolder<eng::Node>> nodes;
    std::vector<int> displayedSlots;
    int displayAll = 0, hideAll = 0;
};

// What the game under the overlay is made of.
struct GameSetup {
    PuzzleTypes::Type kind = PuzzleTypes::PATHFINDING;
    // Must not be empty, because paintBoard takes a remainder by its size.
    std::vector<PuzzleTileTypes::Type> boardColours{PuzzleTileTypes::WATER};  // spread over the board
    int endurance = 3;
    std::vector<int> piecesPerSlot{1, 1, 1, 1};
    int level = 1;
    int xp = 0;
    int gold = 0;
    // RANDOM sends makeGame down the random generator; another value builds that authored puzzle
    // instead.
    AuthoredPuzzleTypes::Type authored = AuthoredPuzzleTypes::RANDOM;
};

class OverlayTest : public ItemTest {
protected:
    // The order matters: the search paths are set before the sound and the scene start, and audio
    // is fetched before journal() reads through it. The journal is cleared last, so counts in a
    // test leave out whatever the set-up played.
    void SetUp() override {
        ItemTest::SetUp();
        ItemGenerator::setMaker(Item::Goal, makeTestItem<Item::Goal>);
        ItemGenerator::setMaker(Item::Entrance, makeTestItem<Item::Entrance>);
        ItemGenerator::setMaker(Item::TeleportationCrystal, makeTestItem<Item::TeleportationCrystal>);
        std::vector<std::string> paths{sourcePath("tests/fixtures/layouts")};
        // The fixture layouts stand ahead of the launch's own folders in the list.
        for (const std::string& path : LaunchSettings::searchPathsForFrameWidth(1136)) paths.push_back(sourcePath(path));
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        AudioStatic::initSoundNow();
        audio = AudioStatic::manager();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        GameSaves::isNewGame = true;  // the player and the progress flags start fresh
        Element blue = Element::blue();
        StateManager::createInstance(&blue);
        // Only possible after createInstance, which provides the instance.
        StateManager::_instance->inTutorial = false;
        journal().clear();
    }
    void TearDown() override {
        // The overlays leave before the game they show goes.
        for (auto& node : shown)
            if (node->getParent()) node->removeFromParent();
        shown.clear();
        kit::resetAllInstances();  // the game goes before the sidebar it drew into
        sidebar.reset();
        drainPool();
        // The puzzle was handed a bare pointer to this, so it outlives the game dropped above.
        difficulty.reset();
        ItemTest::TearDown();
    }

    // Builds the puzzle, the player, the toolbox and the hub in that order, since each is handed
    // the ones before it. The toolbox nodes go straight onto the scene, so SetUp must have run. A
    // second call replaces the difficulty and the sidebar of the first, so a test drops the old
    // game before it calls again.
    GameManager* makeGame(const GameSetup& setup) {
        difficulty = std::make_unique<PuzzleDifficulty>(0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
        auto* puzzle = new Puzzle;
        puzzle->setPuzzleType(setup.kind);
        puzzle->setDescription("Reach the [y]exit[/y].");
        if (setup.authored != AuthoredPuzzleTypes::RANDOM) {
            puzzle->createAuthoredPuzzle(setup.authored, 7);
        } else {
            puzzle->createRandomPuzzle(7, difficulty.get());
        }
        puzzle->generate();
        // Painted after generate, so these colours replace whatever the generator gave the tiles.
        paintBoard(*puzzle, setup.boardColours);
        auto* player = new BluePlayer("Ana", false, setup.endurance, 2, setup.level);
        if (setup.xp > 0) player->increaseXp(setup.xp);
        if (setup.gold > 0) player->getInventory()->increaseGold(setup.gold);
        toolbox = new FakeToolbox(setup.piecesPerSlot, scene, player);
        new GameManager(player, toolbox, puzzle);  // takes the puzzle's reference; sets _instance
        sidebar.reset(kit::createInitialised<FakeSidebar>());
        scene->addChild(sidebar.get());
        return GameManager::_instance;
    }

    // The count runs on from one column to the next. With colours A, B, C and columns of five, the
    // first column gets A B C A B and the second starts with C.
    static void paintBoard(Puzzle& puzzle, const std::vector<PuzzleTileTypes::Type>& colours) {
        int cell = 0;
        for (auto& column : puzzle.getTiles())
            for (PuzzleTile* tile : column) tile->setType(colours[cell++ % colours.size()]);
    }

    template <class T>
    T* show(T* overlay) {
        shown.emplace_back(overlay);
        scene->addChild(overlay, 6);
        return overlay;
    }

    snd::Journal& journal() { return audio->studioSystem()->journal(); }
    // Matches the whole journal entry, so the path has to be the full event path.
    size_t started(const std::string& path) { return journal().count("start " + path); }
    static void tapAt(eng::Vec2 point) { eng::Director::getInstance()->getTouchDispatcher()->tap(point); }
    // Takes the middle of the node in its own coordinates and converts it to the world, so
    // position and scale of the node and its parents are accounted for. The tap then goes through
    // the dispatcher like any other and may reach more than this node.
    static void tapNode(eng::Node* node) {
        tapAt(node->convertToWorldSpace(eng::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2)));
    }
    GameManager* hub() const { return GameManager::_instance; }
    Player* player() const { return hub()->getPlayer(); }

    AudioManager* audio = nullptr;
    eng::Scene* scene = nullptr;
    std::unique_ptr<PuzzleDifficulty> difficulty;
    FakeToolbox* toolbox = nullptr;  // the hub's
    kit::RefHolder<FakeSidebar> sidebar;
    std::vector<kit::RefHolder<eng::Node>> shown;
};

}  // namespace gftest
