// --sound-journal FILE: every call the game made into the sound stand-in, one a line, written
// to a file as the run goes, so two runs of one script can be compared.
#pragma once

#include <fstream>
#include <string>

class SoundJournalFile {
public:
    // Opens (truncates) the file; false when it cannot be written.
    bool open(const std::string& path);
    // Appends the lines journalled since the last call and clears them from the journal. Does
    // nothing until the sound loader has finished (the loader's own lines come with the first call).
    void drain();

private:
    std::ofstream _out;
};
