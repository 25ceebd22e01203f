// The in-puzzle messages of one puzzle (remarks, notices, pointers): it creates them under its
// own parent node (which the puzzle scene puts over the board), stacks the remarks' icons down
// the left side, and reaps every pop-in that is no longer active, once a frame.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/popins/PuzzleNarrativePopIn.h"

namespace eng {
class Node;
}
class Item;

class PuzzlePopInManager : public eng::Ref {
public:
    static constexpr int POPIN_Z = 5;

    PuzzlePopInManager();
    ~PuzzlePopInManager() override;

    // Reaps, last first, every pop-in that is no longer active.
    void update(float dt = 0);
    eng::Node* getParentNode() const { return parentNode.get(); }

    // A character remark with a portrait icon at the left edge.
    PuzzleNarrativePopIn* createNarrativePopIn(PuzzleNarrativePopIn::PopInType type, const std::string& text,
                                               int milliseconds, bool startHidden);
    // The found notice of a collected item; a Goal makes none (null).
    PuzzleNarrativePopIn* createItemPopIn(Item* item);
    // A drawn notice with a title and a lower line.
    PuzzleNarrativePopIn* createPopIn(const std::string& title, const std::string& lower, int milliseconds);
    // A pop-in without a left icon.
    PuzzleNarrativePopIn* createPopIn(PuzzleNarrativePopIn::PopInType type, const std::string& text,
                                      int milliseconds);
    // A tutorial pointer on a board cell (column 10 lies over the sidebar's tabs).
    PuzzleNarrativePopIn* createPopIn(PuzzleNarrativePopIn::PopInType type, const ZelbarGridPosition& cell);

    // Collapses every remark on its way out (the end overlay has closed).
    void hideAllPopIns();
    void hideThenDestroyNarrativePopIns();
    bool isLastNarrativePopinHiding() const;

    const std::vector<kit::RefHolder<PuzzleNarrativePopIn>>& getPopIns() const { return popIns; }
    const std::vector<PuzzleNarrativePopIn*>& getNarrativePopIns() const { return narrativePopIns; }

private:
    PuzzleNarrativePopIn* keep(PuzzleNarrativePopIn* popIn);

    kit::RefHolder<eng::Node> parentNode;
    std::vector<kit::RefHolder<PuzzleNarrativePopIn>> popIns;
    std::vector<PuzzleNarrativePopIn*> narrativePopIns;  // held in popIns
};
