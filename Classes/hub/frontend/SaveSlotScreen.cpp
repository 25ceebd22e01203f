// The save-slot screen: the three slots from their summaries, the load and new-game taps with
// their question, erasing with two questions, the way back to the running game's map and the
// transition out.
#include "hub/frontend/SaveSlotScreen.h"

#include "engine/base/Log.h"
#include "engine/schedule/Scheduler.h"
#include "engine/layout/AnimationManager.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "game/save/GameSaves.h"
#include "hub/GameManager.h"
#include "hub/frontend/FrontEndLinks.h"
#include "hub/frontend/LoadingScreen.h"
#include "hub/frontend/NewGameStart.h"

namespace {

// These names are used twice: portraitsFor returns them for sprite creation, and SLOT_IMAGES lists
// them so that onExit can drop their textures.
constexpr const char* MALE_PORTRAIT = "notification-button_noah.png";
constexpr const char* FEMALE_PORTRAIT = "notification-button_freya.png";
constexpr const char* RED_PORTRAIT = "notification-button_hana.png";
constexpr const char* YELLOW_PORTRAIT = "notification-button_bukki.png";
constexpr const char* TRANSITION_OUT = "Transition Out";
constexpr const char* LEAVE_KEY = "SaveSlotScreen.leave";
// A slot whose save cannot be loaded says so in place of a name it may not have.
constexpr const char* DAMAGED_SAVE_TEXT = "Damaged save";
// Companion offsets inside the portrait holder, 22 units to either side of its origin and 3 below
// it. The player's portrait gets no offset.
const eng::Vec2 SECOND_PORTRAIT(-22, -3);
const eng::Vec2 THIRD_PORTRAIT(22, -3);

// onExit removes these textures from the cache by name. An image added to the slots but not to
// this list stays cached after the screen has gone.
const char* const SLOT_IMAGES[] = {
    "sslotbtnup.png",       "sslotbtndn.png",      "sslotbtnredup.png", "sslotbtnreddn.png",
    "sslotbtnyellowup.png", "sslotbtnyellowdn.png", "sslotbtnblueup.png", "sslotbtnbluedn.png",
    "ssloterasebtnup.png",  "ssloterasebtndn.png", MALE_PORTRAIT,       FEMALE_PORTRAIT,
    RED_PORTRAIT,           YELLOW_PORTRAIT,
};

void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Accepts either kind of label. A null node or a node of another type fails both casts and is left
// alone, so callers need not check what the layout holds.
void setText(eng::Node* node, const std::string& text) {
    if (auto* ttf = dynamic_cast<eng::LabelTTF*>(node)) ttf->setString(text);
    else if (auto* bmFont = dynamic_cast<eng::LabelBMFont*>(node)) bmFont->setString(text);
}

// Returns null for a null node or an index past the end, which lets lookups be chained: if the
// description is missing, its content and the content's children all come back null and the text
// calls do nothing.
eng::Node* childAt(eng::Node* node, size_t index) {
    if (!node || node->getChildren().size() <= index) return nullptr;
    return node->getChildren()[index];
}

// The slot number alone does not prove that a game is running, since leaveForSelectedSlot sets it
// before the game is loaded. The hub must exist as well.
bool isRunningGamesSlot(int slot) { return GameManager::_instance && GameSaves::slotLoaded == slot; }

}  // namespace

