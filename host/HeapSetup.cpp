// The desktop programs' allocator settings.
#include "host/HeapSetup.h"

#include <cstdint>
#include <cstdlib>  // before the test below: it defines __GLIBC__

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
constexpr size_t MB = size_t(1) << 20;
// Blocks up to this size come from the heap, not a mapping of their own: the most glibc's
// sliding threshold reaches by itself, fixed (setting the trim threshold below stops it sliding).
constexpr size_t HEAP_BLOCKS_UP_TO = 32 * MB;
// The heap is grown this far up front (nothing is touched) and that stretch advised for huge pages.
constexpr size_t PIECE = 30 * MB;
constexpr int PIECES = 3;
// Kept above the grown stretch, so freeing leaves it in place instead of giving it back (given
// back and grown again, the heap would come back without the advice).
constexpr size_t TRIM_ABOVE = 4 * PIECE * PIECES;
constexpr uintptr_t HUGE_PAGE = 2 * MB;

void adviseHugePagesForTheHeap() {
    mallopt(M_MMAP_THRESHOLD, int(HEAP_BLOCKS_UP_TO));
    mallopt(M_TRIM_THRESHOLD, int(TRIM_ABOVE));
    void* pieces[PIECES];
    for (void*& piece : pieces) piece = std::malloc(PIECE);  // the heap's next stretch, in order
    const auto from = reinterpret_cast<uintptr_t>(pieces[0]);
    const auto to = reinterpret_cast<uintptr_t>(pieces[PIECES - 1]) + PIECE;
    const uintptr_t first = (from + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1), last = to & ~(HUGE_PAGE - 1);
    bool inOrder = pieces[0] != nullptr;
    for (int i = 1; i < PIECES; ++i) inOrder = inOrder && pieces[i] > pieces[i - 1];
    if (inOrder && last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    for (void* piece : pieces) std::free(piece);
}
#endif

}  // namespace

void prepareDesktopHeap() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    mallopt(M_MXFAST, 0);
    adviseHugePagesForTheHeap();
#endif
}
