// The build switches the save image reads. The launch keeps the whole list (AppDelegate) and
// takes these two from here, since the game may not include the launch.
//
// Both are off in the game. A build turns them on with GF_USE_EMBEDDED_SAVE_DATA=1 and
// GF_UPLOAD_SAVE_FILE_TO_CLOUD=1 (the CMake options of the same names; the tests build the save
// image a second time with them on). With the embedded save on, every load first copies the
// packaged "EmbeddedSaveData.txt" into the slot; with the upload on (and the embedded save off),
// every save posts the slot to the collection endpoint named by a run-time setting.
#pragma once

#ifndef GF_USE_EMBEDDED_SAVE_DATA
#define GF_USE_EMBEDDED_SAVE_DATA 0
#endif
#ifndef GF_UPLOAD_SAVE_FILE_TO_CLOUD
#define GF_UPLOAD_SAVE_FILE_TO_CLOUD 0
#endif

namespace SaveBuildSwitches {

inline constexpr bool USE_EMBEDDED_SAVE_DATA = GF_USE_EMBEDDED_SAVE_DATA != 0;
inline constexpr bool UPLOAD_SAVE_FILE_TO_CLOUD = GF_UPLOAD_SAVE_FILE_TO_CLOUD != 0;

}  // namespace SaveBuildSwitches
