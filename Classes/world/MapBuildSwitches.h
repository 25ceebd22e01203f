// The build switches the map reads. The launch keeps the whole list (AppDelegate); the world
// may not include the launch, so the few it needs are repeated here with the same values.
#pragma once

namespace MapBuildSwitches {

inline constexpr bool HIDE_FOG_OF_WAR = false;
inline constexpr bool MAP_DEBUG = false;
inline constexpr bool HIDE_MAP_SHIT_FOR_SCREENSHOTS = false;
inline constexpr bool FORCE_STORMS = false;

}  // namespace MapBuildSwitches
