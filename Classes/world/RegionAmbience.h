// The ambience a region kind plays: started by the map, by the market and the spire on their way
// back to the haven screen and by the quiet rooms on theirs, and stopped by the haven's buildings.
#pragma once

#include "frame/audio/AudioManager.h"
#include "world/RegionType.h"

namespace RegionAmbience {

// Who asks. The map (and the market and the spire) know every kind that has an ambience; the
// quiet rooms leave out Cascaides and Everflect, which play their neighbours' ambiences; the
// haven's buildings stop only the six kinds' own, not the corridors' either.
enum Use { MAP, ROOMS, HAVEN_STOP };

// The region's ambience event for that use, or EVENT_COUNT for a kind with none: 1 Fraust, 2 and
// 5 Kabuzan, 3 and 6 Dekku, 8 the Fogs, 9 the Endwilde, 11 to 13 the Long Flame.
AudioManager::Event forRegion(RegionType::Type kind, Use use = MAP);
// Starts it (nothing for a kind with none).
void start(RegionType::Type kind, Use use = MAP);

}  // namespace RegionAmbience
