// What items, scrolls and the dormant abilities ask of the blue toolbox's pieces.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/util/GameRandom.h"
#include "frame/values/Notifications.h"
#include "frame/values/ZelbarCapsule.h"
#include "game/items/Scroll.h"
#include "puzzle/Puzzle.h"
#include "puzzle/kinds/TimedPuzzle.h"
#include "puzzle/toolbox/TetrisToolbox.h"

namespace {

// Applies item, scroll and ability effects to the toolbox's pieces by refilling the slots, adding
// or removing single pieces, or remaking pieces under another shape. Scroll calls go through one
// routine that runs a scroll's shape pairs forwards when it is switched on and backwards when it
// is switched off. The methods that add or refill pieces also set _piecesLeft themselves, so a
// change to the number created needs the matching change to that count. Several effects end by
// posting a notification.
constexpr int ENDURANCE_POTION_BONUS_SECONDS = 15;

// A fresh start for the plain draws, taken from the frame clock so a scripted session replays.
void reseedFromFrameClock() { GameRandom::srand48(long(eng::Director::getInstance()->getTotalFrames())); }

void postRefreshSidebar() { eng::NotificationCenter::getInstance()->postNotification(Notifications::REFRESH_SIDEBAR); }

}  // namespace

// count is a copy, so callers can pass _piecesLeft itself and have it written again after the
// refill.
void TetrisToolbox::replaceAllByRandomPieces(int count) {
    createAvailableTetrisPieces(count, ZelbarEnums::NO_SHAPE);
    _piecesLeft = count;
}

// Turns one visible slot's pieces into the shape of another and adds one more. With usable slots
// {0, 2, 3} and taken = 1, from is 2, and to is then drawn from {0, 3}. If slot 2 held three
// pieces, three are cleared and four are made in the other slot's shape.
void TetrisToolbox::onEmpoweredPotionUsed() {
    std::vector<int> usable = getSlotsWithVisiblePieces();
    if (usable.size() < 2) {
        eng::printOut("CAN'T USE EMPOWERED POTION - NOT ENOUGH SLOTS\n");
        return;
    }
    const int taken = int(GameRandom::lrand48() % long(usable.size()));
    const int from = usable[taken];
    // Erasing the first choice before the second draw keeps from and to different; the size check
    // above leaves at least one slot to draw.
    usable.erase(usable.begin() + taken);
    const int to = usable[GameRandom::lrand48() % long(usable.size())];
    const ZelbarEnums::TETRIS_SHAPES shape = _slots[to].shape;

    int removed = 0;
    // Walks by index while clearing, which relies on a cleared entry staying in _pieces as an
    // empty one; erasing it there would make the loop skip its neighbour.
    for (size_t i = 0; i < _pieces.size(); ++i) {
        if (!_pieces[i].piece || _pieces[i].slot != from) continue;
        clearAvailableTetrisPiece(int(i));
        ++removed;
    }
    _slots[from].remaining = 0;
    for (int i = 0; i < removed; ++i) createNewAvailableTetrisPiece(true, shape, true);
    createNewAvailableTetrisPiece(true, shape, false);
    _piecesLeft += 1;
}

void TetrisToolbox::onLiquidLuckUsed() {
    if (_piecesLeft <= 0) return;
    reseedFromFrameClock();
    replaceAllByRandomPieces(_piecesLeft);
    postRefreshSidebar();
}

void TetrisToolbox::onEndurancePotionUsed() {
    if (hasInfinitePieces() && _puzzleKind == PuzzleType::TOWER_VORTEX) {
        // In this case the potion gives time instead of a piece, and the method returns even when
        // the puzzle is not a TimedPuzzle.
        if (auto* timed = dynamic_cast<TimedPuzzle*>(_puzzle)) timed->addBonusSeconds(ENDURANCE_POTION_BONUS_SECONDS);
        return;
    }
    reseedFromFrameClock();
    createNewAvailableTetrisPiece(false, ZelbarEnums::NO_SHAPE, false);
    ++_piecesLeft;
    hideAllPieces();  // the sidebar shows them again when it refreshes
}

// Draws n over the pieces, not the slots, so a slot holding three of five pieces is hit three
// times in five. Emptied entries are skipped without counting, so n matches a piece only while
// _piecesLeft equals the number of filled entries.
void TetrisToolbox::removeRandomPiece() {
    if (_piecesLeft <= 0) return;
    const long n = GameRandom::lrand48() % _piecesLeft;
    long seen = 0;
    for (const HandedOut& entry : _pieces) {
        if (!entry.piece) continue;
        if (seen++ == n) {
            removePieceFromSlot(entry.slot);
            // Returns at once because the removal may change the list being walked.
            return;
        }
    }
}

