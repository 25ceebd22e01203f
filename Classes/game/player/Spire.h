// Spending attribute points on one more point of endurance or of knowledge, or on an ability
// the haven's spire offers.
#pragma once

#include <string>

#include "engine/base/Types.h"

class Ability;
class Haven;
class Player;

class Spire {
public:
    enum SpireGoods { ENDURANCE = 0, KNOWLEDGE = 1 };

    // Endurance: (E - 2) / 3 + 2 points, at most MAX_ENDURANCE_COST. Knowledge: 1 point up to
    // CHEAP_KNOWLEDGE_LIMIT, then 2.
    static constexpr int ENDURANCE_COST_OFFSET = 2;
    static constexpr int ENDURANCE_PER_COST_STEP = 3;
    static constexpr int BASE_ENDURANCE_COST = 2;
    static constexpr int MAX_ENDURANCE_COST = 5;
    static constexpr int CHEAP_KNOWLEDGE_LIMIT = 4;
    static constexpr int CHEAP_KNOWLEDGE_COST = 1;
    static constexpr int KNOWLEDGE_COST = 2;

    // The spire screen hands over the running game's player, and the haven data whose list an
    // ability purchase shows again.
    explicit Spire(Player* player, const Haven* haven = nullptr);

    int getCost(SpireGoods goods) const;
    bool canAfford(SpireGoods goods) const;
    // False (nothing changes) when the points are too few.
    bool buy(SpireGoods goods);
    std::string getStats() const;
    static std::string getShortDescription(SpireGoods goods, int amount);

    // --- abilities ---
    bool canAfford(const Ability* ability) const;
    // Too few points: "NOT enough attribute points" and nothing changes. Otherwise pays, unlocks
    // it, forgets the cost labels and shows the haven's list again.
    void buy(Ability* ability);
    // The shown ability under a point of the player's ability display.
    Ability* tryingToBuy(const eng::Vec2& point, int& index) const;
    static std::string getShortDescription(const Ability* ability);
    void cleanupCostLabels();

private:
    Player* _player;
    const Haven* _haven;
};
