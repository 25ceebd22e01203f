// The save writer's thread, queue and outcomes.
#include "game/save/SaveWriter.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "frame/kit/SingleInstance.h"

namespace {

// Runs save jobs one at a time on a background thread, in the order they were handed over. submit
// numbers each job with a ticket, work runs it and records its outcome, and collect waits for that
// outcome and takes it. With one thread and one queue, tickets finish in order, so the single
// number _finishedThrough tells whether a ticket is done. The mutex guards the queue, the outcomes
// and the counters.
thread_local std::string currentJobDirectory;
thread_local bool onWriterThread = false;

struct Job {
    SaveWriter::Ticket ticket;
    std::string directory;
    std::function<int()> run;
};

class Writer {
public:
    // Jobs still queued are run before the thread ends, so destruction can take as long as the
    // saves that are left.
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }

    SaveWriter::Ticket submit(const std::string& directory, std::function<int()> run) {
        std::lock_guard<std::mutex> lock(_mutex);
        // Started by the first save, under the lock, so two callers cannot each start a thread.
        if (!_thread.joinable()) _thread = std::thread([this] { work(); });
        const SaveWriter::Ticket ticket = ++_lastTicket;
        _queue.push_back({ticket, directory, std::move(run)});
        _wake.notify_all();
        return ticket;
    }

    // Takes an outcome once; a second call for the same ticket gives -1. A job must not collect
    // its own ticket, as it would wait for itself.
    int collect(SaveWriter::Ticket ticket) {
        std::unique_lock<std::mutex> lock(_mutex);
        // A ticket never given out would wait without end: after three submits, collecting 4 gives
        // -1 at once.
        if (ticket == 0 || ticket > _lastTicket) return -1;
        _done.wait(lock, [&] { return ticket <= _finishedThrough; });
        const auto found = _outcomes.find(ticket);
        if (found == _outcomes.end()) return -1;
        const int outcome = found->second;
        _outcomes.erase(found);
        return outcome;
    }

    bool isDone(SaveWriter::Ticket ticket) {
        std::lock_guard<std::mutex> lock(_mutex);
        return ticket <= _finishedThrough;
    }

    void waitUntilIdle() {
        // The running job is itself unfinished, so waiting for idle on its own thread would never
        // end.
        if (onWriterThread) return;
        std::unique_lock<std::mutex> lock(_mutex);
        _done.wait(lock, [&] { return _finishedThrough == _lastTicket; });
    }

private:
    void work() {
        onWriterThread = true;
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) return;  // stopping, and every save is on the disk
            Job job = std::move(_queue.front());
            _queue.pop_front();
            // The job runs without the lock, so submit and isDone do not have to wait for the
            // disk.
            lock.unlock();
            currentJobDirectory = job.directory;
            const int outcome = job.run();
            currentJobDirectory.clear();
            lock.lock();
            // The outcome is stored under the same lock that moves _finishedThrough, so a woken
            // collect finds it. It stays in the map until collected.
            _outcomes[job.ticket] = outcome;
            _finishedThrough = job.ticket;
            _done.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _done;
    std::deque<Job> _queue;
    std::map<SaveWriter::Ticket, int> _outcomes;
    SaveWriter::Ticket _lastTicket = 0, _finishedThrough = 0;
    bool _stopping = false;
    std::thread _thread;
};

Writer& writer() {
    static Writer instance;
    return instance;
}

// A test's services and files go away after it: every save it handed over lands first.
const bool writerResetRegistered = kit::registerInstanceReset("SaveWriter", [] { writer().waitUntilIdle(); });

}  // namespace

SaveWriter::Ticket SaveWriter::submit(const std::string& storageDirectory, std::function<int()> job) {
    return writer().submit(storageDirectory, std::move(job));
}

int SaveWriter::collect(Ticket ticket) { return writer().collect(ticket); }

bool SaveWriter::isDone(Ticket ticket) { return writer().isDone(ticket); }

void SaveWriter::waitUntilIdle() { writer().waitUntilIdle(); }

// The string is thread_local, so any thread other than the writer's sees it empty, even while a
// save is running.
const std::string& SaveWriter::jobStorageDirectory() { return currentJobDirectory; }
