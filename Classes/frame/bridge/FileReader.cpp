// Packaged-file reads through the search paths.
#include "frame/bridge/FileReader.h"

#include "engine/files/FileUtils.h"

// The name is resolved to a full path first, and an unresolved one returns early without trying to
// read.
std::string FileReader::ReadFileInProject(std::string path, char) {
    auto* files = eng::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) return "";
    return files->getStringFromFile(fullPath);
}
