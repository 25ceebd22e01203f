// Fatal-signal handler writing text dumps with async-signal-safe calls only.
#include "platform/crash/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace gfcrash {

namespace {

// Attempts at a free dump name before giving up (names already taken are skipped).
constexpr int MAX_NAME_ATTEMPTS = 100;

std::atomic<CrashHandler*> g_active{nullptr};
std::atomic<unsigned> g_dumpCounter{0};
// The thread writing the dump, 0 while none is. A second fault on that thread (inside the
// handler) goes straight to the default action; a fault on another thread waits for the dump.
std::atomic<long> g_handlingThread{0};
// How long another crashing thread waits for the dump before ending the process itself.
constexpr long OTHER_THREAD_WAIT_MS = 5000;
constexpr long WAIT_STEP_MS = 10;

long currentThreadId() { return static_cast<long>(syscall(SYS_gettid)); }

// The first thread's re-raise normally ends the process while this one sleeps.
void waitForOtherDump() {
    for (long waited = 0; waited < OTHER_THREAD_WAIT_MS && g_handlingThread.load() != 0; waited += WAIT_STEP_MS) {
        timespec step{0, WAIT_STEP_MS * 1000 * 1000};
        nanosleep(&step, nullptr);
    }
}

// Appends text to a fixed buffer; the buffer stays terminated. False when it did not fit.
bool append(char* buffer, size_t size, size_t& used, const char* text) {
    size_t length = strlen(text);
    if (used + length + 1 > size) return false;
    memcpy(buffer + used, text, length);
    used += length;
    buffer[used] = '\0';
    return true;
}

// Decimal text of an unsigned number into a small buffer (no printf in a signal handler).
const char* toDecimal(unsigned long long value, char (&digits)[24]) {
    char* end = digits + sizeof(digits) - 1;
    *end = '\0';
    char* p = end;
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return p;
}

void writeLine(int fd, const char* label, unsigned long long value) {
    char digits[24];
    writeAll(fd, label);
    writeAll(fd, toDecimal(value, digits));
    writeAll(fd, "\n");
}

bool buildDumpPath(const std::string& directory, unsigned number, char* path, size_t size) {
    char pid[24], counter[24];
    size_t used = 0;
    path[0] = '\0';
    return append(path, size, used, directory.c_str()) && append(path, size, used, "/crash-") &&
           append(path, size, used, toDecimal(static_cast<unsigned long long>(getpid()), pid)) &&
           append(path, size, used, "-") && append(path, size, used, toDecimal(number, counter)) &&
           append(path, size, used, ".dmp");
}

}  // namespace

void writeAll(int fd, const char* text) {
    size_t left = strlen(text);
    while (left > 0) {
        ssize_t written = write(fd, text, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text += written;
        left -= static_cast<size_t>(written);
    }
}

CrashHandler::CrashHandler(const std::string& directory, DumpCallback callback, void* context)
    : _directory(directory), _callback(callback), _context(context) {
    // The first backtrace() loads the unwinder, which allocates: do it now, not in the handler.
    void* frame[1];
    backtrace(frame, 1);

    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        _alternateStack = malloc(ALTERNATE_STACK_SIZE);
        stack_t ours{};
        ours.ss_sp = _alternateStack;
        ours.ss_size = ALTERNATE_STACK_SIZE;
        if (_alternateStack && sigaltstack(&ours, nullptr) == 0) {
            _ownsAlternateStack = true;
        } else {
            free(_alternateStack);
            _alternateStack = nullptr;
        }
    }
    installHandlers();
    g_active.store(this);
}

CrashHandler::~CrashHandler() {
    CrashHandler* self = this;
    g_active.compare_exchange_strong(self, nullptr);
    restoreHandlers();
    if (_ownsAlternateStack) {
        stack_t current{};
        // Only take the stack away when it is still ours on this thread.
        if (sigaltstack(nullptr, &current) == 0 && current.ss_sp == _alternateStack && !(current.ss_flags & SS_ONSTACK)) {
            stack_t off{};
            off.ss_flags = SS_DISABLE;
            sigaltstack(&off, nullptr);
            free(_alternateStack);
        }
        // Otherwise the stack stays allocated: another thread state may still point at it.
    }
}

void CrashHandler::installHandlers() {
    struct sigaction action {};
    action.sa_sigaction = &CrashHandler::onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // Block the other fatal signals while one is handled, so two dumps never interleave.
    for (int signalNumber : HANDLED_SIGNALS) sigaddset(&action.sa_mask, signalNumber);
    _installed = true;
    for (size_t i = 0; i < HANDLED_SIGNAL_COUNT; ++i) {
        if (sigaction(HANDLED_SIGNALS[i], &action, &_previous[i]) != 0) _installed = false;
    }
}

void CrashHandler::restoreHandlers() {
    for (size_t i = 0; i < HANDLED_SIGNAL_COUNT; ++i) sigaction(HANDLED_SIGNALS[i], &_previous[i], nullptr);
    _installed = false;
}

bool CrashHandler::writeDump(int signalNumber, char* path, size_t pathSize) const {
    if (pathSize == 0) return false;
    path[0] = '\0';
    int fd = -1;
    for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS && fd < 0; ++attempt) {
        if (!buildDumpPath(_directory, g_dumpCounter.fetch_add(1), path, pathSize)) return false;
        fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    writeLine(fd, "signal ", static_cast<unsigned long long>(signalNumber));
    writeLine(fd, "time ", static_cast<unsigned long long>(now.tv_sec));
    writeAll(fd, "backtrace:\n");
    void* frames[MAX_BACKTRACE_FRAMES];
    int count = backtrace(frames, MAX_BACKTRACE_FRAMES);
    backtrace_symbols_fd(frames, count, fd);
    return close(fd) == 0;
}

void CrashHandler::onSignal(int signalNumber, siginfo_t*, void*) {
    CrashHandler* handler = g_active.load();
    long self = currentThreadId();
    long none = 0;
    if (handler && g_handlingThread.compare_exchange_strong(none, self)) {
        char path[MAX_DUMP_PATH];
        bool succeeded = handler->writeDump(signalNumber, path, sizeof(path));
        if (handler->_callback) handler->_callback(path, handler->_context, succeeded);
    } else if (handler && none != self) {
        waitForOtherDump();
    }
    // Let the default action end the process: the re-raised signal is delivered as soon as this
    // handler returns (a hardware fault would also recur on return).
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signalNumber, &fallback, nullptr);
    raise(signalNumber);
}

}  // namespace gfcrash
