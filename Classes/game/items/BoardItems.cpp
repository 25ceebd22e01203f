// What the board items do on the board: the goal's and the entrance's notifications, gold's
// sparkle timer, the jewel's picture, the key's pick-up and the maps' full-screen pictures.
#include "game/items/BoardItems.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "frame/vocabulary/SidebarSpacing.h"

namespace {

constexpr const char* GOLD_SOUND = "event:/FX_Puzzle/FX_GoldCollect";
constexpr const char* KEY_SOUND = "event:/FX_Puzzle/FX_KeyPickup";
constexpr const char* MAP_OPEN_SOUND = "event:/FX_Puzzle/FX_ScrollOn";
constexpr const char* MAP_CLOSE_SOUND = "event:/FX_Puzzle/FX_ScrollOff";
constexpr double MS_PER_SECOND = 1000.0;

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

// Without an audio manager the voice is skipped and the pick-up goes on.
void playPickUpVoice() {
    if (AudioManager* audio = AudioStatic::manager()) audio->playPlayerSfx(AudioManager::PICKUP);
}

// The three kinds of map: their texts and prices.
struct MapVariant {
    const char* name;
    const char* shopkeeper;
    // The name without its extension, which setUpFullScreenDescription appends.
    const char* layout;
    const char* dropImage;  // the picture's image, dropped from the cache once shown
    int cost;
    int marketValue;
};
constexpr MapVariant WORLD = {"Map of Sunyata", "A [m]MAP[/m] of our world, SUNYATA.", "SunyataMap", "world-map-M.png", 5, 5};
constexpr MapVariant REGION = {"Map of FRAUST", "A [m]MAP[/m] of our FRAUST and its borders.", "FraustMap", "haven-map.png",
                               10, 10};
// The image name is empty because a treasure map's picture depends on its power and comes from
// treasureMapImage.
constexpr MapVariant TREASURE = {"Treasure Map", "A [m]MAP[/m] of a supposed treasure cache.", "TreasureMap", "", 100, 1};

// Every power that is neither the world's nor the region's counts as a treasure map, even one
// without a picture. The result refers to one of the three constants above, never to a copy, and
// setUpFullScreenDescription relies on that when it compares addresses.
const MapVariant& variantOf(int power) {
    return power == MapItem::WORLD_MAP ? WORLD : power == MapItem::REGION_MAP ? REGION : TREASURE;
}

// Treasure maps 1..8 by power.
constexpr const char* TREASURE_IMAGES[MapItem::LAST_TREASURE_MAP] = {
    "treasure-map_asset.png",         "treasure-map_Fraust_1.png",      "treasure-map_cascaides_0.png",
    "treasure-map_cascaides_1.png",   "treasure-map_cascaides_2.png",   "treasure-map_everflect_0.png",
    "treasure-map_everflect_1.png",   "treasure-map_everflect_2.png",
};

}  // namespace

// --- Goal ---

Goal::Goal() : KindItem(*itemKindRow(Item::Goal), 0) {}

// The flag lets only a change through: repeated calls while the goal is reachable post nothing and
// do not start the pulse again. onUnreachable clears it, after which the next call posts once
// more.
void Goal::onReachable() {
    if (_reachable) return;
    _reachable = true;
    post(Notifications::PATH_CLEARED);
    shrinkAndGrowNode();
}

void Goal::onUnreachable() {
    if (!_reachable) return;
    _reachable = false;
    post(Notifications::PATH_CLOSED);
    stopShrinkingAndGrowingNode();
}

// Going through onReachable first means listeners get PATH_CLEARED before GOAL_REACHED even if the
// goal was not marked reachable yet. That call may start the pulse, so the stop has to follow it.
void Goal::onReached() {
    onReachable();
    stopShrinkingAndGrowingNode();
    post(Notifications::GOAL_REACHED);
}

// --- Entrance ---

Entrance::Entrance(bool pulseWhenReachable)
    : KindItem(*itemKindRow(Item::Entrance), 0), _pulseWhenReachable(pulseWhenReachable) {}

