// The blue toolbox's slots and pieces: filling, shape draws, validation, placement and queries.
#include "puzzle/toolbox/TetrisToolbox.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/kit/Check.h"
#include "frame/kit/Create.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/items/Scroll.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/pieces/DrawingMatch.h"
#include "puzzle/pieces/TetrisShapes.h"

// Deals pieces into slots of one shape each, matches drawings against them and takes placed pieces
// out. _slots counts what remains of each shape, while _pieces lists the pieces in dealing order
// with their slot; an entry stays, emptied, once its piece is used. validateDrawing records the
// piece that fits, and setPieceFromDrawing then moves it to _usedPieces, brings up the next one of
// the slot and lets the base change the board. Taking a piece out has to change the slot's count
// and _piecesLeft together.
TetrisToolbox::TetrisToolbox(Puzzle* puzzle, PlayerAbilities* abilities, const Element& unlockedPowers,
                             const Element& playerElement, PlayerInventory* inventory)
    : PuzzleToolbox(TETRIS, puzzle, abilities, unlockedPowers, playerElement, inventory) {
    _slotsNode.reset(eng::Node::create());
}

TetrisToolbox::~TetrisToolbox() {
    forEachPiece([](TetrisPiece* piece) { piece->getNode()->removeFromParent(); });
    _slotsNode->removeFromParent();
}

// Pieces already taken out appear as null, so positions in this list agree with the indices of
// _pieces.
std::vector<TetrisPiece*> TetrisToolbox::getPieces() const {
    std::vector<TetrisPiece*> pieces;
    for (const HandedOut& entry : _pieces) pieces.push_back(entry.piece.get());
    return pieces;
}

const std::vector<Scroll*> TetrisToolbox::getActiveScrolls() const {
    std::vector<Scroll*> scrolls;
    for (const auto& scroll : _activeScrolls) scrolls.push_back(scroll.get());
    return scrolls;
}

// --- start of a puzzle and filling ---

void TetrisToolbox::resetForNewPuzzle(Puzzle* puzzle, Player* player, int seed, bool inTutorial) {
    // The base goes first: it sets the endurance that gives the number of pieces and the knowledge
    // that limits their shapes.
    PuzzleToolbox::resetForNewPuzzle(puzzle, player, seed, inTutorial);
    // While this is false, postPieceAdded sends -1 instead of a slot, which marks the pieces dealt
    // during set-up.
    _ready = false;
    const int count = getEnduranceBottomLine();
    createAvailableTetrisPieces(count, ZelbarEnums::NO_SHAPE);
    // Set here because createNewAvailableTetrisPiece does not count pieces left; the refill in
    // setPieceFromDrawing raises the number itself.
    _piecesLeft = count;
    // Outside the tutorial the start overlay brings the pieces into their slots.
    if (!inTutorial) hideAllPieces();
    _validShown = false;
    _ready = true;
}

// Slots and _piecesLeft are left alone, so a caller has to bring them into line with the empty
// list.
void TetrisToolbox::clearAllAvailableTetrisPieces() {
    eng::log("void TetrisToolbox::clearAllAvailableTetrisPieces()");
    forEachPiece([](TetrisPiece* piece) { piece->getNode()->removeFromParent(); });
    for (auto& used : _usedPieces) used->getNode()->removeFromParent();
    _pieces.clear();
    _usedPieces.clear();
}

// NO_SHAPE asks for random shapes. Any other shape puts all pieces into one slot: a count of 5
// gives a single slot with 5 remaining.
void TetrisToolbox::createAvailableTetrisPieces(int count, ZelbarEnums::TETRIS_SHAPES shape) {
    clearAllAvailableTetrisPieces();
    _slots.clear();
    const bool random = shape == ZelbarEnums::NO_SHAPE;
    for (int i = 0; i < count; ++i) createNewAvailableTetrisPiece(!random, shape, random);
}

