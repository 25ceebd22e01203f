// The application object: the build switches, the launch sequence, the background and
// foreground reactions, the re-creation of a lost graphics context and the dormant hooks of
// another platform. Created once by the first renderer initialisation (NativeEntries).
#pragma once

#include <string>

#include "frame/kit/SingleInstance.h"
#include "game/save/SaveBuildSwitches.h"
#include "puzzle/kinds/PuzzleBuildSwitches.h"
#include "puzzlescene/input/Draw.h"
#include "storyline/StoryScreens.h"
#include "world/MapBuildSwitches.h"

class AppDelegate {
public:
    // Build switches, all off. A switch that a lower floor reads is defined once, on that floor,
    // and named here (a reference), so the list shows every switch and turning one on where it
    // is defined reaches every reader. The two of the saves are set by the build
    // (SaveBuildSwitches), off unless it turns them on.
    static constexpr bool USE_EMBEDDED_SAVE_DATA = SaveBuildSwitches::USE_EMBEDDED_SAVE_DATA;
    static constexpr bool UPLOAD_SAVE_FILE_TO_CLOUD = SaveBuildSwitches::UPLOAD_SAVE_FILE_TO_CLOUD;
    static constexpr const bool& HIDE_MAP_SHIT_FOR_SCREENSHOTS = MapBuildSwitches::HIDE_MAP_SHIT_FOR_SCREENSHOTS;
    static constexpr const bool& HIDE_FOG_OF_WAR = MapBuildSwitches::HIDE_FOG_OF_WAR;
    static constexpr const bool& FORCE_SPECIAL_REWARD = PuzzleBuildSwitches::FORCE_SPECIAL_REWARD;
    static constexpr const bool& FORCE_STORMS = MapBuildSwitches::FORCE_STORMS;
    static constexpr const bool& ALLOW_DIAGONAL_DRAWING = Draw::ALLOW_DIAGONAL_DRAWING;
    static constexpr bool MUTE_ON_START = false;
    static constexpr bool UNLOCK_ALL_STARTING_ELEMENTS = false;
    static constexpr bool SHOW_ENGINE_DEBUG = false;
    static constexpr bool PRINT_TEXTURE_CACHE = false;
    // The world's own switch (on only in a build made with GF_MAP_DEBUG): both read the same.
    static inline const bool& MAP_DEBUG = MapBuildSwitches::MAP_DEBUG;
    static constexpr const bool& ALLOW_SKIPPING = StoryScreens::ALLOW_SKIPPING;
    static constexpr bool SKIP_INTRO = false;
    static constexpr bool FORCE_NEW_GAME = false;

    // The one application object, null until the first renderer initialisation creates it.
    GF_SINGLE_INSTANCE(AppDelegate);

    AppDelegate() = default;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Search paths, design resolution, frame rate, clock, layout loader, tutorial text and the
    // title scene. The director must already have its GL view with the frame size.
    bool applicationDidFinishLaunching();
    // Hands the front end its build switches and its links to the story director and the scenes.
    static void linkFrontEnd();
    // Hands the save upload the device identifier and the build number this object holds.
    static void linkSaves();
    // Stops the frame loop, silences sound without touching the saved mutes, then posts
    // "onApplicationDidEnterBackground".
    void applicationDidEnterBackground();
    // Restarts the frame loop, resumes sound with the saved mutes, then posts
    // "onApplicationWillEnterForeground".
    void applicationWillEnterForeground();
    // The GL context was lost and re-created: GL state, shaders and textures come back; the
    // game's own state is not touched.
    static void recreateGraphicsContext();

    // Dormant hooks for another platform; nothing on this one calls them.
    void setOSVersion(int version);
    void setBuildNumber(const std::string& buildNumber);
    void setDeviceIdentifier(const std::string& identifier);
    void didRegisterForRemoteNotifications(const std::string&) {}
    void didReceiveRemoteNotification(const std::string&) {}
    int getOSVersion() const { return _osVersion; }
    const std::string& getBuildNumber() const { return _buildNumber; }
    const std::string& getDeviceIdentifier() const { return _deviceIdentifier; }

    // The line logged once when the Java side has no clock method.
    static constexpr const char* NO_JAVA_CLOCK_LINE =
        "The Java side has no getElapsedRealtime: the game times itself by the process's monotonic clock";

private:
    static void chooseClock();
    int _osVersion = 0;
    std::string _buildNumber;
    std::string _deviceIdentifier;
};
