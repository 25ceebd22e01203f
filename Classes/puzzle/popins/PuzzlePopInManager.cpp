// The in-puzzle messages: remarks and found-item notices made, shown, collapsed and hidden.
#include "puzzle/popins/PuzzlePopInManager.h"

#include "frame/kit/Create.h"
#include "game/items/Item.h"

namespace {
constexpr int GOLD_NOTICE_MILLISECONDS = 3000;
constexpr int ITEM_NOTICE_MILLISECONDS = 5000;
}  // namespace

PuzzleNarrativePopIn* PuzzlePopInManager::add(PuzzleNarrativePopIn* popIn) {
    popIns.emplace_back(popIn);
    return popIn;
}

PuzzleNarrativePopIn* PuzzlePopInManager::createNarrativePopIn(PuzzleNarrativePopIn::PopInType type,
                                                               const std::string& text, int milliseconds,
                                                               bool startHidden) {
    auto* popIn = add(kit::createAutoreleased<PuzzleNarrativePopIn>(type, text, milliseconds, true, startHidden));
    narrativePopIns.push_back(popIn);
    return popIn;
}

PuzzleNarrativePopIn* PuzzlePopInManager::createItemPopIn(Item* item) {
    if (!item || item->getType() == Item::Goal) return nullptr;
    const bool gold = item->getType() == Item::Gold;
    return add(kit::createAutoreleased<PuzzleNarrativePopIn>(
        gold ? PuzzleNarrativePopIn::GOLD_FOUND : PuzzleNarrativePopIn::ITEM_FOUND, item->toString(),
        gold ? GOLD_NOTICE_MILLISECONDS : ITEM_NOTICE_MILLISECONDS, false, false));
}

void PuzzlePopInManager::hideThenDestroyNarrativePopIns() {
    for (PuzzleNarrativePopIn* popIn : narrativePopIns) popIn->hideThenDestroy();
    narrativePopIns.clear();
}

void PuzzlePopInManager::hideAllPopIns() { hideThenDestroyNarrativePopIns(); }