// Finds or opens a slot, then makes the piece to fit it. No two slots share a shape: random shapes
// 2, 0, 2 give slot 0 with shape 2 and two pieces, and slot 1 with shape 0 and one piece.
void TetrisToolbox::createNewAvailableTetrisPiece(bool useShape, ZelbarEnums::TETRIS_SHAPES shape, bool forceIcon) {
    int slot = useShape ? getSlotWithShape(shape) : -1;
    ZelbarEnums::TETRIS_SHAPES pieceShape = shape;
    if (slot >= 0) {
        // A piece asked for by a shape that has a slot joins that slot, even with four slots.
        ++_slots[slot].remaining;
    } else if (int(_slots.size()) >= MAX_SLOTS) {
        // With all slots taken, a random one gets the piece and its shape replaces the one asked
        // for. This can also refill a slot that had run empty.
        slot = ZelbarUtilities::safeRandBetween(0, MAX_SLOTS - 1);
        pieceShape = _slots[slot].shape;
        ++_slots[slot].remaining;
    } else {
        if (!useShape) pieceShape = getRandomShape();
        // A random shape may already have a slot, so it is looked up before a new one is opened.
        slot = getSlotWithShape(pieceShape);
        if (slot >= 0) {
            ++_slots[slot].remaining;
        } else {
            _slots.push_back({pieceShape, 1});
            slot = int(_slots.size()) - 1;
        }
    }
    TetrisPiece* piece = makePiece(pieceShape, slot);
    // The count is already raised, so 1 means the slot was new or empty. Later pieces stay without
    // a parent until showNextPieceOf attaches them.
    if (_slots[slot].remaining == 1) _slotsNode->addChild(piece->getNode());  // a slot shows its first piece
    _pieces.push_back({kit::RefHolder<TetrisPiece>(piece), slot});
    postPieceAdded(slot, forceIcon);
}

TetrisPiece* TetrisToolbox::makePiece(ZelbarEnums::TETRIS_SHAPES shape, int slot) {
    auto* piece = kit::createAutoreleased<TetrisPiece>(shape, _pieceColor);
    // Slots are stacked 60 apart from y = 75, so slot 2 is drawn at y = 195.
    piece->drawPiece(PIECES_ORIGIN.x, PIECES_ORIGIN.y + SLOT_SPACING * slot);
    piece->getNode()->setLocalZOrder(PIECE_DEPTH);
    return piece;
}

void TetrisToolbox::postPieceAdded(int slot, bool forceIcon) {
    // The payload is a local, so observers must read it during the call.
    eng::Integer payload(_ready ? slot : -1);
    eng::NotificationCenter::getInstance()->postNotification(
        forceIcon ? Notifications::TETRIS_PIECE_ADDED_FORCE_REMOVE_PLUS_ONE_ICON : Notifications::TETRIS_PIECE_ADDED,
        &payload);
}

// Knowledge beyond the table of shapes (a damaged save) still draws only shapes that exist.
ZelbarEnums::TETRIS_SHAPES TetrisToolbox::getRandomShape() {
    const int known = std::min(getKnowledgeBottomLine(), TetrisShapes::SHAPE_COUNT);
    int shape = ZelbarUtilities::safeRandBetween(0, known - 1);
    // Changes apply one after another to the running value, so they can chain: with 1 to 2
    // followed by 2 to 5, a drawn 1 ends as 5. The order of the scrolls therefore matters.
    for (const auto& scroll : _activeScrolls) {
        for (const auto& [from, to] : scroll->getShapeChanges()) {
            if (shape == from) shape = to;
        }
    }
    return ZelbarEnums::TETRIS_SHAPES(shape);
}

// --- validation ---

