// File look-up through ordered search paths, and whole-file reads.
// A bare name is looked for in each search path in order; the first folder that holds it
// wins. Relative search paths are taken from the resource root. Absolute paths pass through.
// The answers come from folder listings (each folder read once, watched for changes) and are
// kept in a name -> path map, the same answers the search on the disk gives.
// Files are always opened read-only.
#pragma once

#include <memory>
#include <mutex>
#include <atomic>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class FolderListing;

class FileUtils {
public:
    static FileUtils* getInstance();
    FileUtils();
    ~FileUtils();

    // The folder that relative search paths start from (the host sets it to the install folder).
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return _root; }
    void setSearchPaths(const std::vector<std::string>& paths);  // replaces the whole list
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    void addSearchPath(const std::string& path, bool front = false);

    // The full path of a file found through the search paths, or "" when no folder holds it.
    std::string fullPathForFilename(const std::string& filename) const;
    // The same answer found by asking the disk for each folder in turn (nothing kept).
    std::string searchOnDisk(const std::string& filename) const;
    // Looks at the disk every time (no cache for absolute paths).
    bool isFileExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    // Whole file by full or bare name; nothing when it is missing or unreadable.
    std::optional<std::string> getContents(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;  // "" when missing

    // Where the game may write (the host's files directory).
    void setWritablePath(const std::string& path) { _writablePath = path; }
    const std::string& getWritablePath() const { return _writablePath; }

    void purgeCachedEntries();
    // Goes up whenever the look-up may answer differently (search paths, root, a purge), so
    // caches built on top of it need compare only this number.
    unsigned long getLookupGeneration() const { return _lookupGeneration; }

private:
    // A search-path entry as a folder on disk (relative entries start at the resource root).
    std::string resolveFolder(const std::string& searchPath) const;
    // The search folders as folders on disk, then the resource root: the order names are looked
    // for in.
    void resolveFolders();
    // A bare name's first holder from the name -> folder map; false when a folder it had to
    // list could not be listed, so the map cannot answer.
    bool firstHolderOf(const std::string& name, std::string& found) const;
    void dropFirstHolders() const;
    // From the listings; false when a folder on the way could not be listed or watched.
    bool searchListings(const std::string& filename, std::string& found) const;
    std::string lookUpWithoutListings(const std::string& filename) const;
    std::string _root;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    // Name -> full path, "" for a name no folder holds; kept while the listings stand.
    mutable std::unordered_map<std::string, std::string> _cache;
    std::vector<std::string> _folders;  // resolveFolders()
    // Bare file name -> index in _folders of the first folder that holds it, over the first
    // _indexedFolders folders: grown folder by folder as far as a name needs, dropped with the
    // listings.
    mutable std::unordered_map<std::string, unsigned> _firstHolder;
    mutable unsigned _indexedFolders = 0;
    mutable std::unique_ptr<FolderListing> _listing;
    mutable std::mutex _cacheMutex;  // the sound loader thread reads files too
    std::atomic<unsigned long> _lookupGeneration{1};
};

}  // namespace eng
