// The cast's portrait layouts and pictures, one table.
#include "screens/DialoguePortraits.h"

namespace DialoguePortraits {

namespace {

// Answers two questions about an actor, which layout to load and which pictures belong to it, from
// one set of entries. Both go through portraitOf, which picks between two separate entries for the
// player and searches the table for the rest, where gender plays no part. An actor without an
// entry gets an empty layout name and an empty list.
struct Portrait {
    Actor::Name actor;
    const char* layout;
    const char* stem;  // six pictures, one per pose, "stem-pose.png"
    const char* pictures[2];  // or these two (the villagers)
};
// The player is absent because portraitOf answers for that actor before searching.
constexpr Portrait PORTRAITS[] = {
    {Actor::MASTER, "BlueMasterPoses.layout", "bluemaster", {}},
    {Actor::HAMISH, "HamishPoses.layout", "hamish", {}},
    {Actor::BEASLEY, "BeasleyPoses.layout", "beasley", {}},
    {Actor::HANA, "HanaPoses.layout", "hana", {}},
    {Actor::BUKKI, "BukkiPoses.layout", "bukki", {}},
    {Actor::VILLAGER_1, "VillagerPoses1.layout", nullptr, {"villagers0.png", "villagers1.png"}},
    {Actor::VILLAGER_2, "VillagerPoses2.layout", nullptr, {"villagers2.png", "villagers3.png"}},
    {Actor::VILLAGER_3, "VillagerPoses3.layout", nullptr, {"villagers4.png", "villagers5.png"}},
};
constexpr Portrait MALE_PLAYER = {Actor::PLAYER, "NoahPoses.layout", "noah", {}};
constexpr Portrait FEMALE_PLAYER = {Actor::PLAYER, "FreyaPoses.layout", "freya", {}};
// These are looped over and not indexed by pose, so their order need not follow the enum.
constexpr const char* POSE_PICTURES[] = {"closedeyes", "happy", "neutral", "serious", "shocked", "unconvinced"};
constexpr const char* PICTURE_EXTENSION = ".png";

const Portrait* portraitOf(Actor::Name actor, bool playerIsMale) {
    if (actor == Actor::PLAYER) return playerIsMale ? &MALE_PLAYER : &FEMALE_PLAYER;
    for (const Portrait& portrait : PORTRAITS)
        if (portrait.actor == actor) return &portrait;
    return nullptr;
}

}  // namespace

std::string layoutFile(Actor::Name actor, bool playerIsMale) {
    const Portrait* portrait = portraitOf(actor, playerIsMale);
    return portrait ? portrait->layout : "";
}

std::vector<std::string> images(Actor::Name actor, bool playerIsMale) {
    const Portrait* portrait = portraitOf(actor, playerIsMale);
    std::vector<std::string> names;
    if (!portrait) return names;
    // A null stem selects the fixed pair of pictures.
    if (portrait->stem) {
        // The stem "hana" gives "hana-closedeyes.png" first and "hana-unconvinced.png" last.
        for (const char* pose : POSE_PICTURES) names.push_back(std::string(portrait->stem) + "-" + pose + PICTURE_EXTENSION);
    } else {
        for (const char* picture : portrait->pictures) names.emplace_back(picture);
    }
    return names;
}

}  // namespace DialoguePortraits