void TetrisToolbox::validateDrawing(Drawing* drawing, const ZelbarTileGrid& board, ZelbarGridPosition) {
    if (!drawing) return;
    TetrisPiece* full = nullptr;
    DrawingMatch fullMatch;
    bool partial = false;
    // The scan ends at the first full match, so the lowest slot wins, and a full match outranks a
    // partial one found earlier.
    for (int slot = 0; slot < getNumSlots() && !full; ++slot) {
        if (_slots[slot].remaining <= 0) continue;
        // One piece stands for its slot, since all pieces of a slot have the same shape.
        TetrisPiece* piece = getAvailableTetrisPieceInSlot(slot);
        if (!piece) continue;
        DrawingMatch match = DrawingMatch::andHighlight(*drawing, *piece);
        if (match.full) {
            full = piece;
            fullMatch = match;
        } else if (match.partial) {
            partial = true;
        }
    }
    // The player's ability set holds no ability whose icon piece could match next.
    TetrisPiece* previous = _drawnPiece.get();
    if (!full) {
        if (previous) previous->stopHighlightEffects();
        // Forgets that a valid drawing was shown, so the same piece is announced again when it
        // next fits.
        _validShown = false;
        if (partial) {
            drawing->setMatchability(Drawing::PARTIAL);
            drawing->setInactiveHover(board);
        } else {
            drawing->setMatchability(Drawing::INVALID);
            turnTileHighlightingOff();
            drawing->setInvalidHover();
        }
        return;
    }
    drawing->setMatchability(Drawing::VALID);
    if (previous && previous != full) previous->stopHighlightEffects();
    full->startHighlightEffects();
    drawing->setActiveHover(board);
    // The animation and the notification run only when the fitting piece changes or the last
    // result was not valid, not on each repeated check of the same drawing.
    const bool alreadyShown = _validShown && previous == full;
    recordMatch(full, drawing, fullMatch);
    if (!alreadyShown) {
        drawing->runValidationAnimation();
        eng::NotificationCenter::getInstance()->postNotification(Notifications::PLAYER_DREW_VALID_PIECE);
    }
    _validShown = true;
}

// --- placement ---

void TetrisToolbox::setPieceFromDrawing(const ZelbarTileGrid& board, const std::vector<PuzzleCreature*>& creatures) {
    // The piece leaves its slot before the base places the drawing, because the base ends by
    // calling determineOutOfPieces: with one piece left, the count has to be 0 by then for
    // OUT_OF_PIECES to be posted.
    if (_drawnPiece && !_drawnPieceIsAbility) {
        takeOutOfSlot(_drawnPiece.get());
        // A random piece replaces the used one, so _piecesLeft ends where it started, though the
        // new piece may land in another slot.
        if (hasInfinitePieces()) {
            createNewAvailableTetrisPiece(false, ZelbarEnums::NO_SHAPE, false);
            ++_piecesLeft;
            eng::NotificationCenter::getInstance()->postNotification(Notifications::REFRESH_SIDEBAR);
        }
    }
    PuzzleToolbox::setPieceFromDrawing(board, creatures);
}

void TetrisToolbox::setPieceWithoutDrawing(TetrisPiece* piece, const ZelbarTileGrid& board,
                                           const std::vector<PuzzleCreature*>& creatures) {
    // The base goes first because it finds the tiles from the positions of the piece's cells; only
    // then is the piece hidden.
    PuzzleToolbox::setPieceWithoutDrawing(piece, board, creatures);
    takeOutOfSlot(piece);  // a piece not in the toolbox (a caster's) changes no slot
}

int TetrisToolbox::indexOf(const TetrisPiece* piece) const {
    for (size_t i = 0; i < _pieces.size(); ++i) {
        // The null test matters: used entries hold null, and without it a null piece would match
        // one of them.
        if (piece && _pieces[i].piece.get() == piece) return int(i);
    }
    return -1;
}

// Returns without any change for null or a piece that is not in _pieces.
void TetrisToolbox::takeOutOfSlot(TetrisPiece* piece) {
    const int index = indexOf(piece);
    if (index < 0) return;
    const int slot = _pieces[index].slot;
    piece->hide();
    _usedPieces.push_back(_pieces[index].piece);
    // The entry is emptied, not erased, so other indices stay valid and the list still tells how
    // many pieces were dealt.
    _pieces[index].piece.reset();
    // Sent before the counts drop, so an observer called here still reads the old numbers.
    eng::NotificationCenter::getInstance()->postNotification(Notifications::POWER_USED);
    --_piecesLeft;
    --_slots[slot].remaining;
    // Works only after the entry is emptied, since the search returns the slot's first piece still
    // present.
    if (_slots[slot].remaining > 0) showNextPieceOf(slot);
}

