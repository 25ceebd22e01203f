// The hub's part in the dormant abilities: the current haven's offer, availability read from the
// running game, and the empty set of a normal game.
#include <gtest/gtest.h>

#include "game/Haven.h"
#include "game/abilities/AbilityKinds.h"
#include "game/abilities/PlayerAbilities.h"
#include "tests/game/GameManagerFixture.h"

namespace gftest {
namespace {

TEST_F(GameManagerTest, ANormalGameOffersNoAbilityAtAnySpire) {
    GameManager& hub = newGame();
    hub.visitHaven(WorldTile::QUELMAR);
    EXPECT_EQ(hub.getSpirelist(WorldTile::QUELMAR).size(), 5u);
    EXPECT_TRUE(hub.getSpirelist(WorldTile::NO_HAVEN).empty());
    eng::Node* display = hub.initAbilitiesDisplayFromList();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display, player().getAbilities()->getDisplayNode());
    EXPECT_EQ(display->getChildrenCount(), 0u);
    EXPECT_EQ(display->getContentSize(), eng::Size(40, 10));
}

// The hub reads the player's powers and the progress flags; its display is the current haven's.
TEST_F(GameManagerTest, TheHubOffersTheCurrentHavensAvailableAbilities) {
    GameManager& hub = newGame();
    PlayerAbilities& set = *player().getAbilities();
    for (Ability::TYPE type : {Ability::Freeze, Ability::Geyser, Ability::TsunamiWave})
        set.addAbility(AbilityKinds::make(type, type == Ability::TsunamiWave));
    Ability* freeze = set.getAbilitySet()[0];
    Ability* geyser = set.getAbilitySet()[1];
    EXPECT_FALSE(hub.evaluateAbilityAvailability(freeze));
    EXPECT_FALSE(hub.evaluateAbilityAvailability(geyser)) << "no red power yet";
    StateManager::_instance->hasVisitedVillage = true;
    player().getUnlockedPowers().addElement(true, false, false);
    EXPECT_TRUE(hub.evaluateAbilityAvailability(freeze));
    EXPECT_TRUE(hub.evaluateAbilityAvailability(geyser));

    hub.visitHaven(WorldTile::QUELMAR);
    hub.initAbilitiesDisplayFromList();
    EXPECT_TRUE(freeze->isAvailableForPurchase());
    EXPECT_TRUE(freeze->getNode()->isVisible());
    EXPECT_FALSE(geyser->getNode()->isVisible()) << "not on Quelmar's list";
    hub.visitHaven(WorldTile::TUVO);
    set.cleanupDisplay();
    hub.initAbilitiesDisplayFromList();
    EXPECT_FALSE(freeze->getNode()->isVisible());
    EXPECT_TRUE(geyser->getNode()->isVisible());
}

}  // namespace
}  // namespace gftest
