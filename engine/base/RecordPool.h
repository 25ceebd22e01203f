// Fixed-size slots carved from slabs, for the small records the engine's queues make and drop
// by the thousand (timers, per-target records): no heap call per record, and a region's records
// lie together in the order they were made.
//
// Freed slots are reused oldest first, so a stale pointer does not at once find a new record in
// its place; in builds with AddressSanitizer a free slot is poisoned, so touching it is reported
// as it would be for the heap. The pool must outlive its records; whatever is still made when
// the pool goes is not destroyed (its owner destroys its records first).
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define GF_POOL_POISON(at, size) ASAN_POISON_MEMORY_REGION((at), (size))
#define GF_POOL_UNPOISON(at, size) ASAN_UNPOISON_MEMORY_REGION((at), (size))
#else
#define GF_POOL_POISON(at, size) ((void)(at), (void)(size))
#define GF_POOL_UNPOISON(at, size) ((void)(at), (void)(size))
#endif

namespace eng {

template <class T, size_t SLAB_SLOTS = 128>
class RecordPool {
public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;
    ~RecordPool() {
        for (Slot* slab : _slabs) {
            GF_POOL_UNPOISON(slab, sizeof(Slot) * SLAB_SLOTS);
            ::operator delete(slab, std::align_val_t{alignof(Slot)});
        }
    }

    template <class... Args>
    T* make(Args&&... args) {
        Slot* slot = take();
        try {
            return ::new (static_cast<void*>(slot)) T(std::forward<Args>(args)...);
        } catch (...) {
            give(slot);
            throw;
        }
    }

    void destroy(T* record) {
        if (!record) return;
        record->~T();
        give(reinterpret_cast<Slot*>(record));
    }

    size_t live() const { return _live; }

private:
    // At least 8-byte aligned, so a slot's poisoning never reaches into its neighbour's.
    union alignas(8) Slot {
        Slot* next;  // while free
        alignas(T) unsigned char bytes[sizeof(T)];
    };

    Slot* take() {
        if (!_head) grow();
        Slot* slot = _head;
        GF_POOL_UNPOISON(slot, sizeof(Slot));
        _head = slot->next;
        if (!_head) _tail = nullptr;
        ++_live;
        return slot;
    }

    void give(Slot* slot) {
        slot->next = nullptr;
        if (_tail) {
            GF_POOL_UNPOISON(&_tail->next, sizeof(Slot*));
            _tail->next = slot;
            GF_POOL_POISON(_tail, sizeof(Slot));
        } else {
            _head = slot;
        }
        _tail = slot;
        GF_POOL_POISON(slot, sizeof(Slot));
        --_live;
    }

    // The new slots join the free list in address order.
    void grow() {
        auto* slab = static_cast<Slot*>(::operator new(sizeof(Slot) * SLAB_SLOTS, std::align_val_t{alignof(Slot)}));
        _slabs.push_back(slab);
        for (size_t i = 0; i + 1 < SLAB_SLOTS; ++i) slab[i].next = &slab[i + 1];
        slab[SLAB_SLOTS - 1].next = nullptr;
        GF_POOL_POISON(slab, sizeof(Slot) * SLAB_SLOTS);
        _head = slab;
        _tail = &slab[SLAB_SLOTS - 1];
    }

    Slot* _head = nullptr;  // taken first
    Slot* _tail = nullptr;  // freed slots join here
    size_t _live = 0;
    std::vector<Slot*> _slabs;
};

}  // namespace eng
