// File look-up through the ordered search paths, existence checks on the disk and read-only
// whole-file reads.
#include "engine/files/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils;  // never destroyed, like the engine's other singletons
    return instance;
}

void FileUtils::setResourceRoot(const std::string& root) {
    _root = root;
    while (_root.size() > 1 && _root.back() == '/') _root.pop_back();
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const std::string& path : paths) {
        std::string folder = withTrailingSlash(path);
        if (std::find(_searchPaths.begin(), _searchPaths.end(), folder) == _searchPaths.end())
            _searchPaths.push_back(folder);
    }
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string folder = withTrailingSlash(path);
    if (std::find(_searchPaths.begin(), _searchPaths.end(), folder) != _searchPaths.end()) return;
    if (front) _searchPaths.insert(_searchPaths.begin(), folder);
    else _searchPaths.push_back(folder);
    purgeCachedEntries();
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _cache.clear();
    ++_lookupGeneration;
}

std::string FileUtils::resolveFolder(const std::string& searchPath) const {
    if (isAbsolutePath(searchPath)) return searchPath;
    const std::string root = _root.empty() ? std::string() : withTrailingSlash(_root);
    return root + searchPath;
}

std::string FileUtils::search(const std::string& filename) const {
    for (const std::string& searchPath : _searchPaths) {
        std::string candidate = resolveFolder(searchPath) + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    // After the listed folders, the resource root itself.
    std::string atRoot = resolveFolder("") + filename;
    if (isRegularFile(atRoot)) return atRoot;
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return filename;
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        auto cached = _cache.find(filename);
        if (cached != _cache.end()) {
            if (isRegularFile(cached->second)) return cached->second;
            _cache.erase(cached);  // the file went away: look again
        }
    }
    std::string found = search(filename);
    // Misses are not remembered: a file may appear later (a save written, an asset added).
    if (!found.empty()) {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        _cache[filename] = found;
    }
    return found;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return isRegularFile(path);
    return !fullPathForFilename(path).empty();
}

std::optional<std::string> FileUtils::getContents(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty() || !isRegularFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return getContents(filename).value_or(std::string());
}

}  // namespace eng
