// The installed device-services table and the desktop host's version of it.
#include "frame/bridge/PlatformServices.h"

#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"
#include "frame/kit/SingleInstance.h"
#include "frame/util/ZelbarTime.h"

namespace {
// A single table serves the whole process, held in a function-local static so that it is built on
// first use, even when another static initialiser asks for it. install() and clear() overwrite it
// in place, so a reference from get() shows the new entries afterwards. desktop() only builds a
// table; the caller has to install it.
PlatformServices& installed() {
    static PlatformServices services;
    return services;
}
const bool servicesResetRegistered = kit::registerInstanceReset("PlatformServices", [] { PlatformServices::clear(); });
}  // namespace

const PlatformServices& PlatformServices::get() { return installed(); }

void PlatformServices::install(PlatformServices services) { installed() = std::move(services); }

void PlatformServices::clear() { installed() = PlatformServices{}; }

PlatformServices PlatformServices::desktop(const std::string& filesDirectory) {
    PlatformServices services;
    services.elapsedRealtimeMs = &ZelbarTime::steadyMilliseconds;
    // The lambda holds its own copy of the path, so the caller's string need not outlive the
    // table.
    services.filesDir = [filesDirectory] { return filesDirectory; };
    services.openURL = [](const std::string& url) { eng::log("Open URL: %s", url.c_str()); };
    services.vibrate = [](long milliseconds) { eng::log("Vibrate %ld ms", milliseconds); };
    services.alert = [](const std::string& title, const std::string& message, const std::string&,
                        const std::string&) { eng::log("Alert: %s | %s", title.c_str(), message.c_str()); };
    services.saveUploadEndpoint = [] {
        // Read at each call, not once at set-up. getenv gives null for an unset variable, which
        // becomes "" below.
        const char* endpoint = std::getenv(SAVE_UPLOAD_ENDPOINT_VARIABLE);
        return std::string(endpoint ? endpoint : "");
    };
    return services;
}
