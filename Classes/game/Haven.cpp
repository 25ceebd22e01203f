// The spire lists by haven type: the first haven's five kinds, grown along the blue road, and
// the other colours' havens with their own few.
#include "game/Haven.h"

namespace {

using A = Ability;
using H = WorldTileTypes;

// One row gives the same list to several haven types.
struct SpireListRow {
    std::vector<H::HavenTypes> havens;
    Haven::SpireList kinds;
};

const Haven::SpireList FIRST_HAVEN = {A::Freeze, A::TsunamiWave, A::GoWithTheFlow, A::TsunamiBlast, A::Frost};
// Starts with the five kinds of FIRST_HAVEN in the same order, then adds three.
const Haven::SpireList BLUE_ROAD = {A::Freeze,     A::TsunamiWave, A::GoWithTheFlow, A::TsunamiBlast,
                                    A::Frost,      A::Icebolt,     A::FrozenLuck,    A::Blizzard};

// Takes the first list by value, so the shared constant stays unchanged. BLUE_ROAD's eight kinds
// joined with two more give ten, the added ones last.
Haven::SpireList joined(Haven::SpireList first, const Haven::SpireList& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

const std::vector<SpireListRow>& rows() {
    // Built once, on the first call, and shared by every Haven constructed after that.
    static const std::vector<SpireListRow> table = {
        {{H::QUELMAR}, FIRST_HAVEN},
        {{H::TREVASK, H::OSTREL}, BLUE_ROAD},
        {{H::TUVO, H::DALUMERIN, H::SELOVARI}, {A::Geyser, A::FreshWinds}},
        {{H::WESKARO, H::VIMO, H::TOLVANI}, {A::AquaticLife, A::Rainbow}},
        {{H::CAZMIR_OUTPOST}, joined(BLUE_ROAD, {A::Geyser, A::FreshWinds})},
        {{H::CAMP_TALLISK}, joined(BLUE_ROAD, {A::AquaticLife, A::Rainbow})},
        {{H::FORT_NEMBO}, {A::Freeze}},
    };
    return table;
}

}  // namespace

// Flattens the rows into one map entry per haven type. A type named in two rows would keep the
// later row's list.
Haven::Haven(WorldTileTypes::HavenTypes type) : _type(type) {
    for (const SpireListRow& row : rows())
        for (H::HavenTypes haven : row.havens) _spireLists[haven] = row.kinds;
}

// Looks up the type asked for, not the one being visited.
Haven::SpireList Haven::getSpirelist(WorldTileTypes::HavenTypes type) const {
    const auto found = _spireLists.find(type);
    return found == _spireLists.end() ? SpireList{} : found->second;
}
