// Sets up the files directory, the resource root and the view before the game starts.
#include "host/HostSetup.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "host/HostOptions.h"

void prepareHost(const HostOptions& options) {
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error) eng::log("Cannot create the files directory %s: %s", options.dataDir.c_str(), error.message().c_str());
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setWritablePath(options.dataDir);
    files->setResourceRoot(options.assetsDir);

    auto* view = eng::GLView::create("glimmerfold");
    view->setFrameSize(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight));
    eng::Director::getInstance()->setOpenGLView(view);
}
