// File look-up through the ordered search paths, existence checks on the disk and read-only
// whole-file reads.
#include "engine/files/FileUtils.h"

#include "engine/files/FolderListing.h"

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

// A name the listings can answer: folders and a file name, none empty, "." or "..". Anything
// else is looked up on the disk as it is written.
bool listable(const std::string& name) {
    if (name.empty() || name.back() == '/' || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const size_t length = end - start;
        if (length == 0) return false;
        if (length <= 2 && name.compare(start, length, std::string("..", length)) == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils;  // never destroyed, like the engine's other singletons
    return instance;
}

FileUtils::FileUtils() : _listing(std::make_unique<FolderListing>()) {}

FileUtils::~FileUtils() = default;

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
    _listing->clear();
    ++_lookupGeneration;
}

std::string FileUtils::resolveFolder(const std::string& searchPath) const {
    if (isAbsolutePath(searchPath)) return searchPath;
    const std::string root = _root.empty() ? std::string() : withTrailingSlash(_root);
    return root + searchPath;
}

std::string FileUtils::searchOnDisk(const std::string& filename) const {
    for (const std::string& searchPath : _searchPaths) {
        std::string candidate = resolveFolder(searchPath) + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    // After the listed folders, the resource root itself.
    std::string atRoot = resolveFolder("") + filename;
    if (isRegularFile(atRoot)) return atRoot;
    return {};
}

bool FileUtils::searchListings(const std::string& filename, std::string& found) const {
    const size_t slash = filename.rfind('/');
    const std::string folders = slash == std::string::npos ? std::string() : filename.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? filename : filename.substr(slash + 1);
    bool trusted = true;
    auto holds = [&](const std::string& folder) {
        switch (_listing->holds(folder, folders, name)) {
            case FolderListing::Holds::Yes: return true;
            case FolderListing::Holds::No: return false;
            case FolderListing::Holds::Unknown: break;
        }
        trusted = false;  // this folder could not be listed: ask the disk, keep nothing
        return isRegularFile(folder + filename);
    };
    for (const std::string& searchPath : _searchPaths) {
        const std::string folder = resolveFolder(searchPath);
        if (holds(folder)) {
            found = folder + filename;
            return trusted;
        }
    }
    // After the listed folders, the resource root itself.
    const std::string atRoot = resolveFolder("");
    found = holds(atRoot) ? atRoot + filename : std::string();
    return trusted;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return filename;
    if (listable(filename)) {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        if (_listing->watching()) {
            if (_listing->takeChanges()) _cache.clear();
            auto known = _cache.find(filename);
            if (known != _cache.end()) return known->second;
            std::string found;
            if (searchListings(filename, found) && _listing->watching()) _cache[filename] = found;
            return found;
        }
    }
    return lookUpWithoutListings(filename);
}

// Without watches a kept answer is checked on the disk each time, and misses are not kept.
std::string FileUtils::lookUpWithoutListings(const std::string& filename) const {
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        auto cached = _cache.find(filename);
        if (cached != _cache.end()) {
            if (isRegularFile(cached->second)) return cached->second;
            _cache.erase(cached);  // the file went away: look again
        }
    }
    std::string found = searchOnDisk(filename);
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
