// The pop-ins of one puzzle: creation under the shared parent, the remarks' icon rows, reaping,
// and the order in which their touch areas are asked.
#include "puzzle/popins/PuzzlePopInManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

PuzzlePopInManager::PuzzlePopInManager() { parentNode.reset(eng::Node::create()); }

PuzzlePopInManager::~PuzzlePopInManager() {
    for (auto it = popIns.rbegin(); it != popIns.rend(); ++it) (*it)->destroy();
}

PuzzleNarrativePopIn* PuzzlePopInManager::keep(PuzzleNarrativePopIn* popIn) {
    if (popIn) popIns.emplace_back(popIn);
    popInAdded = true;
    return popIn;
}

PuzzleNarrativePopIn* PuzzlePopInManager::createNarrativePopIn(PuzzleNarrativePopIn::PopInType type,
                                                               const std::string& text, int milliseconds,
                                                               bool startHidden) {
    PuzzleNarrativePopIn* popIn = keep(PuzzleNarrativePopIn::createPuzzleNarrativePopInNode(
        parentNode.get(), type, text, milliseconds, true, startHidden));
    narrativePopIns.push_back(popIn);
    popIn->placeIconInRow(int(narrativePopIns.size()) - 1);
    return popIn;
}

PuzzleNarrativePopIn* PuzzlePopInManager::createItemPopIn(Item* item) {
    return keep(PuzzleNarrativePopIn::createPuzzleNarrativePopInNode(parentNode.get(), item));
}

PuzzleNarrativePopIn* PuzzlePopInManager::createPopIn(const std::string& title, const std::string& lower,
                                                      int milliseconds) {
    return keep(PuzzleNarrativePopIn::createPuzzleLowerTextPopInNode(
        parentNode.get(), PuzzleNarrativePopIn::PIECE_DRAWN_WITH_LINES, title, lower, milliseconds));
}

PuzzleNarrativePopIn* PuzzlePopInManager::createPopIn(PuzzleNarrativePopIn::PopInType type, const std::string& text,
                                                      int milliseconds) {
    return keep(PuzzleNarrativePopIn::createPuzzleNarrativePopInNode(parentNode.get(), type, text, milliseconds,
                                                                     false, false));
}

PuzzleNarrativePopIn* PuzzlePopInManager::createPopIn(PuzzleNarrativePopIn::PopInType type,
                                                      const ZelbarGridPosition& cell) {
    return keep(PuzzleNarrativePopIn::createPuzzleNarrativePopInNode(parentNode.get(), type, cell));
}

void PuzzlePopInManager::update(float) {
    for (size_t i = popIns.size(); i-- > 0;) {
        PuzzleNarrativePopIn* popIn = popIns[i].get();
        if (popIn->isStillActive()) continue;
        narrativePopIns.erase(std::remove(narrativePopIns.begin(), narrativePopIns.end(), popIn),
                              narrativePopIns.end());
        kit::RefHolder<PuzzleNarrativePopIn> reaped = popIns[i];
        popIns.erase(popIns.begin() + long(i));
        reaped->destroy();
    }
    restackTouchAreas();
}

// Buttons of one priority are asked in the order they registered, so a pop-in's registers anew,
// from the one drawn on top down, whenever that order changes: a tap where bubbles overlap goes
// to the bubble the player sees. Never while one of them holds a touch (that press would be
// cancelled): the next frame does it.
void PuzzlePopInManager::restackTouchAreas() {
    std::vector<PuzzleNarrativePopIn*> drawn;
    const std::vector<eng::Node*>& children = parentNode->getChildren();  // drawn first to last
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* popIn = dynamic_cast<PuzzleNarrativePopIn*>(*it)) drawn.push_back(popIn);
    if (!popInAdded && drawn == touchOrder) return;
    for (PuzzleNarrativePopIn* popIn : drawn)
        if (popIn->holdsATouch()) return;
    for (PuzzleNarrativePopIn* popIn : drawn) popIn->setTouchAreasRegistered(false);
    for (PuzzleNarrativePopIn* popIn : drawn) popIn->setTouchAreasRegistered(true);
    touchOrder = drawn;
    popInAdded = false;
}

void PuzzlePopInManager::hideThenDestroyNarrativePopIns() {
    for (PuzzleNarrativePopIn* popIn : narrativePopIns) popIn->hideThenDestroy();
    narrativePopIns.clear();
}

void PuzzlePopInManager::hideAllPopIns() { hideThenDestroyNarrativePopIns(); }

bool PuzzlePopInManager::isLastNarrativePopinHiding() const {
    return !narrativePopIns.empty() && narrativePopIns.back()->hidden;
}
