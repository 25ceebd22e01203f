// The moments at which the story director tests its events' triggers.
#pragma once

namespace StoryTrigger {
enum Type { AT_MAP_LOCATION = 0, ON_LAUNCH_MAP_PUZZLE = 1, ON_PUZZLE_ENDED = 2, ON_ENTER_HAVEN = 3, ON_EXIT_HAVEN = 4 };
}
