// The in-puzzle messages of one puzzle (remarks, notices, pointers): it creates them under its
// own parent node (which the puzzle scene puts over the board), stacks the remarks' icons down
// the left side, and, once a frame, reaps every pop-in that is no longer active and keeps their
// touch areas asked in the order they are drawn, the one on top first.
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

    // Reaps, last first, every pop-in that is no longer active; then restacks the touch areas.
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
    void restackTouchAreas();

    // The pop-ins as their touch areas were last registered, the one drawn on top first; a new
    // pop-in always calls for a restack (it may take a reaped one's address).
    std::vector<PuzzleNarrativePopIn*> touchOrder;
    bool popInAdded = false;

    kit::RefHolder<eng::Node> parentNode;
    std::vector<kit::RefHolder<PuzzleNarrativePopIn>> popIns;
    std::vector<PuzzleNarrativePopIn*> narrativePopIns;  // held in popIns
};
