// The spire's prices and purchases.
#include "game/player/Spire.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "frame/kit/Check.h"
#include "game/abilities/Ability.h"
#include "game/abilities/AbilityOffers.h"
#include "game/abilities/PlayerAbilities.h"
#include "game/player/Player.h"

// Both pointers are kept but not owned, so the player and the haven must outlive the spire.
Spire::Spire(Player* player, const Haven* haven) : _player(player), _haven(haven) {}

int Spire::getCost(SpireGoods goods) const {
    GF_CHECK_RETURN_VALUE(_player, "The spire has no player", 0);
    if (goods == ENDURANCE) {
        const int endurance = _player->getEndurance();
        // Integer division raises the price by one every three points: endurance 2 to 4 costs 2, 5
        // to 7 costs 3, and from 11 on the cap of 5 holds.
        return std::min((endurance - ENDURANCE_COST_OFFSET) / ENDURANCE_PER_COST_STEP + BASE_ENDURANCE_COST,
                        MAX_ENDURANCE_COST);
    }
    return _player->getKnowledge() <= CHEAP_KNOWLEDGE_LIMIT ? CHEAP_KNOWLEDGE_COST : KNOWLEDGE_COST;
}

bool Spire::canAfford(SpireGoods goods) const {
    return _player && _player->getAttributePoints() >= getCost(goods);
}

// The price depends on the current value, so the points are spent before the value is raised. At
// endurance 4 the purchase costs 2; with the order reversed it would be priced at 5 and cost 3.
bool Spire::buy(SpireGoods goods) {
    if (!canAfford(goods)) return false;
    _player->spendAttributePoints(getCost(goods));
    if (goods == ENDURANCE) _player->setEndurance(_player->getEndurance() + 1);
    else _player->setKnowledge(_player->getKnowledge() + 1);
    return true;
}

std::string Spire::getStats() const {
    GF_CHECK_RETURN_VALUE(_player, "The spire has no player", "");
    char text[160];
    std::snprintf(text, sizeof text, "Attribute Points: %d\nEndurance: %d\nKnowledge: %d\n",
                  _player->getAttributePoints(), _player->getEndurance(), _player->getKnowledge());
    return text;
}

std::string Spire::getShortDescription(SpireGoods goods, int amount) {
    char text[64];
    std::snprintf(text, sizeof text, goods == ENDURANCE ? "%d endurance" : "%d knowledge", amount);
    return text;
}

// --- abilities ---

bool Spire::canAfford(const Ability* ability) const {
    return _player && ability && _player->getAttributePoints() >= ability->getCost();
}

void Spire::buy(Ability* ability) {
    GF_CHECK_RETURN(ability, "The spire was asked to sell no ability");
    // This also refuses when there is no player, so the lines below can use _player.
    if (!canAfford(ability)) {
        eng::log("NOT enough attribute points");
        return;
    }
    _player->spendAttributePoints(ability->getCost());
    ability->unlock();
    cleanupCostLabels();
    PlayerAbilities* abilities = _player->getAbilities();
    // The ability is already paid for and unlocked here; what follows only renews the display. The
    // offers are worked out after unlock(), so they take the purchase into account.
    if (!abilities) return;
    abilities->cleanupDisplay();
    if (_haven) AbilityOffers::show(*abilities, AbilityOffers::progressOf(*_player), *_haven);
}

Ability* Spire::tryingToBuy(const eng::Vec2& point, int& index) const {
    // Set first, so the caller gets -1 when there is no player or no ability set to ask.
    index = -1;
    PlayerAbilities* abilities = _player ? _player->getAbilities() : nullptr;
    return abilities ? abilities->hitAbility(point, index) : nullptr;
}

std::string Spire::getShortDescription(const Ability* ability) { return ability ? ability->getName() : ""; }

void Spire::cleanupCostLabels() {
    if (PlayerAbilities* abilities = _player ? _player->getAbilities() : nullptr) abilities->forgetCostLabels();
}