// The entrance starts hidden and is revealed by onReached or onPassed. The base init must run
// first, since _rootNode is used here without a test.
bool Entrance::init() {
    if (!KindItem::init()) return false;
    _rootNode->setVisible(false);
    return true;
}

// Unlike the goal, there is no test of the flag, so each call posts PATH_CLEARED again, even if
// nothing changed.
void Entrance::onReachable() {
    _reachable = true;
    post(Notifications::PATH_CLEARED);
    if (_pulseWhenReachable) shrinkAndGrowNode();
}

void Entrance::onUnreachable() {
    _reachable = false;
    post(Notifications::PATH_CLOSED);
    if (_pulseWhenReachable) stopShrinkingAndGrowingNode();
}

void Entrance::onReached() {
    post(Notifications::ENTRANCE_REACHED);
    if (_rootNode) _rootNode->setVisible(true);
}

// Reveals the entrance just as onReached does, but posts no notification.
void Entrance::onPassed() {
    if (_rootNode) _rootNode->setVisible(true);
}

// --- CreatureGoal ---

CreatureGoal::CreatureGoal() : KindItem(*itemKindRow(Item::CreatureGoal), 0) {}

// --- Gold ---

Gold::Gold(int amount) : KindItem(*itemKindRow(Item::Gold), amount) {}

// The timelines are looked up on the display node, so the base init has to succeed first. The
// timer starts here so that the first update measures from a real time.
bool Gold::init() {
    if (!KindItem::init()) return false;
    _timelines = eng::getAnimationManager(_displayNode);
    resetSparkleTimer();
    return true;
}

std::string Gold::toString() const { return ZelbarUtilities::toString(getPower()) + " gold"; }

void Gold::resetSparkleTimer() {
    // A sparkle is decoration: the non-reproducible generator, so it never moves the board's chain.
    _sparkleInterval = ZelbarUtilities::randBetween(SPARKLE_MIN_SECONDS, SPARKLE_MAX_SECONDS);
    _lastResetMs = ZelbarTime::nowMilliseconds();
}

// The frame time passed in is ignored; the wait is measured by the clock since the last reset.
// With a reset at 10000 ms and an interval of 4 seconds, an update at 13500 finds 3.5 and returns,
// while one at 14000 finds 4.0, plays the sparkle and draws a new interval. The stored elapsed
// seconds are what unpause later uses to move the reset time.
void Gold::update(float) {
    _lastUpdateMs = ZelbarTime::nowMilliseconds();
    _secondsElapsed = double(_lastUpdateMs - _lastResetMs) / MS_PER_SECOND;
    if (_secondsElapsed < _sparkleInterval) return;
    playTimeline(SPARKLE_TIMELINE);
    resetSparkleTimer();
}

// Both sides in milliseconds: the elapsed seconds are turned back before they are subtracted.
void Gold::unpause() { _lastResetMs = ZelbarTime::nowMilliseconds() - int64_t(_secondsElapsed * MS_PER_SECOND); }

void Gold::onReached() {
    playPickUpVoice();
    AudioStatic::startEvent(GOLD_SOUND);
    playTimeline(COLLECT_TIMELINE);
}

void Gold::onDestroyed() { playTimeline(DESTROY_TIMELINE); }

// A layout without animations, or without this timeline, simply plays nothing, so callers need not
// check.
void Gold::playTimeline(const char* name) {
    if (_timelines && _timelines->hasTimeline(name)) _timelines->play(name);
}

// --- Jewel ---

Jewel::Jewel(int value) : KindItem(*itemKindRow(Item::Jewel), value) {}

// The picture is chosen anew for each node built, so two nodes of one jewel can differ when its
// value falls in a range with several pictures.
eng::Node* Jewel::getNewNodeFromLayout() {
    eng::Node* node = readKindLayout();
    setCorrectNodeBasedOnJewelAttributes(node);
    return node;
}

