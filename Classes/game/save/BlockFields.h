// One table of keys per save block: each entry writes its value and reads it back, so the
// block's writer and reader walk the same list and cannot drift apart.
#pragma once

#include <climits>
#include <vector>

#include "game/save/SaveBlock.h"

template <class Owner>
struct BlockField {
    const char* key;
    void (*write)(SaveBlockWriter& writer, const char* key, const Owner& owner);
    void (*read)(const SaveElement& block, const char* key, Owner& owner);
};

// An integer member; missing, not a number or outside [Low, High] reads as 0.
template <class Owner, int Owner::*Member, int Low = 0, int High = INT_MAX>
BlockField<Owner> intField(const char* key) {
    return {key, [](SaveBlockWriter& w, const char* k, const Owner& o) { w.element(k, o.*Member); },
            [](const SaveElement& b, const char* k, Owner& o) { o.*Member = b.readIntInRange(k, Low, High, 0); }};
}

// A flag member, written 1 or 0; any other number than 0 reads as set.
template <class Owner, bool Owner::*Member>
BlockField<Owner> flagField(const char* key) {
    return {key, [](SaveBlockWriter& w, const char* k, const Owner& o) { w.element(k, o.*Member); },
            [](const SaveElement& b, const char* k, Owner& o) { o.*Member = b.readFlag(k); }};
}

template <class Owner>
std::string writeBlock(const char* blockKey, const std::vector<BlockField<Owner>>& fields, const Owner& owner) {
    SaveBlockWriter writer;
    writer.open(blockKey);
    for (const BlockField<Owner>& field : fields) field.write(writer, field.key, owner);
    writer.close(blockKey);
    return writer.text();
}

template <class Owner>
void readBlock(const SaveElement& block, const std::vector<BlockField<Owner>>& fields, Owner& owner) {
    for (const BlockField<Owner>& field : fields) field.read(block, field.key, owner);
}
