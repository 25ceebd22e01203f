// The main menu that nothing shows: play leads to the save slots, credits to the credits.
#include "hub/frontend/MainMenuScreen.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/LayoutUtil.h"
#include "hub/frontend/CreditsScreen.h"
#include "hub/frontend/SaveSlotScreen.h"

// Builds a menu scene from a layout and swaps the running scene when one of its two buttons is
// tapped. While the layout is read, button handler names are resolved through this table, so its
// strings must match the names used in the layout. Between entering and leaving, the per-frame
// update drives the audio system.
const layoutbind::Table<MainMenuScreen> MainMenuScreen::LAYOUT_BINDINGS = {
    .controls =
        {
            {"onPlayBtnTapped", GF_CONTROL_HANDLER(MainMenuScreen::onPlayBtnTapped)},
            {"onCreditsBtnTapped", GF_CONTROL_HANDLER(MainMenuScreen::onCreditsBtnTapped)},
        },
};
GF_REGISTER_LAYOUT_BINDINGS(MainMenuScreen);

eng::ControlHandler MainMenuScreen::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

eng::Scene* MainMenuScreen::scene() {
    eng::Scene* scene = eng::Scene::create();
    // A failed layout still gives the caller a scene to show, just one with no children.
    if (MainMenuScreen* screen = readLayout<MainMenuScreen>()) {
        scene->addChild(screen);
    } else {
        eng::log("MainMenuScreen: the layout could not be read; the scene is empty");
    }
    return scene;
}

void MainMenuScreen::onEnter() {
    eng::Layer::onEnter();
    // Without this call update would not run, and this screen would no longer pump the audio.
    scheduleUpdate();
    // The manager can be null, so music and the per-frame audio update are both skipped in that
    // case.
    if (AudioManager* audio = AudioStatic::manager()) audio->selectMusic(AudioManager::STANDARD, 0);
}

void MainMenuScreen::onExit() {
    eng::Layer::onExit();
    unscheduleAllTimers();
}

void MainMenuScreen::update(float) {
    if (AudioManager* audio = AudioStatic::manager()) audio->updateFmod();
}

void MainMenuScreen::onPlayBtnTapped(eng::Ref*, eng::Control::EventType) {
    eng::Director::getInstance()->replaceScene(SaveSlotScreen::scene());
}

void MainMenuScreen::onCreditsBtnTapped(eng::Ref*, eng::Control::EventType) {
    eng::Director::getInstance()->replaceScene(CreditsScreen::scene());
}
