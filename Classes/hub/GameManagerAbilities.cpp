// The hub's part in the dormant abilities: whether the running game meets an ability's words,
// and the current haven's offer.
#include "game/Haven.h"
#include "game/abilities/AbilityOffers.h"
#include "game/abilities/PlayerAbilities.h"
#include "game/player/Player.h"
#include "hub/GameManager.h"

bool GameManager::evaluateAbilityAvailability(Ability* ability) const {
    if (!ability || !_player) return false;
    return AbilityOffers::isAvailable(*ability, AbilityOffers::progressOf(*_player));
}

void GameManager::refreshAbilityPurchaseAvailability() {
    if (_player && _abilities) AbilityOffers::refresh(*_abilities, AbilityOffers::progressOf(*_player));
}

eng::Node* GameManager::initAbilitiesDisplayFromList() {
    if (!_player || !_abilities || !_haven) return nullptr;
    return AbilityOffers::show(*_abilities, AbilityOffers::progressOf(*_player), *_haven);
}

std::vector<Ability::TYPE> GameManager::getSpirelist(WorldTile::HavenTypes type) const {
    return _haven ? _haven->getSpirelist(type) : std::vector<Ability::TYPE>{};
}
