// The thirteen ability kinds. Each reads its row of the table in AbilityKinds.cpp: its name,
// cost, passive flag, requirement words, icon and the notification its use posts.
#pragma once

#include "game/abilities/Ability.h"

template <Ability::TYPE Kind>
class AbilityKind : public Ability {
public:
    explicit AbilityKind(bool unlocked) : Ability(Kind, unlocked) {}
    bool use() override { return postUsed(Kind); }
    std::string getDescription() const override { return rowFor(Kind).description; }
};

class GoWithTheFlow : public AbilityKind<Ability::GoWithTheFlow> { using AbilityKind::AbilityKind; };
class ChoseYourOwnLuck : public AbilityKind<Ability::ChoseYourOwnLuck> { using AbilityKind::AbilityKind; };
class TsunamiWave : public AbilityKind<Ability::TsunamiWave> { using AbilityKind::AbilityKind; };
class Freeze : public AbilityKind<Ability::Freeze> { using AbilityKind::AbilityKind; };
class Frost : public AbilityKind<Ability::Frost> { using AbilityKind::AbilityKind; };
class Icebolt : public AbilityKind<Ability::Icebolt> { using AbilityKind::AbilityKind; };
class Blizzard : public AbilityKind<Ability::Blizzard> { using AbilityKind::AbilityKind; };
class Geyser : public AbilityKind<Ability::Geyser> { using AbilityKind::AbilityKind; };
class AquaticLife : public AbilityKind<Ability::AquaticLife> { using AbilityKind::AbilityKind; };
class FreshWinds : public AbilityKind<Ability::FreshWinds> { using AbilityKind::AbilityKind; };
class Rainbow : public AbilityKind<Ability::Rainbow> { using AbilityKind::AbilityKind; };
class FrozenLuck : public AbilityKind<Ability::FrozenLuck> { using AbilityKind::AbilityKind; };
class TsunamiBlast : public AbilityKind<Ability::TsunamiBlast> { using AbilityKind::AbilityKind; };

namespace AbilityKinds {
// An autoreleased ability of the kind (every holder retains it), or null for a number that
// names no kind.
Ability* make(Ability::TYPE type, bool unlocked);
}  // namespace AbilityKinds