// Attaches the next piece if it has no parent yet, but does not undo an earlier hide.
void TetrisToolbox::showNextPieceOf(int slot) {
    TetrisPiece* next = getAvailableTetrisPieceInSlot(slot);
    if (next && !next->getNode()->getParent()) _slotsNode->addChild(next->getNode());
}

// Posts nothing while two or more pieces remain, and never for puzzles with infinite pieces.
void TetrisToolbox::determineOutOfPieces() {
    if (hasInfinitePieces()) return;
    if (_piecesLeft == 1) eng::NotificationCenter::getInstance()->postNotification(Notifications::LAST_PIECE);
    if (_piecesLeft == 0) eng::NotificationCenter::getInstance()->postNotification(Notifications::OUT_OF_PIECES);
}

// Takes out a slot's piece without posting POWER_USED. A slot that is empty or out of range yields
// no piece and ends at the index test, before _slots is read.
void TetrisToolbox::removePieceFromSlot(int slot) {
    TetrisPiece* piece = getAvailableTetrisPieceInSlot(slot);
    const int index = indexOf(piece);
    if (index < 0) return;
    piece->hide();
    _usedPieces.push_back(_pieces[index].piece);
    _pieces[index].piece.reset();
    --_piecesLeft;
    --_slots[slot].remaining;
    if (_slots[slot].remaining <= 0) return;
    showNextPieceOf(slot);
    // The next piece may have been hidden while it waited, so it is shown explicitly.
    if (TetrisPiece* next = getAvailableTetrisPieceInSlot(slot)) next->show();
}

// Unlike takeOutOfSlot, this changes neither _piecesLeft nor the slot's count, and the piece does
// not go to _usedPieces.
void TetrisToolbox::clearAvailableTetrisPiece(int index) {
    if (index < 0 || index >= int(_pieces.size()) || !_pieces[index].piece) return;
    _pieces[index].piece->getNode()->removeFromParent();
    _pieces[index].piece.reset();
}

// --- queries ---

int TetrisToolbox::getSlotWithShape(ZelbarEnums::TETRIS_SHAPES shape) const {
    // A slot that has run empty is still found, so a new piece of its shape goes back to the same
    // place.
    for (size_t slot = 0; slot < _slots.size(); ++slot) {
        if (_slots[slot].shape == shape) return int(slot);
    }
    return -1;
}

// Searches in dealing order, so the oldest piece still in the slot is returned.
TetrisPiece* TetrisToolbox::getAvailableTetrisPieceInSlot(int slot) {
    for (const HandedOut& entry : _pieces) {
        if (entry.piece && entry.slot == slot) return entry.piece.get();
    }
    return nullptr;
}

int TetrisToolbox::getRemainingAvailableTetrisPiecesInSlot(int slot) {
    return slot >= 0 && slot < getNumSlots() ? _slots[slot].remaining : 0;
}

std::vector<int> TetrisToolbox::getRemainingAvailableTetrisPiecesInSlots() const {
    std::vector<int> counts;
    for (const Slot& slot : _slots) counts.push_back(slot.remaining);
    return counts;
}

// Goes by the remaining counts, not by what is on screen: a slot whose pieces are hidden is listed
// too.
std::vector<int> TetrisToolbox::getSlotsWithVisiblePieces() {
    std::vector<int> slots;
    for (int slot = 0; slot < getNumSlots(); ++slot) {
        if (_slots[slot].remaining > 0) slots.push_back(slot);
    }
    return slots;
}

// Here the node itself must be visible as well, so the answer can be null for a slot that
// getSlotsWithVisiblePieces lists.
TetrisPiece* TetrisToolbox::getAvailableVisibleTetrisPieceInSlot(int slot) {
    if (getRemainingAvailableTetrisPiecesInSlot(slot) <= 0) return nullptr;
    for (const HandedOut& entry : _pieces) {
        if (entry.piece && entry.slot == slot && entry.piece->getNode()->isVisible()) return entry.piece.get();
    }
    return nullptr;
}

