// The file calls under the save-slot files, behind one seam so tests can fail any step of a
// save (create, each write, sync, close, rename, the folder's sync) and see what a reader finds
// afterwards, or stand in for a disk that loses what was not synced. The default is POSIX
// descriptors with fsync; every call reports success or failure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class SaveFileSystem {
public:
    // An open file; only the file system that opened it knows what it holds.
    struct File;

    virtual ~SaveFileSystem() = default;

    // A new, empty file. Fails when any entry already has the name (a file, a folder, a link,
    // even one pointing nowhere): a save never writes through a name it did not make itself.
    virtual File* createNew(const std::string& path) = 0;
    // Null when the file cannot be opened.
    virtual File* openForRead(const std::string& path) = 0;
    virtual bool write(File* file, std::string_view chunk) = 0;
    // Asks the system to put the file's data on the disk.
    virtual bool sync(File* file) = 0;
    // Always releases the file, even when it reports a failure.
    virtual bool close(File* file) = 0;
    // The rest of the file, but never more than `limit` bytes.
    virtual bool read(File* file, std::string& out, size_t limit) = 0;
    // Atomic replacement of the entry `to` when it exists (a link there is replaced, not followed).
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Removes the entry itself (a link, not what it points to).
    virtual bool remove(const std::string& path) = 0;
    // Whether an entry of that name exists on the file system (a link pointing nowhere counts).
    virtual bool exists(const std::string& path) = 0;
    // Asks the system to put the folder's entries (new names, renames, removals) on the disk.
    virtual bool syncFolder(const std::string& folder) = 0;
    // The names of the folder's entries.
    virtual bool listFolder(const std::string& folder, std::vector<std::string>& names) = 0;

    // The one in use: the standard one unless a test installed its own (null restores it).
    static SaveFileSystem& current();
    static void install(SaveFileSystem* fileSystem);
    static SaveFileSystem& standard();
};
