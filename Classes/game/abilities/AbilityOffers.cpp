// The requirement words as a table of what each asks, and the haven's offer built from them.
#include "game/abilities/AbilityOffers.h"

#include "engine/base/Log.h"
#include "game/Haven.h"
#include "game/abilities/Ability.h"
#include "game/abilities/PlayerAbilities.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"

namespace {

using Progress = AbilityOffers::Progress;
using Test = bool (*)(const Progress&);

// Asks for an unlocked ability, not one that is merely in the set. Without a set the word fails.
// Each kind used below becomes its own function, whose address fits Test.
template <Ability::TYPE Kind>
bool hasAbility(const Progress& progress) {
    return progress.abilities && progress.abilities->isAbilityUnlocked(Kind);
}

struct Word {
    const char* word;
    Test holds;
};
// The spelling must match the requirement words in the ability rows exactly, capitals included.
// The lambdas capture nothing, which is what lets them be stored as plain function pointers.
const Word WORDS[] = {
    {"HAS_RED", [](const Progress& p) { return p.unlockedPowers.hasRed(); }},
    {"HAS_YELLOW", [](const Progress& p) { return p.unlockedPowers.hasYellow(); }},
    {"FIRST_VILLAGE", [](const Progress& p) { return p.hasVisitedVillage; }},
    {"HAS_GO_WITH_THE_FLOW", hasAbility<Ability::GoWithTheFlow>},
    {"HAS_FREEZE", hasAbility<Ability::Freeze>},
    {"HAS_TSUNAMI_WAVE", hasAbility<Ability::TsunamiWave>},
    {"HAS_ICEBOLT", hasAbility<Ability::Icebolt>},
    {"HAS_FROST", hasAbility<Ability::Frost>},
};

bool holds(const std::string& word, const Progress& progress) {
    for (const Word& known : WORDS)
        if (word == known.word) return known.holds(progress);
    eng::log("ERROR: '%s' not a valid ability availability requirement", word.c_str());
    return false;
}

}  // namespace

// A snapshot of the powers and the village flag, but a borrowed pointer to the ability set: the
// result must not be used after that set is gone.
AbilityOffers::Progress AbilityOffers::progressOf(const Player& player) {
    Progress progress;
    progress.unlockedPowers = player.getUnlockedPowers();
    progress.hasVisitedVillage = StateManager::_instance && StateManager::_instance->hasVisitedVillage;
    progress.abilities = player.getAbilities();
    return progress;
}

// An ability without words is available at once, as Erosion is; Blizzard needs both Frost and
// Icebolt unlocked.
bool AbilityOffers::isAvailable(const Ability& ability, const Progress& progress) {
    for (const std::string& word : ability.getRequirementsForAvailability())
        if (!holds(word, progress)) return false;
    return true;
}

// The mark is only ever set: an ability whose words stop holding later stays available.
void AbilityOffers::refresh(PlayerAbilities& abilities, const Progress& progress) {
    for (Ability* ability : abilities.getAbilitySet())
        if (isAvailable(*ability, progress)) ability->makeAvailableForPurchase();
}

// The refresh has to come first, because the display skips abilities not yet marked as available.
eng::Node* AbilityOffers::show(PlayerAbilities& abilities, const Progress& progress, const Haven& haven) {
    refresh(abilities, progress);
    abilities.initDisplayFromList(haven.getSpirelist(haven.getType()));
    return abilities.getDisplayNode();
}
