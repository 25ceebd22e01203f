// The build switches the puzzle kinds read. The launch keeps the whole list (AppDelegate); the
// puzzle may not include the launch, so the few it needs are repeated here with the same values.
#pragma once

namespace PuzzleBuildSwitches {

inline constexpr bool FORCE_SPECIAL_REWARD = false;

}  // namespace PuzzleBuildSwitches
