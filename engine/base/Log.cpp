// The game log, the Android-log stand-in, failed-check lines and the captures tests read.
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace eng {

namespace {

constexpr const char* ASSERT_TAG = "glimmerfold";

// Formats in two passes: the first vsnprintf only measures, the second writes. The first pass uses
// up its argument list, so it gets a copy and leaves args for the second. An empty result and a
// formatting error both give an empty string.
std::string formatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    // One extra byte holds the terminator vsnprintf writes; the resize below drops it. For "%d"
    // with 42, length is 2, the buffer 3 and the result 2 characters.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

char priorityLetter(LogPriority priority) {
    switch (priority) {
        case LogPriority::Verbose: return 'V';
        case LogPriority::Debug: return 'D';
        case LogPriority::Info: return 'I';
        case LogPriority::Warn: return 'W';
        case LogPriority::Error: return 'E';
    }
    // Reached only by a value cast from outside the enumerators.
    return '?';
}

size_t countIn(const std::string& haystack, const std::string& needle) {
    // An empty needle matches without moving the search on, so the loop would never end.
    if (needle.empty()) return 0;
    size_t count = 0;
    // Matches do not overlap: "aa" in "aaaa" is found at 0 and 2, giving 2.
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size()))
        ++count;
    return count;
}

}  // namespace

// The two streams and the active captures. The sound loader thread logs too, so one mutex
// guards the streams and the capture stack.
struct LogSinks {
    // Built on first use, like the other statics here, so logging works even from another file's
    // static initialiser. The mutex is not recursive: code holding it must not log.
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<LogCapture*>& captures() {
        static std::vector<LogCapture*> active;
        return active;
    }
    static std::FILE*& gameStream() {
        static std::FILE* stream = nullptr;
        return stream;
    }
    static std::FILE*& androidStream() {
        static std::FILE* stream = nullptr;
        return stream;
    }
    static void writeGame(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex());
        // The fallback is chosen at each write, so a null stream returns output to stdout at once.
        std::FILE* out = gameStream() ? gameStream() : stdout;
        std::fwrite(text.data(), 1, text.size(), out);
        std::fflush(out);
        for (LogCapture* capture : captures()) capture->_game += text;
    }
    static void writeAndroid(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex());
        std::fwrite(text.data(), 1, text.size(), androidStream() ? androidStream() : stderr);
        for (LogCapture* capture : captures()) capture->_android += text;
    }
    static void add(LogCapture* capture) {
        std::lock_guard<std::mutex> lock(mutex());
        captures().push_back(capture);
    }
    static void remove(LogCapture* capture) {
        std::lock_guard<std::mutex> lock(mutex());
        auto& active = captures();
        // Erased by value, so captures may end in any order. The lock keeps a writer on another
        // thread from appending to one that is going away.
        active.erase(std::remove(active.begin(), active.end(), capture), active.end());
    }
};

// The previous streams are not closed; the caller keeps ownership and must keep a stream open
// while it is set.
void setLogStreams(std::FILE* gameLog, std::FILE* androidLog) {
    std::lock_guard<std::mutex> lock(LogSinks::mutex());
    LogSinks::gameStream() = gameLog;
    LogSinks::androidStream() = androidLog;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    text += '\n';
    LogSinks::writeGame(text);
}

void androidLog(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = formatV(format, args);
    va_end(args);
    // For example, Error with tag "glimmerfold" and message "x" gives "E/glimmerfold: x".
    std::string line;
    line += priorityLetter(priority);
    line += '/';
    line += tag ? tag : "";
    line += ": ";
    line += message;
    line += '\n';
    LogSinks::writeAndroid(line);
}

void printOut(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    LogSinks::writeGame(text);
}

void assertFailed(const char* message, const char* file, const char* function, int line) {
    // The message goes in as an argument, not as the format, so a percent sign in it prints as it
    // stands.
    log("Assert failed: %s", message ? message : "");
    androidLog(LogPriority::Error, ASSERT_TAG, "%s function:%s line:%d", file ? file : "", function ? function : "",
               line);
}

const char* baseName(const char* path) {
    if (!path) return "";
    const char* slash = std::strrchr(path, '/');
    // Points into path itself, so it lives only as long as path does: "a/b.cpp" gives "b.cpp".
    return slash ? slash + 1 : path;
}

LogCapture::LogCapture() { LogSinks::add(this); }

LogCapture::~LogCapture() { LogSinks::remove(this); }

bool LogCapture::contains(const std::string& text) const {
    return _game.find(text) != std::string::npos || _android.find(text) != std::string::npos;
}

size_t LogCapture::count(const std::string& text) const { return countIn(_game, text) + countIn(_android, text); }

void LogCapture::clear() {
    // Writers append to these strings under the same mutex. The capture stays registered and goes
    // on collecting.
    std::lock_guard<std::mutex> lock(LogSinks::mutex());
    _game.clear();
    _android.clear();
}

}  // namespace eng
