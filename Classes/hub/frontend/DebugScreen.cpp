// The cheat menu: the three toggles and their colours, the player and inventory cheats, and back
// to the map.
#include "hub/frontend/DebugScreen.h"

#include "engine/base/Log.h"
#include "engine/widgets/ControlButton.h"
#include "frame/kit/SingleInstance.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/PlayerInventory.h"
#include "game/items/ItemGenerator.h"
#include "game/player/DrawOptions.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "hub/GameManager.h"
#include "hub/frontend/FrontEndLinks.h"
#include "world/Region.h"
#include "world/WorldMap.h"

// Gives a running game its cheats through buttons that the layout binds by name. The game is
// reached through the static _manager, which scene sets before the layout is read, and the player,
// inventory and region cheats walk down from it and do nothing when a link is null. The toggles
// flip shared flags that other code reads, then recolour all three buttons from those flags.
// Leaving hands the same manager on before the map replaces this screen.
GF_STATE_DEFINE(DebugScreen, _manager, nullptr);
const eng::Color3B DebugScreen::FLAG_ON_COLOR{0, 255, 0};
const eng::Color3B DebugScreen::FLAG_OFF_COLOR{255, 255, 255};

// The list is built on the first call and the same object is returned from then on, so callers may
// keep the reference. It holds 33 pairs: 20 written out, 9 from the loop and 4 at the end.
const std::vector<std::pair<int, int>>& DebugScreen::debugItems() {
    static const std::vector<std::pair<int, int>> items = [] {
        std::vector<std::pair<int, int>> list = {{34, 0}, {7, 1},  {24, 1}, {6, 1},  {4, 1},  {23, 1}, {3, 20},
                                                 {28, 20}, {27, 1}, {5, 1},  {20, 1}, {17, 1}, {22, 1}, {19, 1},
                                                 {11, 1}, {12, 1}, {21, 1}, {8, 1},  {18, 1}, {9, 1}};
        // Both ends count: type 32 is added with powers -1, 0, 1 and so on up to 7, nine entries
        // in all.
        for (int power = -1; power <= 7; ++power) list.push_back({32, power});
        for (auto item : {std::pair{25, 1}, std::pair{26, 1}, std::pair{33, 0}, std::pair{33, 1}}) list.push_back(item);
        return list;
    }();
    return items;
}

// The strings on the left are the names the layout asks for and must match it to the letter,
// including the colon in "back:". They need not equal the method names.
const layoutbind::Table<DebugScreen> DebugScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(DebugScreen, _toggleFlightButton),
            GF_LAYOUT_MEMBER(DebugScreen, _toggleTaplessButton),
            GF_LAYOUT_MEMBER(DebugScreen, _toggleInstantWinButton),
        },
    .controls =
        {
            {"toggleFlight", GF_CONTROL_HANDLER(DebugScreen::toggleFlight)},
            {"toggleInstantWin", GF_CONTROL_HANDLER(DebugScreen::toggleInstantWin)},
            {"taplessSet", GF_CONTROL_HANDLER(DebugScreen::taplessSet)},
            {"unlockElements", GF_CONTROL_HANDLER(DebugScreen::unlockElements)},
            {"addDebugItems", GF_CONTROL_HANDLER(DebugScreen::addDebugItems)},
            {"increaseEndurance", GF_CONTROL_HANDLER(DebugScreen::increaseEndurance)},
            {"increaseKnowledge", GF_CONTROL_HANDLER(DebugScreen::increaseKnowledge)},
            {"onIncreaseAttPtsBtnTapped", GF_CONTROL_HANDLER(DebugScreen::onIncreaseAttPtsBtnTapped)},
            {"activateGolemsAndVillages", GF_CONTROL_HANDLER(DebugScreen::activateGolemsAndVillages)},
            {"back:", GF_CONTROL_HANDLER(DebugScreen::back)},
        },
};
GF_REGISTER_LAYOUT_BINDINGS(DebugScreen);

bool DebugScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler DebugScreen::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

// The manager is stored, not owned, and stays set after the screen has gone. Null is accepted: the
// screen still opens, but the cheats that go through the manager have no effect.
eng::Scene* DebugScreen::scene(GameManager* manager) {
    setGameManager(manager);
    eng::Scene* scene = eng::Scene::create();
    if (DebugScreen* screen = readLayout<DebugScreen>()) {
        scene->addChild(screen);
    } else {
        eng::log("DebugScreen: the layout could not be read; the scene is empty");
    }
    return scene;
}

