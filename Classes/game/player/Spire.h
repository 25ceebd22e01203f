// Spending attribute points on one more point of endurance or of knowledge.
#pragma once

#include <string>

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

    // The spire screen hands over the running game's player.
    explicit Spire(Player* player);

    int getCost(SpireGoods goods) const;
    bool canAfford(SpireGoods goods) const;
    // False (nothing changes) when the points are too few.
    bool buy(SpireGoods goods);
    std::string getStats() const;
    static std::string getShortDescription(SpireGoods goods, int amount);

private:
    Player* _player;
};
