// The build switches the map reads, defined here (the world may not include the launch); the
// launch's whole list (AppDelegate) names these same ones.
#pragma once

namespace MapBuildSwitches {

inline constexpr bool HIDE_FOG_OF_WAR = false;
inline constexpr bool HIDE_MAP_SHIT_FOR_SCREENSHOTS = false;
inline constexpr bool FORCE_STORMS = false;

// Off in the game; a test build turns it on (CMake option GF_MAP_DEBUG, and the test program
// test_map_debug). It is defined in one place (MapBuildSwitches.cpp), so a program built with
// it on links that one definition compiled with the switch set and every reader agrees.
extern const bool MAP_DEBUG;

}  // namespace MapBuildSwitches
