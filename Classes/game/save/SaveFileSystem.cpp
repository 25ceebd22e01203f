// The standard save file system: stdio streams, fsync on their descriptors, rename(2).
#include "game/save/SaveFileSystem.h"

#include <unistd.h>

#include <cstdio>

#include "engine/files/FileUtils.h"

struct SaveFileSystem::File {
    FILE* stream = nullptr;
};

namespace {

constexpr size_t READ_CHUNK_BYTES = 64 * 1024;

class StandardFileSystem : public SaveFileSystem {
public:
    File* openForWrite(const std::string& path) override { return open(path, "wb"); }
    File* openForRead(const std::string& path) override { return open(path, "rb"); }
    bool write(File* file, std::string_view chunk) override {
        return std::fwrite(chunk.data(), 1, chunk.size(), file->stream) == chunk.size();
    }
    bool flush(File* file) override { return std::fflush(file->stream) == 0; }
    bool sync(File* file) override { return ::fsync(fileno(file->stream)) == 0; }
    bool close(File* file) override {
        const bool closed = std::fclose(file->stream) == 0;
        delete file;
        return closed;
    }
    bool readAll(File* file, std::string& out) override {
        out.clear();
        char buffer[READ_CHUNK_BYTES];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file->stream)) > 0) out.append(buffer, got);
        return std::ferror(file->stream) == 0;
    }
    bool rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }
    bool remove(const std::string& path) override { return std::remove(path.c_str()) == 0; }
    bool exists(const std::string& path) override { return eng::FileUtils::getInstance()->isFileExist(path); }

private:
    static File* open(const std::string& path, const char* mode) {
        FILE* stream = std::fopen(path.c_str(), mode);
        return stream ? new File{stream} : nullptr;
    }
};

SaveFileSystem* installed = nullptr;

}  // namespace

SaveFileSystem& SaveFileSystem::standard() {
    static StandardFileSystem fileSystem;
    return fileSystem;
}

SaveFileSystem& SaveFileSystem::current() { return installed ? *installed : standard(); }

void SaveFileSystem::install(SaveFileSystem* fileSystem) { installed = fileSystem; }