// Node names and handler names from the layout are looked up here. A new slot node needs a field,
// an entry here and a place in slotNodes.
const layoutbind::Table<SaveSlotScreen> SaveSlotScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(SaveSlotScreen, _loadingOverlay),   GF_LAYOUT_MEMBER(SaveSlotScreen, _fadeOverlay),
            GF_LAYOUT_MEMBER(SaveSlotScreen, _backBtn),          GF_LAYOUT_MEMBER(SaveSlotScreen, _slotBtn1Empty),
            GF_LAYOUT_MEMBER(SaveSlotScreen, _slotBtn1Red),      GF_LAYOUT_MEMBER(SaveSlotScreen, _slotBtn1Blue),
            GF_LAYOUT_MEMBER(SaveSlotScreen, _slotBtn1Yellow),   GF_LAYOUT_MEMBER(SaveSlotScreen, _slotEraseBtn1),
            GF_LAYOUT_MEMBER(SaveSlotScreen, _emptyLbl1),        GF_LAYOUT_MEMBER(SaveSlotScreen, _slot1Description),
            GF_LAYOUT_MEMBER(SaveSlotScreen, _slotBtn2Empty),    GF_LAYOUT_MEMBER(SaveSlotScreen, _slotBtn2Red),
            GF_LAYOUT_MEMBER(SaveSlotScreen, _slotBtn2Blue),     GF_LAYOUT_MEMBER(SaveSlotScreen, _slotBtn2Yellow),
            GF_LAYOUT_MEMBER(SaveSlotScreen, _slotEraseBtn2),    GF_LAYOUT_MEMBER(SaveSlotScreen, _emptyLbl2),
            GF_LAYOUT_MEMBER(SaveSlotScreen, _slot2Description), GF_LAYOUT_MEMBER(SaveSlotScreen, _slotBtn3Empty),
            GF_LAYOUT_MEMBER(SaveSlotScreen, _slotBtn3Red),      GF_LAYOUT_MEMBER(SaveSlotScreen, _slotBtn3Blue),
            GF_LAYOUT_MEMBER(SaveSlotScreen, _slotBtn3Yellow),   GF_LAYOUT_MEMBER(SaveSlotScreen, _slotEraseBtn3),
            GF_LAYOUT_MEMBER(SaveSlotScreen, _emptyLbl3),        GF_LAYOUT_MEMBER(SaveSlotScreen, _slot3Description),
        },
    .controls =
        {
            {"onSlot1BtnTapped", GF_CONTROL_HANDLER(SaveSlotScreen::onSlot1BtnTapped)},
            {"onSlot2BtnTapped", GF_CONTROL_HANDLER(SaveSlotScreen::onSlot2BtnTapped)},
            {"onSlot3BtnTapped", GF_CONTROL_HANDLER(SaveSlotScreen::onSlot3BtnTapped)},
            {"onSlotEraseBtn1Tapped", GF_CONTROL_HANDLER(SaveSlotScreen::onSlotEraseBtn1Tapped)},
            {"onSlotEraseBtn2Tapped", GF_CONTROL_HANDLER(SaveSlotScreen::onSlotEraseBtn2Tapped)},
            {"onSlotEraseBtn3Tapped", GF_CONTROL_HANDLER(SaveSlotScreen::onSlotEraseBtn3Tapped)},
            {"onYesEraseBtnTapped", GF_CONTROL_HANDLER(SaveSlotScreen::onYesEraseBtnTapped)},
            {"onOverlayTapped", GF_CONTROL_HANDLER(SaveSlotScreen::onOverlayTapped)},
            {"onBackBtnTapped", GF_CONTROL_HANDLER(SaveSlotScreen::onBackBtnTapped)},
        },
};
GF_REGISTER_LAYOUT_BINDINGS(SaveSlotScreen);

bool SaveSlotScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler SaveSlotScreen::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

// The player's portrait always comes last, and setUpSlot relies on that to tell it from the
// companions. For example, {"A", "1", "7", "0", "1"} gives yellow, then male. With fewer than five
// entries the companions are left out, and with fewer than two the female portrait is used. A flag
// counts as set only when it is exactly "1".
std::vector<std::string> SaveSlotScreen::portraitsFor(const std::vector<std::string>& summary) {
    std::vector<std::string> portraits;
    if (summary.size() >= 5) {
        if (summary[3] == "1") portraits.push_back(RED_PORTRAIT);
        if (summary[4] == "1") portraits.push_back(YELLOW_PORTRAIT);
    }
    const bool male = summary.size() >= 2 && summary[1] == "1";
    portraits.push_back(male ? MALE_PORTRAIT : FEMALE_PORTRAIT);
    return portraits;
}

eng::Scene* SaveSlotScreen::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (SaveSlotScreen* screen = readLayout<SaveSlotScreen>()) {
        scene->addChild(screen);
    } else {
        eng::log("SaveSlotScreen: the layout could not be read; the scene is empty");
    }
    return scene;
}

