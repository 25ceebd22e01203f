// The rooms' shared steps: opening, the request and its two answers, the way back.
#include "screens/HavenRoom.h"

#include <cstdio>

#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/player/Spire.h"
#include "hub/GameManager.h"
#include "world/RegionAmbience.h"
#include "world/WorldMap.h"

namespace {

constexpr float NO_FADE = 0;

}  // namespace

HavenRoom::HavenRoom(const char* name) : _name(name) {}

HavenRoom::~HavenRoom() = default;

// Uses the same ROOMS lookup that backToHaven() starts, so both follow one table.
int HavenRoom::ambienceFor(RegionType::Type region) {
    return RegionAmbience::forRegion(region, RegionAmbience::ROOMS);
}

std::string HavenRoom::purchaseQuestion(const std::string& description, int cost, bool affordable) {
    // snprintf cuts the text to fit, so a question keeps at most 159 characters and its
    // terminating zero.
    char text[160];
    if (affordable) std::snprintf(text, sizeof text, "%s %s for %d Attribute Points?", "Buy", description.c_str(), cost);
    else std::snprintf(text, sizeof text, "You don't have %d Attribute Points for %s", cost, description.c_str());
    return text;
}

void HavenRoom::openRoom(GameManager* hub) {
    _hub = hub;
    // Without a hub the spire is still built, from two null pointers, so getSpire() returns an
    // object once the room has opened.
    _spire = std::make_unique<Spire>(hub ? hub->getPlayer() : nullptr, hub ? hub->getHaven() : nullptr);
    scheduleUpdate();
    _allowRequests = true;
    if (AudioManager* audio = AudioStatic::manager()) audio->selectMusic(AudioManager::UNDERSCORE, 0);
}

void HavenRoom::onExit() {
    unscheduleUpdate();
    // The notification centre knows this room by address, so an open request's observers must go
    // before the room does.
    stopObserving();
    eng::Layer::onExit();
}

void HavenRoom::update(float dt) {
    if (_hub) _hub->update(dt);
}

bool HavenRoom::request(const std::string& question, std::function<void()> buy) {
    // A refused request leaves _question and _buy as the open request set them.
    if (!_allowRequests) return false;
    _question = question;
    _buy = std::move(buy);
    _allowRequests = false;
    eng::log("%s: asks \"%s\"", _name, _question.c_str());
    auto* centre = eng::NotificationCenter::getInstance();
    centre->addObserver(this, GF_OBSERVER(HavenRoom::onConfirmOk), Notifications::CONFIRM_OK);
    centre->addObserver(this, GF_OBSERVER(HavenRoom::onConfirmBack), Notifications::CONFIRM_BACK);
    return true;
}

void HavenRoom::onConfirmOk(eng::Ref*) {
    stopObserving();
    // The callback moves to a local and an empty one is skipped. Requests stay blocked while it
    // runs, so a request() made from inside buy() is refused. The stats are refreshed afterwards,
    // to include the purchase.
    if (std::function<void()> buy = std::move(_buy)) buy();
    refreshStats();
    _allowRequests = true;
}

void HavenRoom::onConfirmBack(eng::Ref*) {
    stopObserving();
    // Dropping the callback also releases whatever it captured.
    _buy = nullptr;
    _allowRequests = true;
}

void HavenRoom::stopObserving() {
    auto* centre = eng::NotificationCenter::getInstance();
    centre->removeObserver(this, Notifications::CONFIRM_OK);
    centre->removeObserver(this, Notifications::CONFIRM_BACK);
}

void HavenRoom::backToHaven(GameManager* hub) {
    ZelbarUtilities::replaceScene(ZelbarEnums::HAVEN, NO_FADE, false);
    AudioStatic::startEvent(AudioManager::FX_Button);
    // Without a hub or a world there is no region to look up, so the scene changes without
    // starting an ambience.
    if (hub && hub->getWorldMap()) RegionAmbience::start(hub->getWorldMap()->getCurrentRegion(), RegionAmbience::ROOMS);
}