// Each upper bound belongs to its own range: 5 is small, 6 to 10 draw a middle picture, 11 to 20
// are large, 21 to 30 draw a rich one, and 31 upwards is the prize. The draw is added to the first
// tag of the range, so the tags of its pictures must be consecutive in the layout.
int Jewel::pictureTagFor(int value) {
    if (value <= 5) return TAG_SMALL;
    if (value <= 10) return TAG_FIRST_MID + ZelbarUtilities::safeRandBetween(0, MID_PICTURES - 1);
    if (value <= 20) return TAG_LARGE;
    if (value <= 30) return TAG_FIRST_RICH + ZelbarUtilities::safeRandBetween(0, RICH_PICTURES - 1);
    return TAG_PRIZE;
}

// Only turns one picture on and hides none, so the layout must keep its pictures hidden at first.
// A tag the layout lacks changes nothing.
void Jewel::setCorrectNodeBasedOnJewelAttributes(eng::Node* node) const {
    if (!node) return;
    const int shown = pictureTagFor(getPower());
    if (eng::Node* picture = node->getChildByTag(shown)) picture->setVisible(true);
}

// --- Key ---

Key::Key(int power) : KindItem(*itemKindRow(Item::Key), power) {}

// The key's node is hidden, not removed, so it is still there for later calls.
void Key::onReached() {
    AudioStatic::startEvent(KEY_SOUND);
    if (_rootNode) _rootNode->setVisible(false);
    onReachable();
}

// --- MapItem ---

MapItem::MapItem(int variant) : KindItem(*itemKindRow(Item::MapItem), variant) {}

std::string MapItem::toString() const { return variantOf(getPower()).name; }

std::string MapItem::getShopkeeperDescription() const { return variantOf(getPower()).shopkeeper; }

int MapItem::getCost() const { return variantOf(getPower()).cost; }

int MapItem::getMarketValue() const { return variantOf(getPower()).marketValue; }

// Powers count from 1 and the table from 0: power 8 reads entry 7, while 0 and 9 give an empty
// name.
std::string MapItem::treasureMapImage(int variant) {
    if (variant < 1 || variant > LAST_TREASURE_MAP) return "";
    return TREASURE_IMAGES[variant - 1];
}

// The sound starts before the test of the box, so it is heard even when there is no place for the
// picture.
void MapItem::setUpFullScreenDescription(eng::Node* infoBox, int slotIndex) {
    AudioStatic::startEvent(MAP_OPEN_SOUND);
    if (!infoBox) return;
    const MapVariant& variant = variantOf(getPower());
    eng::Node* picture = SpriteLoader::loadLayout(std::string(variant.layout) + LAYOUT_FILE_EXTENSION);
    if (!picture) {
        GF_LOG("Map layout %s.layout is missing: the map shows no picture", variant.layout);
        // An empty node stands in for the missing layout, so the steps below need no null tests of
        // `picture`.
        picture = eng::Node::create();
    }
    std::string image = &variant == &TREASURE ? treasureMapImage(getPower()) : variant.dropImage;
    if (&variant == &TREASURE && !image.empty()) {
        eng::Sprite* sprite = eng::Sprite::create(image);
        // With the anchor at the lower left corner, the position is that of the corner. It is the
        // layout's tagged place if there is one, otherwise the picture's origin.
        sprite->setAnchorPoint(eng::Vec2(0, 0));
        sprite->setPosition(eng::Vec2(0, 0));
        eng::Node* place = picture->getChildByTag(TAG_PICTURE);
        if (place) sprite->setPosition(place->getPosition());
        picture->addChild(sprite);
    }
    // Done only after the layout and the sprite are built, since building them is what needs the
    // image.
    if (!image.empty()) eng::TextureCache::getInstance()->removeTextureForKey(image);
    infoBox->addChild(picture, PICTURE_Z, TAG_PICTURE);
    // The picture moves by one Y_SPACING per slot, so slot 0 leaves it in place, and slots past
    // MAX_SLOT_SHIFT move it no further than that limit.
    if (eng::Node* shown = infoBox->getChildByTag(TAG_PICTURE))
        shown->setPositionY(shown->getPositionY() +
                            SidebarSpacing::Y_SPACING * std::min(float(slotIndex), MAX_SLOT_SHIFT));
}

// Only the sound: the picture added to the info box is not taken away here.
void MapItem::onDeselect() { AudioStatic::startEvent(MAP_CLOSE_SOUND); }
