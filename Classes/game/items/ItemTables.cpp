// The reward and scavenge tables, as the designers tuned them.
#include "game/items/ItemTables.h"

namespace ItemTables {

using I = Item;

// The position is the tier, 0 to 5, so inserting a list in the middle renumbers the tiers after
// it. Repeats act as weights: in tier 0 CelerityPotion fills two of three places, so it comes up 2
// times in 3 and EmpoweredPotion 1 in 3, while each of the eight scrolls in tier 3 has 1 in 8. No
// list may be empty, since there would be nothing to draw. The size 6 is repeated in the header: a
// seventh list fails to compile until both change, but a removed one silently leaves an empty tier
// at the end.
const std::array<std::vector<Item::ItemType>, 6> REWARD_TIERS = {{
    {I::EmpoweredPotion, I::CelerityPotion, I::CelerityPotion},
    {I::BalanceCrystal, I::StunCrystal, I::CelerityPotion, I::TeleportationCrystal},
    {I::GolemHeart, I::CrystalOfBlizzard},
    {I::MoonScroll, I::CrossScroll, I::ArrowheadScroll, I::SnakeScroll, I::BeamScroll, I::HalberdScroll,
     I::PinnacleScroll, I::AxeScroll},
    {I::WhirlwindScroll, I::BowScroll, I::WallScroll, I::FlagScroll},
    {I::KnowledgeMedallion, I::EnduranceMedallion},
}};

// One entry per roll from 6 to 97, ten to a line (the first line starts at roll 6).
const std::array<Item::ItemType, LAST_ROLL - FIRST_ROLL + 1> ITEMS_BY_ROLL = {
    // 6..15
    I::LiquidLuck, I::Jewel, I::LiquidLuck, I::Jewel, I::CelerityPotion, I::Jewel, I::CelerityPotion, I::Jewel,
    I::EmpoweredPotion, I::EndurancePotion,
    // 16..25
    I::Jewel, I::EndurancePotion, I::EmpoweredPotion, I::BalanceCrystal, I::Jewel, I::BalanceCrystal, I::Jewel,
    I::BalanceCrystal, I::StunCrystal, I::Jewel,
    // 26..35
    I::StunCrystal, I::Jewel, I::StunCrystal, I::TeleportationCrystal, I::Jewel, I::TeleportationCrystal, I::Jewel,
    I::TeleportationCrystal, I::GolemHeart, I::Jewel,
    // 36..45
    I::GolemHeart, I::Jewel, I::Jewel, I::Jewel, I::CrystalOfBlizzard, I::Jewel, I::GolemHeart, I::Jewel,
    I::CrystalOfBlizzard, I::Jewel,
    // 46..55
    I::MoonScroll, I::Jewel, I::MoonScroll, I::MoonScroll, I::CrossScroll, I::SnakeScroll, I::CrossScroll,
    I::SnakeScroll, I::CrossScroll, I::SnakeScroll,
    // 56..65
    I::Jewel, I::Jewel, I::Jewel, I::Jewel, I::CrystalOfBlizzard, I::BeamScroll, I::AxeScroll, I::BeamScroll,
    I::BeamScroll, I::CrystalOfBlizzard,
    // 66..75
    I::AxeScroll, I::CrystalOfBlizzard, I::Jewel, I::Jewel, I::Jewel, I::Jewel, I::Jewel, I::Jewel, I::Jewel,
    I::Jewel,
    // 76..85
    I::Jewel, I::Jewel, I::Jewel, I::Jewel, I::HalberdScroll, I::PinnacleScroll, I::HalberdScroll,
    I::PinnacleScroll, I::HalberdScroll, I::FlagScroll,
    // 86..95
    I::WhirlwindScroll, I::BowScroll, I::WhirlwindScroll, I::FlagScroll, I::WhirlwindScroll, I::BowScroll,
    I::FlagScroll, I::WhirlwindScroll, I::BowScroll, I::WhirlwindScroll,
    // 96..97
    I::BowScroll, I::BowScroll,
};

}  // namespace ItemTables
