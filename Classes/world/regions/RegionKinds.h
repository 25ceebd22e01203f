// The thirteen region kinds. Each fixes its kind number, centre, havens, shrine, authored maps,
// labels and tile rule, all read from the kinds' tables and rules (RegionFromTables), so a kind
// class is its constructor; a kind's own overrides (flavour effects) grow here.
#pragma once

#include "world/RegionFromTables.h"

template <RegionType::Type KIND>
class RegionKind : public RegionFromTables {
public:
    static constexpr RegionType::Type TYPE = KIND;
    explicit RegionKind(ZelbarGridPosition key) : RegionFromTables(KIND, key) {}
};

using Fraust = RegionKind<RegionType::Fraust>;
using Kabuzan = RegionKind<RegionType::Kabuzan>;
using Dekku = RegionKind<RegionType::Dekku>;
using Kuu = RegionKind<RegionType::Kuu>;
using Cascaides = RegionKind<RegionType::Cascaides>;
using Everflect = RegionKind<RegionType::Everflect>;
using NongShah = RegionKind<RegionType::NongShah>;
using Fogs = RegionKind<RegionType::Fogs>;
using Endwilde = RegionKind<RegionType::Endwilde>;
using TheGreatSea = RegionKind<RegionType::TheGreatSea>;
using TheLongFlame = RegionKind<RegionType::TheLongFlame>;
using TheLongFlameWestCorridor = RegionKind<RegionType::TheLongFlameWestCorridor>;
using TheLongFlameEastCorridor = RegionKind<RegionType::TheLongFlameEastCorridor>;

namespace RegionKinds {
// A new region object of the kind at the key (not generated); null for NONE or an unknown kind.
Region* create(RegionType::Type kind, ZelbarGridPosition key);
}  // namespace RegionKinds
