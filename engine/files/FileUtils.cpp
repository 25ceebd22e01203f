// File look-up through the ordered search paths, existence checks on the disk and read-only
// whole-file reads.
#include "engine/files/FileUtils.h"

#include "engine/files/FolderListing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace eng {

namespace {

constexpr size_t READ_STEP = 4096;  // room added when a file turns out longer than its size said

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

FileUtils::FileUtils() : _listing(std::make_unique<FolderListing>()) { resolveFolders(); }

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
    dropFirstHolders();
    resolveFolders();
    ++_lookupGeneration;
}

void FileUtils::resolveFolders() {
    _folders.clear();
    for (const std::string& searchPath : _searchPaths) _folders.push_back(resolveFolder(searchPath));
    _folders.push_back(resolveFolder(""));  // after the listed folders, the resource root itself
}

void FileUtils::dropFirstHolders() const {
    _firstHolder.clear();
    _indexedFolders = 0;
}

// A name the map holds was found in the first folder that holds it: the folders before it are in
// the map too. A name it lacks needs the folders not listed yet, in order.
bool FileUtils::firstHolderOf(const std::string& name, std::string& found) const {
    auto holder = _firstHolder.find(name);
    while (holder == _firstHolder.end() && _indexedFolders < _folders.size()) {
        const auto* files = _listing->filesOf(_folders[_indexedFolders]);
        if (!files) return false;  // stays here: the next look-up tries this folder again
        for (const std::string& file : *files) _firstHolder.emplace(file, _indexedFolders);  // the first stays
        ++_indexedFolders;
        holder = _firstHolder.find(name);
    }
    found = holder == _firstHolder.end() ? std::string() : _folders[holder->second] + name;
    return true;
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
    if (slash == std::string::npos && firstHolderOf(filename, found)) return true;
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
    for (const std::string& folder : _folders) {
        if (holds(folder)) {
            found = folder + filename;
            return trusted;
        }
    }
    found.clear();
    return trusted;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return filename;
    if (listable(filename)) {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        if (_listing->watching()) {
            if (_listing->takeChanges()) {
                _cache.clear();
                dropFirstHolders();
            }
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

// One open, its size asked of the open file, one read (more only if the file grew meanwhile).
std::optional<std::string> FileUtils::getContents(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    // Not blocking: a fifo or a device under the name is refused below instead of waited on.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> bytes;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        std::string text(static_cast<size_t>(info.st_size), '\0');
        size_t filled = 0;
        for (;;) {
            if (filled == text.size()) text.resize(text.size() + READ_STEP);
            const ssize_t got = read(fd, text.data() + filled, text.size() - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                if (got == 0) {
                    text.resize(filled);
                    bytes = std::move(text);
                }
                break;
            }
            filled += static_cast<size_t>(got);
        }
    }
    close(fd);
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return getContents(filename).value_or(std::string());
}

}  // namespace eng
