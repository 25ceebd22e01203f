// Sets up the files directory and the resource root before the game starts; the view is the
// game's own, made by its first renderer initialisation.
#include "host/HostSetup.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "host/HostOptions.h"
#include "host/RegionView.h"

std::string hostRequestError(const HostOptions& options) {
    std::error_code error;
    if (!std::filesystem::is_directory(std::filesystem::path(options.assetsDir) / "assets", error))
        return "Cannot start: the resource root " + options.assetsDir + " holds no assets/ folder (see --assets)";
    if (!options.regionKind.empty() && !isRegionKindName(options.regionKind))
        return "Cannot show region " + options.regionKind + ": no region kind has that name";
    return "";
}

void prepareHost(const HostOptions& options) {
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error) eng::log("Cannot create the files directory %s: %s", options.dataDir.c_str(), error.message().c_str());
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setWritablePath(options.dataDir);
    files->setResourceRoot(options.assetsDir);
}
