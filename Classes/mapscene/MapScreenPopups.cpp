// The map scene's popups (tutorial hints, objective, new powers, scavenging, the end of the
// story), the order in which an entry offers them, the confirmations and leaving the game.
#include "mapscene/MapScreen.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/layout/AnimationManager.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/MenuItemSprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/bridge/JniBridge.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/values/Notifications.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "hub/GameManager.h"
#include "hub/frontend/DebugScreen.h"
#include "hub/frontend/SaveSlotScreen.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "hub/popups/GenericPopup.h"
#include "story/StoryDirectorInterface.h"
#include "storyline/StoryScreens.h"

namespace {

StateManager* state() { return StateManager::_instance; }

}  // namespace

// --- the popup texts ---

std::string MapScreen::questDescriptionText() {
    // Once the portal is closed this fixed line wins over anything the story director would say.
    // Before that, a missing director and an empty description both end in the same fallback text.
    if (state() && state()->hasClosedSanctuaryPortal) return "Explore Sunyata!";
    const std::string description = StoryDirectorInterface::_instance ? StoryDirectorInterface::_instance->getQuestDescription() : "";
    return description.empty() ? "No current objectives." : description;
}

std::string MapScreen::storyFinishedText(bool redUnlocked) {
    return std::string("Balance has been restored to Sunyata. Keep exploring, or start a new game to see what "
                       "happens in ") +
           (redUnlocked ? "[y]Everflect[/y]." : "the [r]Cascaides[/r].");
}

// Like the other popup methods here, it hands back showPopup's result, so that a caller can record
// the popup as seen only when it really appeared.
bool MapScreen::showTutorialPopup1() {
    return showPopup("WORLD MAP", "Welcome to the world map! [m]Tap[/m] where you want to go to start exploring FRAUST.");
}

bool MapScreen::showTutorialPopup2() {
    return showPopup("UNEXPLORED LOCATIONS", "[m]Tap[/m] on glowing map tiles to enter them.");
}

bool MapScreen::showTutorialPopup3() {
    return showPopup("CLEARED PUZZLES", "Beating a puzzle clears its map tile and opens up new areas to explore.");
}

bool MapScreen::showQuestDescriptionPopup() {
    return showPopup("CURRENT OBJECTIVE", questDescriptionText());
}

bool MapScreen::showInaccessibleRegionPopup() {
    return showPopup("REGION OFF-LIMITS", "Sorry, this region is not available yet.");
}

bool MapScreen::showRedUnlockedPopup() {
    return showPopup("NEW ELEMENT: EARTH",
                     "HANA of KABUZAN has joined your party. The power of [r]earth[/r] is now yours!");
}

bool MapScreen::showYellowUnlockedPopup() {
    return showPopup("NEW ELEMENT: LIGHT",
                     "BUKKI of DEKKU has joined your party. The power of [y]light[/y] is now yours!");
}

bool MapScreen::showScavengePopup() {
    return showPopup("SCAVENGING",
                     "Cleared puzzle tiles can be scavenged for [$]gold[/$] and [m]items[/m].\n"
                     "The scavenge button is on the lower left.");
}

bool MapScreen::showStoryFinishedPopup() {
    // A missing manager or player counts as not having red, so the text can still be built.
    const bool red = _manager && _manager->getPlayer() && _manager->getPlayer()->getUnlockedPowers().hasRed();
    return showPopup("THE END?", storyFinishedText(red));
}

// --- showing one ---

bool MapScreen::showPopup(const std::string& title, const std::string& message) {
    // The guard holds one popup at a time. False means that nothing was shown, whether there is no
    // guard, another popup is up or the new one could not be made.
    if (!_popupGuard || _popupGuard->isShown()) return false;
    GenericPopup* popup = GenericPopup::createNew(title, message);
    if (!popup) {
        eng::log("MapScreen: the popup \"%s\" could not be read", title.c_str());
        return false;
    }
    return _popupGuard->show(popup, POPUP_Z);
}

