// The file calls under the save-slot files, behind one seam so tests can fail any step of a
// save (open, each write, flush, sync, close, rename) and see what a reader finds afterwards.
// The default is the C standard library with fsync; every call reports success or failure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class SaveFileSystem {
public:
    // An open file; only the file system that opened it knows what it holds.
    struct File;

    virtual ~SaveFileSystem() = default;

    // Null when the file cannot be opened. Writing replaces the file's content.
    virtual File* openForWrite(const std::string& path) = 0;
    virtual File* openForRead(const std::string& path) = 0;
    virtual bool write(File* file, std::string_view chunk) = 0;
    virtual bool flush(File* file) = 0;
    // Asks the system to put the file's data on the disk.
    virtual bool sync(File* file) = 0;
    // Always releases the file, even when it reports a failure.
    virtual bool close(File* file) = 0;
    // The whole rest of the file.
    virtual bool readAll(File* file, std::string& out) = 0;
    // Atomic replacement of `to` when it exists.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool remove(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;

    // The one in use: the standard one unless a test installed its own (null restores it).
    static SaveFileSystem& current();
    static void install(SaveFileSystem* fileSystem);
    static SaveFileSystem& standard();
};