// Looks up by shape, which names the slot because each shape has only one.
eng::Node* TetrisToolbox::getNodeForPieceInSlot(int slot) {
    const ZelbarEnums::TETRIS_SHAPES shape = getShapeInSlot(slot);
    for (const HandedOut& entry : _pieces) {
        if (entry.piece && entry.piece->getBaseShape() == shape) return entry.piece->getNode();
    }
    return nullptr;
}

// A slot out of range gives NO_SHAPE, which displayPieceInSlot and getNodeForPieceInSlot then
// compare against the pieces' shapes.
ZelbarEnums::TETRIS_SHAPES TetrisToolbox::getShapeInSlot(int slot) {
    GF_CHECK_RETURN_VALUE(slot >= 0 && slot < getNumSlots(), "OUT OF BOUNDS!", ZelbarEnums::NO_SHAPE);
    return _slots[slot].shape;
}

// Shows every piece of the shape, including those still waiting without a parent, so they are
// visible once attached.
void TetrisToolbox::displayPieceInSlot(int slot) {
    const ZelbarEnums::TETRIS_SHAPES shape = getShapeInSlot(slot);
    forEachPiece([&](TetrisPiece* piece) {
        if (piece->getBaseShape() == shape) piece->show();
    });
}

bool TetrisToolbox::doesToolboxContainShape(ZelbarEnums::TETRIS_SHAPES shape) {
    for (const Slot& slot : _slots) {
        // Empty slots keep their shape, so the count has to be tested too.
        if (slot.shape == shape && slot.remaining > 0) return true;
    }
    return false;
}

// Used entries still count in _pieces: with 5 dealt and one placed, 4 differs from 5. A refill
// raises both numbers, so the answer stays true.
bool TetrisToolbox::haveAnyPiecesBeenUsed() { return _piecesLeft != int(_pieces.size()); }

// The cast piece is tested before the slots, so it wins where the two overlap.
TetrisPiece* TetrisToolbox::hitTetrisPiece(const eng::Vec2& point, bool skipHeldPiece) {
    if (TetrisPiece* cast = PuzzleToolbox::hitTetrisPiece(point, skipHeldPiece)) return cast;
    for (const HandedOut& entry : _pieces) {
        TetrisPiece* piece = entry.piece.get();
        // Waiting pieces have no parent; they are not on screen, and the box conversion below
        // needs one.
        if (!piece || piece->getIsHidden() || !piece->getNode()->getParent()) continue;
        // Lets a caller find the piece lying under the one being dragged.
        if (skipHeldPiece && piece == getHeldPiece()) continue;
        eng::Node* node = piece->getNode();
        eng::Rect box = ZelbarUtilities::getWorldRect(node->getBoundingBox(), node->getParent());
        if (box.containsPoint(point)) return piece;
    }
    return nullptr;
}

// --- looks of all pieces ---

void TetrisToolbox::displayAllPieces() {
    forEachPiece([](TetrisPiece* piece) { piece->show(); });
}

void TetrisToolbox::hideAllPieces() {
    forEachPiece([](TetrisPiece* piece) { piece->hide(); });
}

// Reached through switchColour; pieces made later take the current colour in makePiece.
void TetrisToolbox::applyColorToAvailableTetrisPieces(PuzzleTile::Type colour, bool corrupted) {
    forEachPiece([&](TetrisPiece* piece) { piece->changePieceColor(colour, corrupted); });
}

void TetrisToolbox::unhighlightAllAvailableTetrisPieces() {
    forEachPiece([](TetrisPiece* piece) { piece->stopHighlightEffects(); });
}

// Called by validateDrawing when nothing fits, and by the base after each placement from a
// drawing.
void TetrisToolbox::turnTileHighlightingOff() {
    forEachPiece([](TetrisPiece* piece) { piece->tileHighlightingOff(); });
}

void TetrisToolbox::resetAvailableTetrisPieceTransformations() {
    forEachPiece([](TetrisPiece* piece) {
        piece->rotate(true, ZelbarEnums::ROTATION_0);
        piece->getNode()->setScale(TetrisPiece::REST_SCALE);
        piece->reset();
    });
}
