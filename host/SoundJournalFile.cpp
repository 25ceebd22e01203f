// The sound journal written out frame by frame (the journal itself keeps only its latest lines).
#include "host/SoundJournalFile.h"

#include "frame/audio/AudioManager.h"
#include "frame/audio/AudioStatic.h"
#include "platform/sound/StudioSystem.h"

bool SoundJournalFile::open(const std::string& path) {
    _out.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    return _out.good();
}

void SoundJournalFile::drain() {
    AudioManager* audio = AudioStatic::manager();
    snd::StudioSystem* studio = audio ? audio->studioSystem() : nullptr;
    if (!studio || !_out.is_open()) return;
    snd::Journal& journal = studio->journal();
    for (const std::string& line : journal.lines()) _out << line << '\n';
    journal.clear();
    _out.flush();
}