// Slots count from 0 while the field names count from 1. Any value other than 0 or 1 yields the
// third slot's nodes, so callers must stay within 0 to 2.
SaveSlotScreen::SlotNodes SaveSlotScreen::slotNodes(int slot) const {
    switch (slot) {
        case 0: return {_slotBtn1Empty, _slotBtn1Red, _slotBtn1Blue, _slotBtn1Yellow, _slotEraseBtn1, _emptyLbl1, _slot1Description};
        case 1: return {_slotBtn2Empty, _slotBtn2Red, _slotBtn2Blue, _slotBtn2Yellow, _slotEraseBtn2, _emptyLbl2, _slot2Description};
        default: return {_slotBtn3Empty, _slotBtn3Red, _slotBtn3Blue, _slotBtn3Yellow, _slotEraseBtn3, _emptyLbl3, _slot3Description};
    }
}

// --- entering and leaving ---

void SaveSlotScreen::onEnter() {
    eng::Layer::onEnter();
    scheduleUpdate();
    show(_loadingOverlay, false);
    const auto summaries = GameSaves::getSaveSlotSummaries();
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        // If there are fewer summaries than slots, the remaining slots get an empty summary and
        // are drawn as empty.
        setUpSlot(slot, slot < int(summaries.size()) ? summaries[size_t(slot)] : std::vector<std::string>{});
        // This must follow setUpSlot, because it overwrites the name, level and portraits that
        // setUpSlot has just put on the card.
        if (GameSaves::isSaveSlotDamaged(slot)) showSlotAsDamaged(slot);
    }
    // With no slot loaded there is no map to return to. onBackBtnTapped checks the same condition
    // itself and does not depend on the button being hidden.
    if (GameSaves::slotLoaded == GameSaves::NO_SLOT) show(_backBtn, false);
    if (_backBtn) ZelbarUtilities::transitionBackButton(_backBtn, true, BACK_BUTTON_DELAY, BACK_BUTTON_SECONDS);
}

void SaveSlotScreen::onExit() {
    eng::Layer::onExit();
    unscheduleAllTimers();
    auto* cache = eng::TextureCache::getInstance();
    for (const char* image : SLOT_IMAGES) cache->removeTextureForKey(image);
}

void SaveSlotScreen::update(float) {
    if (AudioManager* audio = AudioStatic::manager()) audio->updateFmod();
}

void SaveSlotScreen::startTestSound() {
    schedule([](float) { AudioStatic::startEvent(AudioManager::FX_Button); }, TEST_SOUND_INTERVAL,
             eng::REPEAT_FOREVER, 0, "SaveSlotScreen.testSound");
}

// --- the slots ---

void SaveSlotScreen::setUpSlot(int slot, const std::vector<std::string>& summary) {
    const SlotNodes nodes = slotNodes(slot);
    // Everything is hidden first, so a slot can be set up again, as after an erase, without
    // keeping parts of its earlier look.
    for (eng::Node* node : {nodes.empty, nodes.red, nodes.blue, nodes.yellow, nodes.erase, nodes.emptyLabel, nodes.description})
        show(node, false);
    if (summary.empty()) {
        show(nodes.empty, true);
        show(nodes.emptyLabel, true);
        return;
    }
    // Every saved game shows the blue button, whatever the player's element.
    show(nodes.blue, true);
    show(nodes.erase, true);
    show(nodes.description, true);
    // The card's parts are found by position, not by name: the description's first child holds the
    // name label, the level label and the portrait holder, in that order. Reordering them in the
    // layout would send text to the wrong node.
    eng::Node* content = childAt(nodes.description, 0);
    setText(childAt(content, 0), summary[0]);
    // A summary of only one or two entries leaves the number blank after "Lvl. ".
    setText(childAt(content, 1), "Lvl. " + (summary.size() > 2 ? summary[2] : std::string()));
    eng::Node* holder = childAt(content, 2);
    if (!holder) return;
    // Clears the portraits from an earlier set-up, which would otherwise pile up under the new
    // ones.
    holder->removeAllChildren();
    const std::vector<std::string> portraits = portraitsFor(summary);
    for (size_t i = 0; i < portraits.size(); ++i) {
        eng::Sprite* portrait = eng::Sprite::create(portraits[i]);
        // An image that cannot be loaded is skipped. The index still advances, so the other
        // portraits keep their places.
        if (!portrait) continue;
        const bool player = i + 1 == portraits.size();
        if (!player) {
            // Position follows order, not colour. With three portraits, red goes to (-22, -3),
            // yellow to (22, -3), both at 0.7 scale, and the player stays at full size in the
            // middle. With yellow as the only companion, yellow takes the left place.
            portrait->setPosition(i == 0 ? SECOND_PORTRAIT : THIRD_PORTRAIT);
            portrait->setScale(PORTRAIT_SCALE);
        }
        holder->addChild(portrait);
    }
}

