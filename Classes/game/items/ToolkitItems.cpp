// The golem's heart, the special rewards' names and the ring's toggle.
#include "game/items/ToolkitItems.h"

#include <cstdio>

#include "engine/Engine.h"
#include "frame/values/Notifications.h"
#include "game/player/DrawOptions.h"

namespace {

// The heart's texts by variant (the fail response is the row's, shared by both).
struct HeartTexts {
    const char* name;
    const char* description;
    const char* shopkeeper;
    const char* usedNotification;
};
// The Eidolon variant still announces itself with GOLEMS_HEART_USED, though its shown name is
// Eidolon's Heart.
constexpr HeartTexts RUSHER_HEART = {"Rusher's Heart", "[m]Conjure[/m] a harmony Rusher [m]Eidolon[/m] next to you.",
                                     "An amazing artifact, the Heart of a Rusher [m]EIDOLON[/m] spirit.",
                                     Notifications::RUSHERS_HEART_USED};
constexpr HeartTexts EIDOLON_HEART = {"Eidolon's Heart", "[m]Conjure[/m] a harmony [m]Eidolon[/m] next to you.",
                                      "An amazing artifact, the Heart of an [m]EIDOLON[/m] spirit.",
                                      Notifications::GOLEMS_HEART_USED};

// Hands back a reference to one of the two constant tables, so nothing is copied and the text
// pointers stay valid for the whole run. Since isRusher() tests for power 1 exactly, a heart of
// another power gets the Eidolon texts.
const HeartTexts& heartTexts(bool rusher) { return rusher ? RUSHER_HEART : EIDOLON_HEART; }

constexpr const char* ATTRIBUTE_POINT_NAME = "%d free attribute point";
constexpr const char* PLURAL = "s";

}  // namespace

// --- GolemHeart ---

GolemHeart::GolemHeart(int power) : KindItem(*itemKindRow(Item::GolemHeart), power) {}

std::string GolemHeart::toString() const { return heartTexts(isRusher()).name; }

std::string GolemHeart::getDescription() const { return heartTexts(isRusher()).description; }

std::string GolemHeart::getShopkeeperDescription() const { return heartTexts(isRusher()).shopkeeper; }

// Only announces the use: nothing is conjured in this method itself.
bool GolemHeart::use() {
    eng::NotificationCenter::getInstance()->postNotification(heartTexts(isRusher()).usedNotification);
    return true;
}

eng::Node* GolemHeart::getNewNodeFromLayout() {
    eng::Node* node = readKindLayout();
    // Both variants are looked up as children of the one layout. Each visibility is set
    // explicitly, so the result does not depend on how the layout had them, and a missing child is
    // skipped.
    if (eng::Node* variant = node->getChildByTag(isRusher() ? TAG_RUSHER : TAG_EIDOLON)) variant->setVisible(true);
    if (eng::Node* other = node->getChildByTag(isRusher() ? TAG_EIDOLON : TAG_RUSHER)) other->setVisible(false);
    return node;
}

// --- the special rewards ---

FreeAttributeItem::FreeAttributeItem(int count) : KindItem(*itemKindRow(Item::FreeAttributeItem), count) {}

std::string FreeAttributeItem::toString() const {
    std::string format = ATTRIBUTE_POINT_NAME;
    // The last word of the format is "point", so the plural can simply be appended: a count of 3
    // gives "3 free attribute points", a count of 1 stays singular.
    if (getCount() > 1) format += PLURAL;
    char text[64];
    // The longest result is 32 characters, ten digits and the plural text, so it fits the buffer
    // with its terminator.
    std::snprintf(text, sizeof text, format.c_str(), getCount());
    return text;
}

FreeLevel::FreeLevel(int count) : KindItem(*itemKindRow(Item::FreeLevel), count) {}

// --- RusherRing ---

RusherRing::RusherRing(int power) : KindItem(*itemKindRow(Item::RusherRing), power) {}

void RusherRing::initToggleSprites() {
    // Set before the base call, so that the base already finds the right mode when it sets up the
    // sprites.
    _toggleMode = DrawOptions::taplessSet;
    KindItem::initToggleSprites();
}

bool RusherRing::use() {
    switchToggle();
    return KindItem::use();
}
