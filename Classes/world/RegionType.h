// The thirteen region kinds (0: none). A plain integer in the region's state text.
#pragma once

class RegionType {
public:
    enum Type {
        NONE = 0,
        Fraust = 1,
        Kabuzan = 2,
        Dekku = 3,
        Kuu = 4,
        Cascaides = 5,
        Everflect = 6,
        NongShah = 7,
        Fogs = 8,
        Endwilde = 9,
        TheGreatSea = 10,
        TheLongFlame = 11,
        TheLongFlameWestCorridor = 12,
        TheLongFlameEastCorridor = 13
    };
    static constexpr int LAST = TheLongFlameEastCorridor;
};
