// Making a region object of a kind.
#include "world/regions/RegionKinds.h"

namespace {

// Turns a runtime kind number into a concrete region object through a table of functions, each one
// an instantiation of this template.
template <class Kind>
Region* make(ZelbarGridPosition key) {
    return new Kind(key);
}

using Maker = Region* (*)(ZelbarGridPosition);
// By kind number; 0 (none) makes nothing.
constexpr Maker MAKERS[RegionType::LAST + 1] = {
    nullptr,
    make<Fraust>,
    make<Kabuzan>,
    make<Dekku>,
    make<Kuu>,
    make<Cascaides>,
    make<Everflect>,
    make<NongShah>,
    make<Fogs>,
    make<Endwilde>,
    make<TheGreatSea>,
    make<TheLongFlame>,
    make<TheLongFlameWestCorridor>,
    make<TheLongFlameEastCorridor>,
};

}  // namespace

Region* RegionKinds::create(RegionType::Type kind, ZelbarGridPosition key) {
    // Keeps the index inside MAKERS and away from its null slot 0, which would crash if called.
    if (kind <= RegionType::NONE || kind > RegionType::LAST) return nullptr;
    return MAKERS[kind](key);
}
