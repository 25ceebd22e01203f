// Our own small crash handler: on a fatal signal it writes a dump file into a directory,
// tells a callback where, and lets the default action end the process.
#pragma once

#include <csignal>
#include <string>

namespace gfcrash {

// Called from the signal handler after the dump was written (or failed to be): the full
// path of the dump, the context given at installation and whether the file was written.
// It runs inside a signal handler: only async-signal-safe work belongs in it.
// Its answer is passed on for the record; the process ends either way.
using DumpCallback = bool (*)(const char* dumpPath, void* context, bool succeeded);

// The fatal signals that get a dump.
constexpr int HANDLED_SIGNALS[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr size_t HANDLED_SIGNAL_COUNT = sizeof(HANDLED_SIGNALS) / sizeof(HANDLED_SIGNALS[0]);
// Room for the handler when the stack itself overflowed.
constexpr size_t ALTERNATE_STACK_SIZE = 64 * 1024;
// Frames written into the dump.
constexpr int MAX_BACKTRACE_FRAMES = 64;
// Longest dump path we build (the rest is cut and the dump fails).
constexpr size_t MAX_DUMP_PATH = 512;

// Dump files are "<directory>/crash-<pid>-<n>.dmp", a text file with the lines
// "signal <number>", "time <seconds since the epoch>" and "backtrace:" followed by the frames.
// One handler is active at a time; a new one takes over from the one before, and the
// destructor puts back the signal actions it found. Only the first crashing thread writes a
// dump; another thread that crashes meanwhile waits for it rather than ending the process early.
// Writes the whole text to the descriptor with write() alone (retried on EINTR), so a dump
// callback can use it inside the signal handler.
void writeAll(int fd, const char* text);

class CrashHandler {
public:
    CrashHandler(const std::string& directory, DumpCallback callback, void* context);
    ~CrashHandler();
    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    const std::string& getDirectory() const { return _directory; }
    bool isInstalled() const { return _installed; }

    // Writes a dump as the handler would for the signal, without ending anything (tests and
    // the handler itself). Answers whether the file was written; path receives its name.
    bool writeDump(int signalNumber, char* path, size_t pathSize) const;

private:
    static void onSignal(int signalNumber, siginfo_t* info, void* ucontext);
    void installHandlers();
    void restoreHandlers();

    std::string _directory;
    DumpCallback _callback;
    void* _context;
    bool _installed = false;
    struct sigaction _previous[HANDLED_SIGNAL_COUNT] = {};
    void* _alternateStack = nullptr;
    bool _ownsAlternateStack = false;
};

}  // namespace gfcrash