// Only the first popup of a check is shown; a refused one is offered again at the next entry.
void MapScreen::checkPopupDisplayConditions() {
    // The story, scavenging, objective and tutorial checks are not one else-chain. The first popup
    // shown fills the guard, later calls of showPopup then return false, and their flags stay
    // unset.
    StateManager* flags = state();
    if (!flags) return;
    if (flags->rateTheGameRequested) {
        // The request is cleared before the question is asked, so it is asked once per request.
        // The return leaves the other popups to a later check.
        flags->rateTheGameRequested = false;
        // The second callback is null because declining needs no action on this screen.
        AreYouSurePopup::createNew(this, GF_CALL(MapScreen::onRateAppConfirmed), nullptr,
                                   "Would you like to take a moment to rate [m]Glimmer Fold[/m]?", true);
        return;
    }
    if (flags->hasClosedSanctuaryPortal && !flags->hasShownStoryFinishedPopup) {
        // The flag takes the popup's result instead of a plain true: a refused popup leaves it
        // false, and the condition above holds again next time.
        flags->hasShownStoryFinishedPopup = showStoryFinishedPopup();
    }
    // The comparison is strict, so a count equal to SCAVENGE_POPUP_MIN_SOLVED does not bring the
    // popup yet.
    if (!flags->hasShownScavengePopup && canPlayerScavenge() && flags->solvedPuzzleCount > SCAVENGE_POPUP_MIN_SOLVED) {
        flags->hasShownScavengePopup = showScavengePopup();
        // A refused popup comes back at the next check: the pointer it brings replaces the old one.
        if (_tapAssist) _tapAssist->removeFromParent();
        _tapAssist.reset(SpriteLoader::loadLayout(TAP_ASSIST_LAYOUT));
        if (_tapAssist) {
            // The pointer sits down and to the left of the scavenge button by the same offset on
            // both axes. Without a button the offset is taken from the origin.
            const eng::Vec2 at = _scavengeButton ? _scavengeButton->getPosition() : eng::Vec2();
            _tapAssist->setPosition(at - eng::Vec2(TAP_ASSIST_OFFSET, TAP_ASSIST_OFFSET));
            addChild(_tapAssist.get(), TAP_ASSIST_Z);
        }
    }
    // The shown mark is a member of the screen, not one of the state manager's flags, so it lasts
    // only as long as this screen object. Testing the director's description here also keeps the
    // "No current objectives." text from being offered on entry.
    if (!_hasShownObjectivePopup && !GameSaves::isNewGame && StoryDirectorInterface::_instance &&
        !StoryDirectorInterface::_instance->getQuestDescription().empty()) {
        _hasShownObjectivePopup = showQuestDescriptionPopup();
    }
    // The solved count picks the hint: at 0 the welcome, at 1 the one about cleared puzzles. From
    // 2 on neither is offered, even if it was never seen.
    if (!_hasShownTutorial1 && flags->solvedPuzzleCount == 0) {
        _hasShownTutorial1 = showTutorialPopup1();
    } else if (!_hasShownTutorial3 && flags->solvedPuzzleCount == 1) {
        _hasShownTutorial3 = showTutorialPopup3();
    }
    if (flags->redUnlockedPopupRequested) {
        showRedUnlockedPopup();
        flags->redUnlockedPopupRequested = false;
    } else if (flags->yellowUnlockedPopupRequested) {
        showYellowUnlockedPopup();
        flags->yellowUnlockedPopupRequested = false;
    }
}

// --- confirmations ---

void MapScreen::showQuitConfirmation(eng::Ref*) {
    AreYouSurePopup::createNew(this, GF_CALL(MapScreen::onQuitGameConfirmation), nullptr,
                               "Quit to the Save Slot Screen?", true);
}

