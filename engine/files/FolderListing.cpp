// Folder listings read once and kept while inotify reports nothing that could change them.
#include "engine/files/FolderListing.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {

namespace {

// Anything that adds, removes or renames an entry, or takes the folder itself away. Not
// attribute changes: asking for them makes the system walk every name it remembers in the
// folder (misses included, thousands after many searches) each time a watch is added, which
// cost more than the rest of a cold start's look-ups together; and an entry's attributes do
// not change what it is.
constexpr uint32_t WATCHED_EVENTS = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                    IN_MOVE_SELF;
constexpr uint32_t FOLDER_GONE = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT | IN_Q_OVERFLOW;

// The folder as the system should open it: "" is the working folder, a trailing '/' is dropped.
std::string openable(const std::string& folder) {
    if (folder.empty()) return ".";
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Splits "a/b/c" (no trailing '/') into its parent folder ("a/b/", "" for the working folder,
// "/" for the top) and its last name.
bool splitParent(const std::string& path, std::string& parent, std::string& name) {
    if (path == "/" || path == "." || path.empty()) return false;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        parent.clear();
        name = path;
    } else {
        parent = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
    }
    return !name.empty();
}

}  // namespace

FolderListing::FolderListing() { _watchFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC); }

FolderListing::~FolderListing() {
    if (_watchFd >= 0) close(_watchFd);
}

void FolderListing::clear() {
    _folders.clear();
    _watches.clear();
    _watchedSteps.clear();
    if (_watchFd >= 0) close(_watchFd);  // closing drops every watch at once
    _watchFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}

bool FolderListing::takeChanges() {
    if (_watchFd < 0) return false;
    bool changed = false;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = read(_watchFd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (changed) continue;
            if (event->mask & FOLDER_GONE) {
                changed = true;
                continue;
            }
            auto watch = _watches.find(event->wd);
            if (watch == _watches.end()) continue;
            if (watch->second.everything ||
                (event->len > 0 && watch->second.names.count(std::string(event->name)) > 0))
                changed = true;
        }
    }
    if (changed) clear();
    return changed;
}

bool FolderListing::addWatch(const std::string& folder, const std::string& onlyName) {
    const int wd = inotify_add_watch(_watchFd, openable(folder).c_str(), WATCHED_EVENTS | IN_ONLYDIR);
    if (wd < 0) return false;
    Watch& watch = _watches[wd];  // one inode reached by two paths shares its watch
    if (onlyName.empty()) watch.everything = true;
    else watch.names.insert(onlyName);
    return true;
}

// A listed folder is watched whole. The folders above a search folder (or above a missing one,
// from the first that exists on to the top) are watched only for the entry on the way down,
// so a folder renamed, removed or created on the path is seen too. Folders below a search
// folder need no more: the listing above each one watches its entry.
bool FolderListing::watchAbove(const std::string& folder) {
    std::string path = openable(folder), parent, name;
    while (splitParent(path, parent, name)) {
        // The rest of the way up is watched already when this step is.
        if (!_watchedSteps.insert(parent + '\n' + name).second) break;
        std::error_code error;
        if (std::filesystem::is_directory(openable(parent), error) && !addWatch(parent, name)) return false;
        if (parent.empty()) break;  // the working folder: above it lies nothing we named
        path = openable(parent);
    }
    return true;
}

// Watched before it is read, so a change made while it is read is reported.
bool FolderListing::readInto(Folder& entry, const std::string& folder) {
    std::error_code error;
    const std::string path = openable(folder);
    entry.exists = std::filesystem::is_directory(path, error);
    if (!entry.exists) return true;  // its coming is reported by the watch above it
    if (!addWatch(folder, "")) return false;
    std::filesystem::directory_iterator it(path, error), end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(kindError)) entry.files.insert(name);
        else if (it->is_directory(kindError)) entry.folders.insert(name);
    }
    return !error;
}

FolderListing::Folder& FolderListing::list(const std::string& folder, bool top) {
    auto [known, added] = _folders.try_emplace(folder);
    Folder& entry = known->second;
    if (_watchFd < 0) {
        entry.trusted = false;
        return entry;
    }
    bool aboveWatched = true;
    if (top && !entry.aboveWatched) {
        entry.aboveWatched = true;
        aboveWatched = watchAbove(folder);
    }
    if (added) entry.trusted = readInto(entry, folder);
    if (!aboveWatched) entry.trusted = false;
    return entry;
}

const std::unordered_set<std::string>* FolderListing::filesOf(const std::string& top) {
    const Folder& folder = list(top, true);
    return folder.trusted ? &folder.files : nullptr;
}

FolderListing::Holds FolderListing::holds(const std::string& top, const std::string& below, const std::string& name) {
    const Folder* folder = &list(top, true);
    std::string path = top;
    for (size_t start = 0; start < below.size();) {
        if (!folder->trusted) return Holds::Unknown;
        const size_t slash = below.find('/', start);
        const std::string step = below.substr(start, slash - start);
        if (folder->folders.count(step) == 0) return Holds::No;
        path += step;
        path += '/';
        folder = &list(path, false);
        start = slash + 1;
    }
    if (!folder->trusted) return Holds::Unknown;
    return folder->files.count(name) > 0 ? Holds::Yes : Holds::No;
}

}  // namespace eng
