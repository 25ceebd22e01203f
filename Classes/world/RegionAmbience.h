// The ambience a region kind plays, started by the map and again by the haven's rooms
// on their way back to the haven screen.
#pragma once

#include "frame/audio/AudioManager.h"
#include "world/RegionType.h"

namespace RegionAmbience {

// The region's ambience event, or EVENT_COUNT for a kind with none: 1 Fraust, 2 and 5 Kabuzan,
// 3 and 6 Dekku, 8 the Fogs, 9 the Endwilde, 11 to 13 the Long Flame.
AudioManager::Event forRegion(RegionType::Type kind);
// Starts it (nothing for a kind with none).
void start(RegionType::Type kind);

}  // namespace RegionAmbience
