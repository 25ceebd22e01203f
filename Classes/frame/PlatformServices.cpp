// The installed device-services table and the desktop host's version of it.
#include "frame/PlatformServices.h"

#include <chrono>
#include <utility>

#include "engine/base/Log.h"

namespace {
// Built on first use, so a call made during another file's static initialisation still finds a
// constructed table.
PlatformServices& installed() {
    static PlatformServices services;
    return services;
}
}  // namespace

const PlatformServices& PlatformServices::get() { return installed(); }

// Assigns into the same object, so a reference taken earlier from get() stays valid and sees the
// new services.
void PlatformServices::install(PlatformServices services) { installed() = std::move(services); }

void PlatformServices::clear() { installed() = PlatformServices{}; }

PlatformServices PlatformServices::desktop(const std::string& filesDirectory) {
    PlatformServices services;
    services.elapsedRealtimeMs = [] {
        using namespace std::chrono;
        // The steady clock does not jump when the wall time is changed, but its starting point is
        // arbitrary, so only differences between two readings mean anything.
        return static_cast<int64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
    services.filesDir = [filesDirectory] { return filesDirectory; };
    services.openURL = [](const std::string& url) { eng::log("Open URL: %s", url.c_str()); };
    services.vibrate = [](long milliseconds) { eng::log("Vibrate %ld ms", milliseconds); };
    services.alert = [](const std::string& title, const std::string& message, const std::string&,
                        const std::string&) { eng::log("Alert: %s | %s", title.c_str(), message.c_str()); };
    return services;
}
