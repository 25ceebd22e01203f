// A member of the dialogue's cast. So far only the cast's names, which also key the voices.
#pragma once

class Actor {
public:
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
