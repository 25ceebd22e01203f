// The device services the Java side gives the game, as a table the desktop host (or a test)
// fills when no Java VM is present. JniBridge and GFNative fall back to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct PlatformServices {
    std::function<int64_t()> elapsedRealtimeMs;  // a monotonic clock in milliseconds
    std::function<std::string()> filesDir;       // the app's private storage directory
    std::function<std::string()> expAPKFilesDir;
    std::function<int()> displayWidth;
    std::function<int()> displayHeight;
    std::function<int64_t()> usedMemorySize;
    std::function<int64_t()> freeMemorySize;
    std::function<void(const std::string& url)> openURL;
    std::function<void(long milliseconds)> vibrate;
    std::function<void(const std::string& title, const std::string& message, const std::string& firstButton,
                       const std::string& secondButton)>
        alert;
    // The address saves are posted to (a build with the save upload on), read at each upload;
    // unset or "" means no upload.
    std::function<std::string()> saveUploadEndpoint;

    // The installed table; an empty one (every entry unset) until the host installs its own.
    static const PlatformServices& get();
    static void install(PlatformServices services);
    static void clear();

    // The desktop's table: the steady clock, the given files directory, and vibrate, open-link
    // and alert written to the game log as "Vibrate 1000 ms", "Open URL: <link>" and
    // "Alert: <title> | <message>"; the save upload's endpoint is the environment's
    // SAVE_UPLOAD_ENDPOINT_VARIABLE at the moment of each upload.
    static constexpr const char* SAVE_UPLOAD_ENDPOINT_VARIABLE = "GF_SAVE_UPLOAD_ENDPOINT";
    static PlatformServices desktop(const std::string& filesDirectory);
};
