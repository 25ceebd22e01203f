// The game's log (standard output), the Android-log stand-in (standard error) and the
// failed-check lines. Tests capture either stream with LogCapture.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace eng {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// Where the game log and the Android-log stand-in are written (standard output and standard
// error until set; nullptr puts a stream back). The benchmarks send both to a file.
void setLogStreams(std::FILE* gameLog, std::FILE* androidLog);

// printf-style line to the game log; a line end is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// printf-style line to the Android-log stand-in under a tag; a line end is added.
void androidLog(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Raw text to standard output as printf would write it (no line end added).
void printOut(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A failed internal check: logs "Assert failed: %s" to the game log and
// "%s function:%s line:%d" at error priority to the Android log. The game goes on.
void assertFailed(const char* message, const char* file, const char* function, int line);

// Captures what is written to the game log and/or the Android log while it lives.
// Captured text is also kept from the real streams. Nested captures each see everything.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& gameLog() const { return _game; }
    const std::string& androidLog() const { return _android; }
    bool contains(const std::string& text) const;  // in either stream
    size_t count(const std::string& text) const;   // occurrences in either stream
    void clear();

private:
    friend struct LogSinks;
    std::string _game, _android;
};

const char* baseName(const char* path);

}  // namespace eng

// The game's check: on failure logs the two lines and carries on.
#define GF_ASSERT(cond, msg)                                                                  \
    do {                                                                                      \
        if (!(cond)) ::eng::assertFailed((msg), ::eng::baseName(__FILE__), __func__, __LINE__); \
    } while (0)
#define GF_LOG(...) ::eng::log(__VA_ARGS__)