void DebugScreen::onEnter() {
    eng::Layer::onEnter();
    setTouchEnabled(true);
    // The tapless flag is static and outlives the screen, so the buttons are coloured from the
    // current values and not from the layout's own colours.
    colourToggles();
}

// Reads all three flags afresh, so a toggle only has to flip its flag and call this. A new toggle
// needs a row in this table, or its button keeps its old colour.
void DebugScreen::colourToggles() {
    const std::pair<eng::ControlButton*, bool> toggles[] = {{_toggleFlightButton, flightEnabled},
                                                            {_toggleTaplessButton, DrawOptions::taplessSet},
                                                            {_toggleInstantWinButton, instantlyWinPuzzle}};
    // Only the title colour of the normal state is set here; a button the layout did not bind is
    // passed over.
    for (const auto& [button, on] : toggles)
        if (button) button->setTitleColorForState(on ? FLAG_ON_COLOR : FLAG_OFF_COLOR, eng::Control::State::NORMAL);
}

void DebugScreen::toggleFlight(eng::Ref*, eng::Control::EventType) {
    flightEnabled = !flightEnabled;
    colourToggles();
}

// This flag belongs to DrawOptions, unlike the other two, which come from the DebugFlags base.
void DebugScreen::taplessSet(eng::Ref*, eng::Control::EventType) {
    DrawOptions::taplessSet = !DrawOptions::taplessSet;
    colourToggles();
}

void DebugScreen::toggleInstantWin(eng::Ref*, eng::Control::EventType) {
    instantlyWinPuzzle = !instantlyWinPuzzle;
    colourToggles();
}

// Reads the value and writes it back one higher through the setter, so 4 becomes 5 on one tap and
// 6 on the next. Without a manager or a player the tap does nothing.
void DebugScreen::increaseEndurance(eng::Ref*, eng::Control::EventType) {
    if (Player* player = _manager ? _manager->getPlayer() : nullptr) player->setEndurance(player->getEndurance() + 1);
}

void DebugScreen::increaseKnowledge(eng::Ref*, eng::Control::EventType) {
    if (Player* player = _manager ? _manager->getPlayer() : nullptr) player->setKnowledge(player->getKnowledge() + 1);
}

void DebugScreen::onIncreaseAttPtsBtnTapped(eng::Ref*, eng::Control::EventType) {
    if (Player* player = _manager ? _manager->getPlayer() : nullptr) player->grantAttributePoints(1);
}

// Goes through the StateManager instance and not through _manager, so it works even when the
// screen was opened with a null manager.
void DebugScreen::unlockElements(eng::Ref*, eng::Control::EventType) {
    if (StateManager* state = StateManager::_instance) {
        state->unlockRedElement();
        state->unlockYellowElement();
    }
}

// The two halves stand alone: the visited flag is set whenever there is a state, even if no world
// or current region is found for the second half.
void DebugScreen::activateGolemsAndVillages(eng::Ref*, eng::Control::EventType) {
    if (StateManager* state = StateManager::_instance) state->hasVisitedVillage = true;
    WorldMap* world = _manager ? _manager->getWorldMap() : nullptr;
    if (Region* region = world ? world->getCurrentRegionObject() : nullptr) region->unsolveAllVillages();
}

void DebugScreen::addDebugItems(eng::Ref*, eng::Control::EventType) {
    Player* player = _manager ? _manager->getPlayer() : nullptr;
    PlayerInventory* inventory = player ? player->getInventory() : nullptr;
    // Checked before the loop so that no item is generated without an inventory to receive it.
    if (!inventory) return;
    // A pair for which the generator returns null is skipped and the rest still go in. Another tap
    // runs through the whole list again.
    for (const auto& [type, power] : debugItems())
        if (Item* item = ItemGenerator::getItemFromType(type, power)) inventory->addItemToInventory(item);
}

// The manager is handed over first, so it is already in place when the map scene is asked for.
void DebugScreen::back(eng::Ref*, eng::Control::EventType) {
    FrontEndLinks::giveScenesTheHub(_manager);
    ZelbarUtilities::replaceScene(ZelbarEnums::MAP, 0, false);
}