// Only the card's contents change here; which nodes are visible, including the erase button, stays
// as setUpSlot left it.
void SaveSlotScreen::showSlotAsDamaged(int slot) {
    eng::Node* content = childAt(slotNodes(slot).description, 0);
    setText(childAt(content, 0), DAMAGED_SAVE_TEXT);
    setText(childAt(content, 1), "");
    if (eng::Node* holder = childAt(content, 2)) holder->removeAllChildren();
}

void SaveSlotScreen::onSlot1BtnTapped(eng::Ref*, eng::Control::EventType) { onSlotTapped(0); }
void SaveSlotScreen::onSlot2BtnTapped(eng::Ref*, eng::Control::EventType) { onSlotTapped(1); }
void SaveSlotScreen::onSlot3BtnTapped(eng::Ref*, eng::Control::EventType) { onSlotTapped(2); }
void SaveSlotScreen::onSlotEraseBtn1Tapped(eng::Ref*, eng::Control::EventType) { onEraseTapped(0); }
void SaveSlotScreen::onSlotEraseBtn2Tapped(eng::Ref*, eng::Control::EventType) { onEraseTapped(1); }
void SaveSlotScreen::onSlotEraseBtn3Tapped(eng::Ref*, eng::Control::EventType) { onEraseTapped(2); }

void SaveSlotScreen::onSlotTapped(int slot) {
    if (_leaving) return;
    AudioStatic::startEvent(AudioManager::FX_TileBtn);
    // Tapping the slot of the running game returns to its map without a question and without
    // ending or reloading the game.
    if (isRunningGamesSlot(slot)) {
        onBackBtnTapped();
        return;
    }
    // The popup's callback takes no argument, so the chosen slot waits in this field until
    // onLoadConfirmed and then leaveForSelectedSlot use it.
    _selectedSlot = slot;
    // Players see slots numbered from 1, so slot 0 is asked about as "Slot 1".
    const std::string number = std::to_string(slot + 1);
    const std::string question = GameSaves::doesSaveSlotExist(slot) ? "Load game from Slot " + number + "?"
                                                                     : "Create new game at Slot " + number + "?";
    AreYouSurePopup::createNew(this, GF_CALL(SaveSlotScreen::onLoadConfirmed), nullptr, question, true);
}

void SaveSlotScreen::onLoadConfirmed() {
    if (_leaving) return;
    // Set before anything else so that a second confirmation, a slot tap, an erase tap or the back
    // button cannot start another exit. Nothing in this class clears it again.
    _leaving = true;
    // Ending the old game also resets slotLoaded to NO_SLOT and clears the save data, so the new
    // slot number may only be set afterwards, as leaveForSelectedSlot does.
    destroyGame();
    show(_loadingOverlay, true);
    transitionOut();
    // The short delay gives the loading overlay and the transition time to appear before the next
    // scene is built.
    scheduleOnce([this](float) { leaveForSelectedSlot(); }, LEAVE_DELAY, LEAVE_KEY);
}

void SaveSlotScreen::leaveForSelectedSlot() {
    // Both branches need the slot recorded: a saved game is loaded from it, and a new game takes
    // it as its own.
    GameSaves::slotLoaded = _selectedSlot;
    // The same test chose the wording of the question, so an existing save is loaded and an empty
    // slot starts a new game.
    if (GameSaves::doesSaveSlotExist(_selectedSlot)) {
        GameSaves::isNewGame = false;
        ZelbarUtilities::replaceSceneWith(LoadingScreen::sceneAndLoadSavedGame(_selectedSlot), LOADING_FADE_SECONDS,
                                          false);
    } else {
        GameSaves::isNewGame = true;
        NewGameStart::playIntroThenElementSelection(NEW_GAME_FADE_SECONDS);
    }
}

