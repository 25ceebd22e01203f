// Folder listings for the file look-up: each folder is read from the disk once, and a watch
// (inotify) on it and on the folders above it says when anything that could change an answer
// has happened, so the listings are dropped and read again before the next answer.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace eng {

class FolderListing {
public:
    FolderListing();
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    enum class Holds { Yes, No, Unknown };  // Unknown: a folder could not be listed or watched
    // Whether `top` (a path ending in '/', or "" for the working folder), then the folders
    // `below` it ("a/b/" or ""), hold a regular file of this bare name, from their listings.
    // Each folder is listed and watched the first time; a missing one costs nothing more.
    Holds holds(const std::string& top, const std::string& below, const std::string& name);
    // The regular files a search folder (as for `holds`) holds, from its listing; null when it
    // could not be listed or watched. Valid until the listings are dropped.
    const std::unordered_set<std::string>* filesOf(const std::string& top);

    // True when something watched may have changed since the last call: every listing is then
    // dropped, to be read again when asked.
    bool takeChanges();
    // Drops every listing and watch (the search path changed).
    void clear();
    // False when the system gives no watches: the listings cannot be trusted.
    bool watching() const { return _watchFd >= 0; }
    size_t listedFolders() const { return _folders.size(); }

private:
    struct Folder {
        bool exists = false;
        bool trusted = false;  // listed and watched
        bool aboveWatched = false;
        std::unordered_set<std::string> files, folders;
    };
    // What a watch reports on: everything in the folder, or only the entries named (the next
    // folder down on a listed folder's path).
    struct Watch {
        bool everything = false;
        std::unordered_set<std::string> names;
    };
    Folder& list(const std::string& folder, bool top);
    bool readInto(Folder& entry, const std::string& folder);
    bool watchAbove(const std::string& folder);
    bool addWatch(const std::string& folder, const std::string& onlyName);

    std::unordered_map<std::string, Folder> _folders;
    std::unordered_map<int, Watch> _watches;
    std::unordered_set<std::string> _watchedSteps;  // "folder\nname" pairs watched above a search folder
    int _watchFd = -1;
};

}  // namespace eng
