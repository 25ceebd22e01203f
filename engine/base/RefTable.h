// A table from an object's address to its record in one of the engine's queues, open-addressed:
// a look-up reads one short run of slots in one array, and adding or dropping a key makes no
// heap call (a node's hash entry would be one more scattered allocation per target). Objects
// made one after another land in slots one after another, so walking a region's nodes in the
// order they were made walks the table in order too, not at random.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Ref;

template <class Record>
class RefTable {
public:
    Record* find(const Ref* key) const {
        if (_count == 0) return nullptr;
        for (size_t at = home(key);; at = (at + 1) & _mask) {
            const Slot& slot = _slots[at];
            if (slot.key == key) return slot.record;
            if (!slot.key) return nullptr;
        }
    }
    bool contains(const Ref* key) const { return find(key) != nullptr; }
    size_t size() const { return _count; }

    // The key must not be in the table yet; the record must not be null.
    void insert(const Ref* key, Record* record) {
        if ((_count + 1) * 2 > _slots.size()) rehash(_slots.empty() ? MIN_SLOTS : _slots.size() * 2);
        size_t at = home(key);
        while (_slots[at].key) at = (at + 1) & _mask;
        _slots[at] = {key, record};
        ++_count;
    }

    // Dropping a key moves later keys of its run back into the gap, so no marker is left
    // behind and look-ups stay short however many keys come and go.
    void erase(const Ref* key) {
        if (_count == 0) return;
        size_t gap = home(key);
        while (_slots[gap].key != key) {
            if (!_slots[gap].key) return;
            gap = (gap + 1) & _mask;
        }
        for (size_t at = (gap + 1) & _mask; _slots[at].key; at = (at + 1) & _mask) {
            const size_t wanted = home(_slots[at].key);
            // The key at `at` may fill the gap unless its home lies after the gap (cyclically).
            if (((at - wanted) & _mask) >= ((at - gap) & _mask)) {
                _slots[gap] = _slots[at];
                gap = at;
            }
        }
        _slots[gap] = {};
        --_count;
    }

    template <class Visit>
    void forEach(Visit visit) const {
        for (const Slot& slot : _slots) {
            if (slot.key) visit(slot.key, slot.record);
        }
    }

    void clear() {
        _slots.clear();
        _mask = 0;
        _count = 0;
    }

private:
    struct Slot {
        const Ref* key = nullptr;
        Record* record = nullptr;
    };
    static constexpr size_t MIN_SLOTS = 16;

    size_t home(const Ref* key) const {
        // Objects are at least 16-byte aligned. Within a megabyte the address is its own slot
        // (neighbours stay neighbours); the megabyte's number, mixed, moves the whole window.
        const uint64_t at = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        const uint64_t window = ((at >> 20) * 0x9E3779B97F4A7C15ull) >> 40;
        return static_cast<size_t>((at >> 4) + window) & _mask;
    }

    void rehash(size_t slots) {
        std::vector<Slot> old;
        old.swap(_slots);
        _slots.assign(slots, Slot{});
        _mask = slots - 1;
        _count = 0;
        for (const Slot& slot : old) {
            if (slot.key) insert(slot.key, slot.record);
        }
    }

    std::vector<Slot> _slots;
    size_t _mask = 0;
    size_t _count = 0;
};

}  // namespace eng
