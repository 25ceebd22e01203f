// The checked file steps of the save-slot files.
#include "game/save/SaveFileSteps.h"

#include "engine/base/Log.h"
#include "frame/bridge/JniBridge.h"
#include "game/save/SaveWriter.h"

namespace SaveFileSteps {

// Turns the raw calls of the current SaveFileSystem into whole steps that report success, failure
// or a read status. The file system is looked up anew for each call. The storage directory depends
// on the thread: inside a save job it is the one handed over with the job, elsewhere the platform
// is asked.
SaveFileSystem& files() { return SaveFileSystem::current(); }

std::string storageDirectory() {
    // A save on the writer thread uses the directory taken when it was handed over.
    if (!SaveWriter::jobStorageDirectory().empty()) return SaveWriter::jobStorageDirectory();
    std::string directory = JniBridge::getFilesDir();
    if (directory.empty()) eng::log("No storage directory: save files are not touched");
    return directory;
}

bool writeNewFile(const std::string& path, const std::string& text) {
    // createNew fails when the name is taken, so the old entry goes first. The result is ignored
    // because usually there is nothing to remove.
    files().remove(path);
    SaveFileSystem::File* file = files().createNew(path);
    if (!file) {
        eng::log("can not create file %s", path.c_str());
        return false;
    }
    bool written = true;
    // Stops at the first chunk that fails. An empty text writes no chunk, yet its empty file is
    // still synced and closed.
    for (size_t at = 0; written && at < text.size(); at += FileOperation::WRITE_CHUNK_BYTES)
        written = files().write(file, std::string_view(text).substr(at, FileOperation::WRITE_CHUNK_BYTES));
    written = written && files().sync(file);
    // close stands first so that it runs even after a failed write or sync; the other order would
    // leak the file.
    written = files().close(file) && written;
    if (!written) {
        eng::log("can not write file %s", path.c_str());
        files().remove(path);
    }
    return written;
}

FileOperation::ReadStatus readFile(const std::string& path, std::string& text) {
    using Status = FileOperation::ReadStatus;
    text.clear();
    SaveFileSystem::File* file = files().openForRead(path);
    if (!file) return Status::UNREADABLE;
    // The one extra byte tells a file of exactly the maximum size, which is accepted, from a
    // longer one.
    const bool read = files().read(file, text, FileOperation::MAX_CATEGORY_BYTES + 1);
    files().close(file);
    if (!read) {
        text.clear();
        return Status::UNREADABLE;
    }
    if (text.size() > FileOperation::MAX_CATEGORY_BYTES) {
        text.clear();
        return Status::TOO_LONG;
    }
    return Status::TEXT;
}

bool renameOver(const std::string& from, const std::string& to) {
    if (files().rename(from, to)) return true;
    eng::log("Error: Permission to rename file not granted");
    return false;
}

bool syncStorageFolder() {
    // An empty directory counts as a failure, so the caller never takes the folder for synced.
    const std::string directory = storageDirectory();
    if (!directory.empty() && files().syncFolder(directory)) return true;
    eng::log("The storage directory %s could not be synced", directory.c_str());
    return false;
}

}  // namespace SaveFileSteps
