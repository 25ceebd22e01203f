// The build switches the save image reads. The launch keeps the whole list (AppDelegate); the
// game may not include the launch, so the two it needs are repeated here with the same values.
//
// Neither path is built: copying a packaged save into a slot and posting saves to a collection
// endpoint stay out of the game until they are built safely (an upload would send the player's
// name and save unencoded to a fixed host).
#pragma once

namespace SaveBuildSwitches {

inline constexpr bool USE_EMBEDDED_SAVE_DATA = false;
inline constexpr bool UPLOAD_SAVE_FILE_TO_CLOUD = false;

static_assert(!USE_EMBEDDED_SAVE_DATA, "copying the embedded save into a slot is not built");
static_assert(!UPLOAD_SAVE_FILE_TO_CLOUD, "uploading saves is not built");

}  // namespace SaveBuildSwitches
