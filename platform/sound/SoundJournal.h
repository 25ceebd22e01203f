// The record of every call made into one sound system, read by tests.
// Lines look like "start event:/FX_UI/FX_Button"; a failed call ends in " -> ERR_NAME".
// Only the most recent lines are kept, so a long session cannot grow it without bound.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace snd {

class Journal {
public:
    static constexpr size_t DEFAULT_CAPACITY = 8192;

    void record(const std::string& line, int result);
    std::vector<std::string> lines() const;
    // Lines equal to `line`.
    size_t count(const std::string& line) const;
    // Lines that begin with `prefix`.
    size_t countPrefix(const std::string& prefix) const;
    bool contains(const std::string& line) const { return count(line) > 0; }
    void clear();
    void setCapacity(size_t capacity);

private:
    mutable std::mutex _mutex;  // the loader thread records while it builds the banks
    std::deque<std::string> _lines;
    size_t _capacity = DEFAULT_CAPACITY;
};

}  // namespace snd
