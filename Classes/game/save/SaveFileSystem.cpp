// The standard save file system: POSIX descriptors, fsync on files and on the folder, rename(2).
#include "game/save/SaveFileSystem.h"

#include "game/save/SaveWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

// Carries out the save file calls with POSIX descriptors. createNew and openForRead hand out a
// File, which write, sync and read borrow and close deletes, so it must be closed exactly once and
// not used afterwards. Callers reach all this through current(), which gives the installed file
// system or else the one standard instance.
struct SaveFileSystem::File {
    int descriptor = -1;
};

namespace {

constexpr size_t READ_CHUNK_BYTES = 64 * 1024;
constexpr mode_t NEW_FILE_MODE = 0644;

class StandardFileSystem : public SaveFileSystem {
public:
    File* createNew(const std::string& path) override {
        // O_EXCL makes the existence check and the creation one step, so nothing can take the name
        // in between. O_CLOEXEC keeps the descriptor out of programs the process starts.
        return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC);
    }
    File* openForRead(const std::string& path) override { return open(path, O_RDONLY | O_CLOEXEC); }
    bool write(File* file, std::string_view chunk) override {
        while (!chunk.empty()) {
            const ssize_t written = ::write(file->descriptor, chunk.data(), chunk.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            // The system may take only part of a chunk: if it accepts 60 of 100 bytes, the loop
            // offers the other 40.
            chunk.remove_prefix(size_t(written));
        }
        return true;
    }
    bool sync(File* file) override { return ::fsync(file->descriptor) == 0; }
    bool close(File* file) override {
        const bool closed = ::close(file->descriptor) == 0;
        // Freed whatever close reported. The call is not retried, because on Linux the descriptor
        // is released even on an error and its number may already belong to another file.
        delete file;
        return closed;
    }
    bool read(File* file, std::string& out, size_t limit) override {
        out.clear();
        char buffer[READ_CHUNK_BYTES];
        while (out.size() < limit) {
            // Keeps the total within the limit: with a limit of 100000, a full first read of 65536
            // bytes leaves 34464 to ask for.
            const size_t wanted = std::min(sizeof buffer, limit - out.size());
            const ssize_t got = ::read(file->descriptor, buffer, wanted);
            if (got < 0 && errno == EINTR) continue;
            // The bytes read so far stay in the output, so a caller must drop them on failure, as
            // SaveFileSteps::readFile does.
            if (got < 0) return false;
            if (got == 0) break;
            out.append(buffer, size_t(got));
        }
        return true;
    }
    bool rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }
    bool remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
    bool exists(const std::string& path) override {
        struct stat entry {};
        return ::lstat(path.c_str(), &entry) == 0;
    }
    bool syncFolder(const std::string& folder) override {
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) return false;
        const bool synced = ::fsync(descriptor) == 0;
        // Closing comes first so that the descriptor is released even when fsync failed.
        return ::close(descriptor) == 0 && synced;
    }
    bool listFolder(const std::string& folder, std::vector<std::string>& names) override {
        names.clear();
        DIR* listing = ::opendir(folder.c_str());
        if (!listing) return false;
        while (const dirent* entry = ::readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(listing);
        return true;
    }

private:
    static File* open(const std::string& path, int flags) {
        int descriptor = -1;
        do {
            // The mode matters only when O_CREAT is among the flags, and the process umask can
            // narrow it; a plain read ignores it.
            descriptor = ::open(path.c_str(), flags, NEW_FILE_MODE);
        } while (descriptor < 0 && errno == EINTR);
        return descriptor >= 0 ? new File{descriptor} : nullptr;
    }
};

// Not owned: whoever installs a file system must keep it alive until another one or null is
// installed. It has no lock, so it may change only while no save is running or being handed over.
SaveFileSystem* installed = nullptr;

}  // namespace

SaveFileSystem& SaveFileSystem::standard() {
    static StandardFileSystem fileSystem;
    return fileSystem;
}

SaveFileSystem& SaveFileSystem::current() { return installed ? *installed : standard(); }

// Must not be called from inside a save job: waitUntilIdle returns at once there, and the file
// system would change in the middle of the save.
void SaveFileSystem::install(SaveFileSystem* fileSystem) {
    SaveWriter::waitUntilIdle();  // a save handed over runs on the file system it was handed over with
    installed = fileSystem;
}
