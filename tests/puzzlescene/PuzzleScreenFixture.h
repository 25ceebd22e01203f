// A puzzle scene on a hub of a blue player with a tetris toolbox and one real puzzle kind, on
// the game's asset folders and the sound journal: what the puzzle scene tests drive.
#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Element.h"
#include "frame/values/Notifications.h"
#include "game/PlayerInventory.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "launch/LaunchSettings.h"
#include "puzzle/Puzzle.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/kinds/MapPathfindingPuzzle.h"
#include "puzzle/kinds/TimedPathfindingPuzzle.h"
#include "puzzle/toolbox/TetrisToolbox.h"
#include "puzzlescene/PuzzleScreen.h"
#include "storyline/StoryDirector.h"
#include "frame/util/SceneRegistry.h"
#include "support/GameTest.h"
#include "support/NotificationPosts.h"

namespace gftest {

class PuzzleScreenTest : public GameTest {
protected:
    static constexpr const char* DIFFICULTY = "(0.35,0.25,0.4,0,0,0,0,0.15,0.5)";
    static constexpr int SEED = 42;
    static constexpr int ENDURANCE = 6;

    void SetUp() override {
        GameTest::SetUp();
        std::vector<std::string> paths = gameAssetFolders();
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        AudioStatic::initSoundNow();
        journal().clear();
        GameSaves::isNewGame = true;
        Element blue = Element::blue();
        StateManager::createInstance(&blue);
        state()->inTutorial = false;
        difficulty.reset(PuzzleDifficulty::makeDifficultyFromString(DIFFICULTY));
        StoryDirector::createInstance();
        // The map stands in as the scene a resolved puzzle heads for.
        SceneRegistry::setFactory(ZelbarEnums::MAP, [this] {
            ++mapScenesBuilt;
            return eng::Scene::create();
        });
    }
    void TearDown() override {
        // The screens (a scene on its way out of a fade too) use the hub as they leave: they go first.
        eng::Director::getInstance()->reset();
        GameTest::TearDown();
    }

    // A hub with a fresh blue player and the puzzle (taken over).
    void makeHub(Puzzle* puzzle) {
        const Element blue = Element::blue();
        auto* player = new Player("Ash", blue, true, ENDURANCE, 2, 1);
        player->getUnlockedPowers().addElement(false, false, true);
        auto* toolbox = new TetrisToolbox(puzzle, player->getAbilities(), player->getUnlockedPowers(), blue,
                                          player->getInventory());
        hub = new GameManager(player, toolbox, puzzle);
    }
    Puzzle* pathfinding() { return new MapPathfindingPuzzle(SEED, difficulty.get()); }
    Puzzle* stormy() { return new TimedPathfindingPuzzle(SEED, difficulty.get()); }

    // Shows the puzzle scene on the hub as the running scene.
    PuzzleScreen* open(Puzzle* puzzle) {
        makeHub(puzzle);
        eng::Director::getInstance()->runWithScene(PuzzleScreen::scene(hub));
        stepFrames(1);
        return runningScreen();
    }
    static PuzzleScreen* runningScreen() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<PuzzleScreen*>(child)) return screen;
        return nullptr;
    }
    // Past the start overlay: "Begin Puzzle", then the second begin step.
    static void begin() {
        post(Notifications::BEGIN_PUZZLE);
        stepSeconds(PuzzleScreen::BEGIN_STEP_DELAY + FRAME);
    }
    static void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

    template <class T>
    static T* childOfRunningScene() {
        std::vector<eng::Node*> open{eng::Director::getInstance()->getRunningScene()};
        while (!open.empty()) {
            eng::Node* node = open.back();
            open.pop_back();
            if (auto* found = dynamic_cast<T*>(node)) return found;
            for (eng::Node* child : node->getChildren()) open.push_back(child);
        }
        return nullptr;
    }

    static eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
    static void pressBack() {
        eng::Director::getInstance()->getKeypadDispatcher()->dispatchBackKey(eng::Director::getInstance()->getRunningScene());
        stepFrames(1);
    }

    static snd::Journal& journal() { return AudioStatic::manager()->studioSystem()->journal(); }
    static size_t started(const std::string& path) { return journal().count("start " + path); }
    static StateManager* state() { return StateManager::_instance; }

    std::unique_ptr<PuzzleDifficulty> difficulty;
    GameManager* hub = nullptr;  // GameManager::resetInstance drops it
    int mapScenesBuilt = 0;     // the puzzle was resolved towards the map
};

}  // namespace gftest
