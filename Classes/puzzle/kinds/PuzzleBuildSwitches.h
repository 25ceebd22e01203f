// The build switch the puzzle kinds read, defined here (the puzzle may not include the launch);
// the launch's whole list (AppDelegate) names this same one.
#pragma once

namespace PuzzleBuildSwitches {

inline constexpr bool FORCE_SPECIAL_REWARD = false;

}  // namespace PuzzleBuildSwitches