void MapScreen::showExitConfirmation(eng::Ref*) {
    // The keypad is off while the question is open, so the back key cannot act behind it. Only the
    // cancel callback turns it on again, since confirming ends the application.
    setKeypadEnabled(false);
    AreYouSurePopup::createNew(this, GF_CALL(MapScreen::onExitApplicationConfirmation),
                               GF_CALL(MapScreen::onExitApplicationCancel), "Exit Glimmer Fold?", true);
}

void MapScreen::onExitApplicationCancel() { setKeypadEnabled(true); }

void MapScreen::onRateAppConfirmed() { JniBridge::openURL(STORE_PAGE_URL); }

// The answers to the question finishEnterMapSequence asks after a haven. Confirming moves the
// player to the saved position, while cancelling drops that position.
void MapScreen::onConfirmTeleportBackFromHaven() { _manager->teleportToSavedGlobalPosition(); }

void MapScreen::onCancelTeleportBackFromHaven() { _manager->getPlayer()->forgetGlobalPosition(); }

// --- leaving the game ---

void MapScreen::leaveGame() {
    // The part shared by exiting and quitting: it clears the tile icons, ends the region's ambient
    // sound and stops this screen's per-frame update. Saving and the scene change are left to the
    // callers.
    clearTileAccessIcons();
    if (AudioManager* audio = AudioStatic::manager()) audio->stopRegionAmbiance();
    unscheduleUpdate();
}

void MapScreen::onExitApplicationConfirmation() {
    leaveGame();
    if (AudioManager* audio = AudioStatic::manager()) audio->stopAllSound();
    // The save has to come before end(), which shuts the director down.
    _manager->updateAllSaveData(false);
    eng::Director::getInstance()->end();
}

void MapScreen::onQuitGameConfirmation() {
    leaveGame();
    if (eng::Scene* slots = SaveSlotScreen::scene()) {
        // The fade is requested before the sound is stopped and the data saved, and both of those
        // still run in this same call.
        eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(QUIT_FADE_SECONDS, slots));
    } else {
        eng::log("MapScreen: there is no save-slot screen to quit to");
    }
    if (AudioManager* audio = AudioStatic::manager()) audio->stopAllSound();
    _manager->updateAllSaveData(false);
}

void MapScreen::onDebugMenuBtnTapped(eng::Ref*) {
    // The observer goes before the scene is replaced, so a second tap's notification cannot start
    // the switch again.
    eng::NotificationCenter::getInstance()->removeObserver(this, Notifications::DEBUG_MENU_BUTTON_TAPPED);
    AudioStatic::startEvent(AudioManager::FX_Button);
    eng::Director::getInstance()->replaceScene(DebugScreen::scene(_manager));
}

void MapScreen::onStoryDebugBtnTapped(eng::Ref*) {
    // Removed first for the same reason as in onDebugMenuBtnTapped.
    eng::NotificationCenter::getInstance()->removeObserver(this, Notifications::STORY_DEBUG_BUTTON_TAPPED);
    AudioStatic::startEvent(AudioManager::FX_Button);
    if (eng::Scene* scene = StoryScreens::storyDebugScene()) ZelbarUtilities::replaceSceneWith(scene, 0, false);
}

void MapScreen::fadeIn() {
    if (eng::Node* child = getChildByTag(FADE_CHILD_TAG)) {
        // The child is moved to FADE_Z before its timeline starts, so the first frame already
        // plays at the right depth. Without such a child the call does nothing.
        child->setLocalZOrder(FADE_Z);
        eng::playTimeline(child, IRIS_OPEN_TIMELINE);
    }
}

// The closing half of fadeIn, on the same child. Nothing is scheduled to follow it, unlike
// playIrisEffect, which runs a next step when its time is up.
void MapScreen::fadeOut() {
    if (eng::Node* child = getChildByTag(FADE_CHILD_TAG)) {
        child->setLocalZOrder(FADE_Z);
        eng::playTimeline(child, IRIS_CLOSE_TIMELINE);
    }
}
