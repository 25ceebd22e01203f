// The pop-ins of one puzzle: creation under the shared parent, the remarks' icon rows, reaping.
#include "puzzle/popins/PuzzlePopInManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

PuzzlePopInManager::PuzzlePopInManager() { parentNode.reset(eng::Node::create()); }

PuzzlePopInManager::~PuzzlePopInManager() {
    for (auto it = popIns.rbegin(); it != popIns.rend(); ++it) (*it)->destroy();
}

PuzzleNarrativePopIn* PuzzlePopInManager::keep(PuzzleNarrativePopIn* popIn) {
    if (popIn) popIns.emplace_back(popIn);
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
}

void PuzzlePopInManager::hideThenDestroyNarrativePopIns() {
    for (PuzzleNarrativePopIn* popIn : narrativePopIns) popIn->hideThenDestroy();
    narrativePopIns.clear();
}

void PuzzlePopInManager::hideAllPopIns() { hideThenDestroyNarrativePopIns(); }

bool PuzzlePopInManager::isLastNarrativePopinHiding() const {
    return !narrativePopIns.empty() && narrativePopIns.back()->hidden;
}
