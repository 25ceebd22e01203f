// The one thread that puts saves on the disk, so the render thread does not wait for the disk's
// syncs while a screen opens. Saves run one at a time in the order they were handed over, each
// exactly as it would on the render thread. Every other use of the save files waits first for
// the saves handed over before it (FileOperation does so at each of its entries), so a read, a
// deletion or another save always finds the files as the earlier saves left them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class SaveWriter {
public:
    using Ticket = uint64_t;

    // Runs `job` on the writer thread after the jobs handed over before it. `storageDirectory` is
    // the directory the job's files are in, taken on the calling thread (the platform answers
    // only there).
    static Ticket submit(const std::string& storageDirectory, std::function<int()> job);
    // Waits for that job and gives its outcome (each ticket is collected once; an unknown or
    // already collected ticket gives -1).
    static int collect(Ticket ticket);
    // Whether the job has finished (its outcome can be collected without waiting).
    static bool isDone(Ticket ticket);
    // Waits until every job handed over so far has finished. Does nothing on the writer thread.
    static void waitUntilIdle();
    // The directory of the job running on this thread; "" outside a job.
    static const std::string& jobStorageDirectory();
};
