// Reads a packaged file, found through the engine's search paths, into a string.
#pragma once

#include <string>

class FileReader {
public:
    // The whole file, or "" when no search folder holds it. Files are opened read-only;
    // the mode is kept for the callers' sake and not used.
    static std::string ReadFileInProject(std::string path, char mode = 'r');
};
