// The steps the save-slot files are made of, each checked and logged: a new file written whole
// and synced, a file read within a bound, a rename, the storage folder synced.
#pragma once

#include <string>

#include "game/save/FileOperation.h"
#include "game/save/SaveFileSystem.h"

namespace SaveFileSteps {

SaveFileSystem& files();
// The storage directory, "" (and a log line) when the platform has none.
std::string storageDirectory();
// Removes whatever entry has the name (a left-over, a link: never written through), creates the
// file anew, writes the whole text, syncs and closes it; a failed file is removed again.
bool writeNewFile(const std::string& path, const std::string& text);
// TEXT with the file's whole content, UNREADABLE, or TOO_LONG past MAX_CATEGORY_BYTES.
FileOperation::ReadStatus readFile(const std::string& path, std::string& text);
bool renameOver(const std::string& from, const std::string& to);
// Syncs the storage directory's entries; logs a failure.
bool syncStorageFolder();

}  // namespace SaveFileSteps