// --- erasing ---

void SaveSlotScreen::onEraseTapped(int slot) {
    if (_leaving) return;
    AudioStatic::startEvent(AudioManager::FX_Button);
    // Kept apart from _selectedSlot, so asking about an erase does not change which slot a load
    // would use.
    _slotToErase = slot;
    AreYouSurePopup::createNew(this, GF_CALL(SaveSlotScreen::onEraseConfirmedOnce), nullptr, "Erase this Save Slot?",
                               true);
}

// The first yes erases nothing; it only opens the second question, whose yes leads to
// onEraseConfirmed.
void SaveSlotScreen::onEraseConfirmedOnce() {
    AreYouSurePopup::createNew(this, GF_CALL(SaveSlotScreen::onEraseConfirmed), nullptr,
                               "Are you sure? This cannot be undone.", true);
}

// Goes straight to the erase, for the slot stored by the last erase tap, without opening either
// popup.
void SaveSlotScreen::onYesEraseBtnTapped(eng::Ref*, eng::Control::EventType) { onEraseConfirmed(); }

void SaveSlotScreen::onEraseConfirmed() {
    const int slot = _slotToErase;
    // Must be checked before slotLoaded is reset below, because afterwards no slot would count as
    // the running game's. The back button slides away since the map can no longer be reached.
    if (isRunningGamesSlot(slot) && _backBtn)
        ZelbarUtilities::transitionBackButton(_backBtn, false, 0, BACK_BUTTON_SECONDS);
    // The title must not go back to a slot that no longer holds a game.
    const bool recordedAsLast = GameSaves::getRecordedLastSlot() == slot;
    // The recorded last slot is read before this call, so the answer cannot be affected by the
    // deletion.
    GameSaves::deleteSaveSlot(slot);
    // The running game no longer has this slot: it cannot be returned to nor saved over it.
    if (GameSaves::slotLoaded == slot) GameSaves::slotLoaded = GameSaves::NO_SLOT;
    // This file goes only when it points at the erased slot. Erasing slot 2 while slot 0 is
    // recorded leaves it in place.
    if (recordedAsLast) GameSaves::deleteGeneralDataFile();
    show(_loadingOverlay, false);
    // An empty summary redraws the card as an empty slot straight away, without reading the
    // summaries again.
    setUpSlot(slot, {});
}

// --- back and out ---

void SaveSlotScreen::onBackBtnTapped(eng::Ref*, eng::Control::EventType) {
    if (_leaving) return;
    // Both are needed: after the running game's slot is erased the hub still exists, but
    // slotLoaded is NO_SLOT and the way back stays closed.
    if (GameSaves::slotLoaded == GameSaves::NO_SLOT || !GameManager::_instance) return;
    _leaving = true;
    AudioStatic::startEvent(AudioManager::FX_Button);
    show(_loadingOverlay, true);
    transitionOut();
    // The scenes must have the hub before the map replaces this screen. destroyGame does the
    // reverse and takes it from them.
    FrontEndLinks::giveScenesTheHub(GameManager::_instance);
    ZelbarUtilities::replaceScene(ZelbarEnums::MAP, MAP_FADE_SECONDS, false);
}

void SaveSlotScreen::transitionOut() {
    // A z-order only ranks a node among its siblings, so an overlay nested deeper in the layout is
    // first moved to be a direct child of this screen. One that is already a direct child just
    // gets the new order.
    if (_fadeOverlay && _fadeOverlay->getParent() != this) {
        // Removing the overlay drops its parent's reference, which could be the last one. This
        // extra reference keeps it alive until addChild has taken its own, and the release below
        // balances it.
        _fadeOverlay->retain();
        // Passing false leaves the node's running actions and timers in place during the move.
        _fadeOverlay->removeFromParentAndCleanup(false);
        addChild(_fadeOverlay, FADE_OVERLAY_Z_ORDER);
        _fadeOverlay->release();
    } else if (_fadeOverlay) {
        _fadeOverlay->setLocalZOrder(FADE_OVERLAY_Z_ORDER);
    }
    eng::playTimeline(this, TRANSITION_OUT);
    if (_backBtn) ZelbarUtilities::transitionBackButton(_backBtn, false, 0, BACK_BUTTON_SECONDS);
}
