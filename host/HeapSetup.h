// How the desktop programs (the host and the benchmarks) set up the allocator before anything
// else runs.
#pragma once

// glibc's fast bins off (tearing down a big tree then costs in proportion), and the heap's first
// stretch marked for huge pages: a new process's memory then arrives 2 MB at a touch instead of
// 4 kB (the first touches of 4 kB pages were a third of a region built in a fresh process).
// Nothing outside glibc, and nothing under the address sanitizer (its own allocator).
void prepareDesktopHeap();
