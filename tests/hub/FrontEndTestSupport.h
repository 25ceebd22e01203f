// The front end's fixture: save files in a temporary folder, the game's asset folders, sound
// loaded, the front end linked to the story director and the scenes as the launch links it, fixed
// region seeds, and helpers to save a game into a slot and to find what the running scene shows.
#pragma once

#include <string>

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/files/FileUtils.h"
#include "frame/audio/AudioStatic.h"
#include "frame/util/SceneRegistry.h"
#include "frame/values/Element.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "hub/GameManager.h"
#include "hub/frontend/ElementSelectionScreen.h"
#include "hub/frontend/FrontEndLinks.h"
#include "hub/frontend/LoadingScreen.h"
#include "launch/AppDelegate.h"
#include "mapscene/MapScreen.h"
#include "puzzlescene/PuzzleScreen.h"
#include "game/SaveDirectory.h"
#include "storyline/StandInStoryScreen.h"
#include "storyline/StoryDirector.h"
#include "support/GameTest.h"
#include "world/Region.h"

namespace gftest {

class FrontEndTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        saves = std::make_unique<SaveDirectory>();
        eng::FileUtils::getInstance()->setSearchPaths(gameAssetFolders());
        Region::setSeedSource([] { return 4242L; });
        AudioStatic::initSoundNow();
        GameSaves::clearSaveData();
        GameSaves::isNewGame = false;
        GameSaves::slotLoaded = GameSaves::NO_SLOT;
        AppDelegate::linkFrontEnd();
        MapScreen::registerScene();
        PuzzleScreen::registerScene();
        ElementSelectionScreen::registerScene();
        StoryDirector::createInstance();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        stepFrames(1);
    }
    void TearDown() override {
        if (eng::Scene* running = eng::Director::getInstance()->getRunningScene()) running->removeAllChildren();
        FrontEndLinks::giveScenesTheHub(nullptr);
        LoadingScreen::_manager = nullptr;
        GameManager::resetInstance();
        FrontEndLinks::clear();
        SceneRegistry::clear();
        GameSaves::clearSaveData();
        GameSaves::isNewGame = false;
        GameSaves::slotLoaded = GameSaves::NO_SLOT;
        Region::setSeedSource(nullptr);
        AudioStatic::shutdown();
        saves.reset();
        GameTest::TearDown();
    }

    // A new blue game of that name saved into the slot, then ended (the files stay). A new game
    // begins in its tutorial: `boardsPlayed` of its six boards are behind it, and with all six
    // (the default) it has left the tutorial.
    static constexpr int WHOLE_TUTORIAL = 6;
    void saveGame(int slot, const std::string& name, bool male = true, int boardsPlayed = WHOLE_TUTORIAL) {
        GameSaves::isNewGame = true;
        GameSaves::slotLoaded = slot;
        const Element blue = Element::blue();
        auto* hub = new GameManager(name, &blue, male);
        StateManager* state = StateManager::_instance;
        for (int board = 0; board < boardsPlayed && !state->tutorialStack.empty(); ++board)
            state->getNextTutorialType();
        if (boardsPlayed >= WHOLE_TUTORIAL) state->inTutorial = false;
        ASSERT_TRUE(hub->updateAllSaveData(true));
        GameManager::resetInstance();
        GameSaves::clearSaveData();
        GameSaves::slotLoaded = GameSaves::NO_SLOT;
        GameSaves::isNewGame = false;
    }

    void show(eng::Scene* scene) {
        eng::Director::getInstance()->replaceScene(scene);
        stepFrames(1);
    }

    // The layer of that class the running scene holds (past any fade), or null.
    template <class T>
    static T* shown() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (T* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    // Taps through the story screens the director shows (the intro's slideshow), up to a few.
    static void passStoryScreens() {
        for (int i = 0; i < 10; ++i) {
            auto* screen = shown<StandInStoryScreen>();
            if (!screen) return;
            eng::Touch t(0, eng::Vec2(100, 100));
            if (screen->handleTouchBegan(&t, nullptr)) screen->handleTouchEnded(&t, nullptr);
            stepSeconds(3);
        }
    }

    // The confirmation popup on the running scene, or null.
    static AreYouSurePopup* popup() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<AreYouSurePopup*>(child); found && !found->hasAnswered()) return found;
        return nullptr;
    }

    // Answers the open popup and lets it close.
    static void answer(bool yes) {
        AreYouSurePopup* open = popup();
        ASSERT_NE(open, nullptr);
        if (yes) open->onYesBtnTapped();
        else open->onNoBtnTapped();
        stepSeconds(0.3f);
    }

    std::unique_ptr<SaveDirectory> saves;
};

}  // namespace gftest
