// The thirteen ability kinds as rows: name, cost, passive flag, requirement words, the
// notification a use posts, the icon (a layout, or the water cells of a piece) and what it does.
#include "game/abilities/AbilityKinds.h"

#include "engine/notify/NotificationCenter.h"
#include "frame/kit/Create.h"
#include "frame/values/Notifications.h"

namespace {

using A = Ability;
namespace N = Notifications;

// The rows must stand in the order of Ability::TYPE, because rowFor uses the type as the index. A
// row too many does not compile, but a missing one would leave a zero-filled row at the end, whose
// null name the Ability constructor would copy into a string. A row with a layout leaves its cells
// empty, so hasIconCell is false everywhere for that kind. The rows hold vectors and are filled at
// program start, so a static initialiser in another source file must not rely on them.
const Ability::Row ROWS[Ability::TYPE_COUNT] = {
    {A::GoWithTheFlow, "GoWithTheFlow", "GO WITH THE FLOW", 1, false, {"CHOSE_YOUR_OWN_LUCK"},
     N::GO_WITH_THE_FLOW_USED, nullptr, {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}},
     "Keeps one of your pieces at random and gives you one more of it for every other shape you lose."},
    {A::ChoseYourOwnLuck, "ChoseYourOwnLuck", "CHOSE YOUR OWN LUCK", 1, false, {}, N::CHOSE_YOUR_OWN_LUCK_USED,
     nullptr, {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {4, 4}}, "Shuffles your pieces into new ones."},
    {A::TsunamiWave, "TsunamiWave", "EROSION", 2, false, {}, N::TSUNAMI_WAVE_USED, nullptr,
     {{0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 4}}, "Every rock tile has an even chance of washing into water."},
    {A::Freeze, "Freeze", "FREEZE", 1, false, {"FIRST_VILLAGE"}, N::FREEZE_USED, nullptr,
     {{0, 1}, {1, 1}, {1, 0}, {2, 1}, {3, 1}, {3, 0}, {4, 1}},
     "Gives up one of your pieces at random to freeze every golem for 3 turns."},
    {A::Frost, "Frost", "FROST", 2, true, {"HAS_FREEZE"}, N::FROST_USED, "Frost.layout", {},
     "Your water powers freeze the water golems they touch."},
    {A::Icebolt, "Icebolt", "ICE BOLT", 2, true, {"HAS_TSUNAMI_WAVE", "HAS_FREEZE"}, N::ICEBOLT_USED, "Icebolt.layout",
     {}, "Your water power stuns the golems it touches for a turn."},
    {A::Blizzard, "Blizzard", "BLIZZARD", 3, false, {"HAS_FROST", "HAS_ICEBOLT"}, N::BLIZZARD_USED, nullptr,
     {{0, 0}, {1, 1}, {2, 2}, {1, 3}, {2, 4}}, "Gives up one of your pieces at random to freeze every golem for 3 turns."},
    {A::Geyser, "Geyser", "GEYSER", 2, false, {"HAS_TSUNAMI_WAVE", "HAS_RED"}, N::GEYSER_USED, nullptr,
     {{0, 3}, {1, 3}, {2, 2}, {2, 1}, {2, 0}}, "Each water cell of your pieces has a one in four chance of turning to fog."},
    {A::AquaticLife, "AquaticLife", "AQUATIC LIFE", 2, false, {"HAS_GO_WITH_THE_FLOW", "HAS_YELLOW"},
     N::AQUATIC_LIFE_USED, nullptr, {{1, 1}, {1, 3}, {2, 2}, {3, 1}, {3, 3}, {4, 1}, {4, 2}, {4, 3}},
     "Some water cells of your pieces come to life."},
    {A::FreshWinds, "FreshWinds", "FRESH WINDS", 2, false, {"HAS_GO_WITH_THE_FLOW", "HAS_RED"}, N::FRESH_WINDS_USED,
     nullptr, {{0, 0}, {1, 1}, {0, 2}, {2, 2}, {1, 3}, {3, 3}, {2, 4}},
     "Each fog tile has a one in five chance of clearing."},
    {A::Rainbow, "Rainbow", "RAINBOW", 3, false, {"HAS_FREEZE", "HAS_YELLOW"}, N::RAINBOW_USED, nullptr,
     {{1, 1}, {1, 2}, {2, 3}, {3, 3}, {4, 2}, {4, 1}}, "Some water cells of your pieces take on random colours."},
    {A::FrozenLuck, "FrozenLuck", "FROZEN LUCK", 2, false, {"HAS_FREEZE", "HAS_GO_WITH_THE_FLOW"}, N::FROZEN_LUCK_USED,
     "Frost.layout", {}, "The pieces you did not play stay with you into the next puzzle, for 1 endurance."},
    {A::TsunamiBlast, "TsunamiBlast", "WATER BLAST", 3, true, {"HAS_TSUNAMI_WAVE"}, N::TSUNAMI_BLAST_USED,
     "TsunamiBlast.layout", {}, "Erosion also washes each other tile into water one time in ten."},
};

// One plain function per class, all with the same signature, so that MAKERS can hold their
// addresses. K needs a constructor that takes the unlocked flag.
template <class K>
Ability* makeKind(bool unlocked) {
    return kit::createAutoreleased<K>(unlocked);
}

using Maker = Ability* (*)(bool);
// Same order as the enum, like ROWS. Two entries swapped here would still compile, yet make would
// return an ability whose type, name and notification are those of the other kind.
const Maker MAKERS[Ability::TYPE_COUNT] = {
    makeKind<GoWithTheFlow>, makeKind<ChoseYourOwnLuck>, makeKind<TsunamiWave>, makeKind<Freeze>,
    makeKind<Frost>,         makeKind<Icebolt>,          makeKind<Blizzard>,    makeKind<Geyser>,
    makeKind<AquaticLife>,   makeKind<FreshWinds>,       makeKind<Rainbow>,     makeKind<FrozenLuck>,
    makeKind<TsunamiBlast>,
};

}  // namespace

// A type out of range falls back to row 0 instead of reading past the table, so the caller always
// gets a usable reference. It points into the table itself and needs no copy.
const Ability::Row& Ability::rowFor(TYPE type) {
    const int index = (type >= 0 && type < TYPE_COUNT) ? int(type) : 0;
    return ROWS[index];
}

// The true result means only that the notification was posted, not that anything acted on it.
// Freeze's use, for example, comes here with type 3, takes row 3 and posts FREEZE_USED.
bool Ability::postUsed(TYPE type) {
    eng::NotificationCenter::getInstance()->postNotification(rowFor(type).usedNotification);
    return true;
}

// A number outside 0 to 12 gives null here, where rowFor would give row 0, so callers must test
// the result. Type 12 picks the last maker and returns a TsunamiBlast; 13 and -1 are refused
// before the table is indexed.
Ability* AbilityKinds::make(Ability::TYPE type, bool unlocked) {
    if (type < 0 || type >= Ability::TYPE_COUNT) return nullptr;
    return MAKERS[type](unlocked);
}
