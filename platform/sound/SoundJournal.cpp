// The sound system's call journal.
#include "platform/sound/SoundJournal.h"

#include "platform/sound/SoundResult.h"

namespace snd {

// Keeps a bounded, mutex-guarded list of call lines: record() appends at the back and drops from
// the front once the capacity is passed, and the queries scan what is left. Counts therefore cover
// only the retained lines.
void Journal::record(const std::string& line, int result) {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.push_back(result == OK ? line : line + " -> " + resultName(result));
    while (_lines.size() > _capacity) _lines.pop_front();
}

std::vector<std::string> Journal::lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return {_lines.begin(), _lines.end()};
}

size_t Journal::count(const std::string& line) const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t n = 0;
    for (const auto& l : _lines) n += (l == line);
    return n;
}

size_t Journal::countPrefix(const std::string& prefix) const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t n = 0;
    // A line shorter than the prefix compares unequal, so it needs no length check.
    for (const auto& l : _lines) n += (l.compare(0, prefix.size(), prefix) == 0);
    return n;
}

void Journal::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

void Journal::setCapacity(size_t capacity) {
    std::lock_guard<std::mutex> lock(_mutex);
    // At least one line is kept, even for a capacity of 0.
    _capacity = capacity > 0 ? capacity : 1;
    while (_lines.size() > _capacity) _lines.pop_front();
}

}  // namespace snd
