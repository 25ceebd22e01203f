// The dialogue cast's names, which also key the voices. Earlier code names them through this
// header; `Actor` inherits them, so they keep the owner's spelling (Actor::...).
#pragma once

struct ActorNames {
    enum Name {
        UNNAMED = 0,
        PLAYER = 1,
        MASTER = 2,
        HAMISH = 3,
        BEASLEY = 4,
        HANA = 5,
        BUKKI = 6,
        VILLAGER_1 = 7,
        VILLAGER_2 = 8,
        VILLAGER_3 = 9
    };
};
