// What each kind of board cell is: its name, its colour, whether the player walks on it, whether
// powers change it, how far it rises above its row, and for the six colours the words and sounds
// their looks, joints and balancing use. One row per PuzzleTile::Type.
#pragma once

#include "frame/audio/AudioManager.h"
#include "frame/values/Element.h"
#include "puzzle/PuzzleTile.h"

struct PuzzleTileKind {
    using Type = PuzzleTile::Type;

    Type type;
    const char* name;  // null: "Unknown"
    bool red, yellow, blue;
    bool walkable;      // a Gate only while open
    bool immutable;     // no power changes it
    int depthRaise;     // above the row's depth base
    // The six colours only (else null / FX_PuzzleUnassigned1):
    const char* colourWord;  // "Blue": "Blue Balance", "BlueTileJoint0"
    AudioManager::Event createSound;
    AudioManager::Event balanceSound;

    bool isElement() const { return colourWord != nullptr; }
    Element element() const { return Element(red, yellow, blue); }
};

namespace PuzzleTileKinds {

constexpr int TYPE_COUNT = 17;
// The row of a type; null outside 0..16.
const PuzzleTileKind* find(PuzzleTile::Type type);

}  // namespace PuzzleTileKinds
