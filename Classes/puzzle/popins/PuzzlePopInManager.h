// The in-puzzle messages (portraits, hints, pointers). The puzzle owns one and runs it every
// frame; its parent node goes under the scene's puzzle root. So far what the puzzle, its kinds
// and the controller ask of it: remarks and found-item notices with their kind, text, time and
// collapsed state, and hiding them all; the pop-ins' layouts and timelines grow with the puzzle
// scene's work.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "frame/kit/RefHolder.h"
#include "puzzle/popins/PuzzleNarrativePopIn.h"

namespace eng {
class Node;
}
class Item;

class PuzzlePopInManager : public eng::Ref {
public:
    PuzzlePopInManager() = default;
    ~PuzzlePopInManager() override = default;

    void update(float dt) {}
    eng::Node* getParentNode() const { return parentNode; }

    // A character remark with a portrait icon at the left edge.
    PuzzleNarrativePopIn* createNarrativePopIn(PuzzleNarrativePopIn::PopInType type, const std::string& text,
                                               int milliseconds, bool startHidden);
    // The found notice of a collected item; a Goal makes none (null).
    PuzzleNarrativePopIn* createItemPopIn(Item* item);
    // Collapses every remark on its way out (the end overlay has closed).
    void hideAllPopIns();
    void hideThenDestroyNarrativePopIns();

    const std::vector<kit::RefHolder<PuzzleNarrativePopIn>>& getPopIns() const { return popIns; }
    const std::vector<PuzzleNarrativePopIn*>& getNarrativePopIns() const { return narrativePopIns; }

    eng::Node* parentNode = nullptr;

private:
    PuzzleNarrativePopIn* add(PuzzleNarrativePopIn* popIn);

    std::vector<kit::RefHolder<PuzzleNarrativePopIn>> popIns;
    std::vector<PuzzleNarrativePopIn*> narrativePopIns;  // held in popIns
};