// --- scrolls ---

void TetrisToolbox::onScrollOn(Scroll* scroll) {
    if (!scroll) return;
    _activeScrolls.emplace_back(scroll);
    swapScrollShapes(scroll, true);
}

void TetrisToolbox::onScrollOff(Scroll* scroll) {
    if (!scroll) return;
    // Serves as the value std::remove compares, and stays in scope until the swap below has read
    // the scroll's shape changes.
    kit::RefHolder<Scroll> keep(scroll);
    _activeScrolls.erase(std::remove(_activeScrolls.begin(), _activeScrolls.end(), keep), _activeScrolls.end());
    swapScrollShapes(scroll, false);
}

void TetrisToolbox::swapScrollShapes(Scroll* scroll, bool on) {
    std::vector<int> changed;
    for (const auto& [before, after] : scroll->getShapeChanges()) {
        const ZelbarEnums::TETRIS_SHAPES from = on ? before : after, to = on ? after : before;
        // The slot is looked up before the swap, since afterwards it no longer carries the shape
        // from.
        const int slot = getSlotWithShape(from);
        if (swapShapesInAvailableTetrisPieces(from, to)) changed.push_back(slot);
    }
    if (changed.empty()) return;
    // The capsule is a local passed by address, so an observer must copy what it needs during the
    // post.
    ZelbarCapsule<std::vector<int>> capsule(changed);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::PIECES_SWAPPED_BY_SCROLL, &capsule);
}

bool TetrisToolbox::swapShapesInAvailableTetrisPieces(ZelbarEnums::TETRIS_SHAPES from, ZelbarEnums::TETRIS_SHAPES to) {
    const int slot = getSlotWithShape(from);
    if (slot < 0) return false;
    _slots[slot].shape = to;
    // Pieces are replaced one for one in their own entries, so the order of _pieces, the slot's
    // remaining count and _piecesLeft stay as they were. The new piece joins the slots node only
    // if the old one had a parent, and it takes over the hidden state.
    for (HandedOut& entry : _pieces) {
        if (!entry.piece || entry.piece->getBaseShape() != from) continue;
        eng::Node* old = entry.piece->getNode();
        TetrisPiece* replacement = makePiece(to, slot);
        if (old->getParent()) _slotsNode->addChild(replacement->getNode());
        if (entry.piece->getIsHidden()) replacement->hide();
        // The old node is detached before reset drops the entry's hold on the old piece.
        old->removeFromParent();
        entry.piece.reset(replacement);
    }
    return true;
}

// --- the dormant abilities ---

void TetrisToolbox::onChoseYourOwnLuckUsed() {
    // Read once before the loop, so the pieces made and the amount added to _piecesLeft agree even
    // if the slots change meanwhile.
    const int slots = getNumSlots();
    for (int i = 0; i < slots; ++i) createNewAvailableTetrisPiece(false, ZelbarEnums::NO_SHAPE, false);
    _piecesLeft += slots;
    postRefreshSidebar();
}

void TetrisToolbox::onGoWithTheFlowUsed() {
    // With five pieces left and three visible slots this gives 5 + 3 - 1 = 7 pieces, all of the
    // one random shape drawn below. With nothing left and nothing visible it gives -1, which is
    // why the stored count is clamped to zero.
    const int count = _piecesLeft + int(getSlotsWithVisiblePieces().size()) - 1;
    const ZelbarEnums::TETRIS_SHAPES shape = getRandomShape();
    createAvailableTetrisPieces(count, shape);
    _piecesLeft = std::max(count, 0);
    postRefreshSidebar();
}

void TetrisToolbox::onGeyserUsed() {
    // forEachPiece skips used entries, so only pieces still in the toolbox receive the call,
    // hidden ones included.
    if (_piecesLeft > 0) forEachPiece([](TetrisPiece* piece) { piece->onGeyserUsed(); });
}

void TetrisToolbox::onAquaticLifeUsed() {
    if (_piecesLeft > 0) forEachPiece([](TetrisPiece* piece) { piece->onAquaticLifeUsed(); });
}

void TetrisToolbox::onRainbowUsed() {
    if (_piecesLeft > 0) forEachPiece([](TetrisPiece* piece) { piece->onRainbowUsed(); });
}
