// The toolbox base: set-up for a puzzle, colours, corruption, the last match and the caster.
#include "puzzle/toolbox/PuzzleToolbox.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Debug.h"
#include "frame/values/Notifications.h"
#include "game/PlayerInventory.h"
#include "game/abilities/PlayerAbilities.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/pieces/Drawing.h"

// Keeps what the toolboxes share through a puzzle: the current colour, the corruption counts, the
// last match and the held and cast pieces. resetForNewPuzzle loads the player's values and has to
// run before endurance, knowledge or the puzzle kind mean anything. Colour changes, whether asked
// for or caused by corruption, end in switchColour, which stores the colour and lets the derived
// toolbox repaint its pieces. A match stored by recordMatch is read back cell by cell during
// placement.
const eng::Vec2 PuzzleToolbox::PIECES_ORIGIN{434, 75};

namespace {

struct ColourFacts {
    PuzzleTile::Type colour;
    ZelbarEnums::PrimaryElements primary;
    const char* corruptionLine;
    AudioManager::Event switchSound;
};

// The three colours a toolbox switches between, in the order the player's powers list them.
const ColourFacts COLOURS[] = {
    {PuzzleTile::WATER, ZelbarEnums::PRIMARY_BLUE, "Blue corruption: ", AudioManager::FX_ElementSwitch2},
    {PuzzleTile::EARTH, ZelbarEnums::PRIMARY_RED, "Red corruption: ", AudioManager::FX_ElementSwitch1},
    {PuzzleTile::LIGHT, ZelbarEnums::PRIMARY_YELLOW, "Yellow corruption: ", AudioManager::FX_ElementSwitch3},
};

// Gives null for a colour outside the table, so callers need a fallback: increaseCorruption
// returns, moveThroughColours plays a default sound.
const ColourFacts* factsOf(PuzzleTile::Type colour) {
    for (const ColourFacts& facts : COLOURS) {
        if (facts.colour == colour) return &facts;
    }
    return nullptr;
}

// A primary outside the table falls back to water, so the result can always be used as a piece
// colour.
PuzzleTile::Type colourOfPrimary(ZelbarEnums::PrimaryElements primary) {
    for (const ColourFacts& facts : COLOURS) {
        if (facts.primary == primary) return facts.colour;
    }
    return PuzzleTile::WATER;
}

// The order of the tests is the order in which the player steps through colours: powers with blue
// and yellow give water, then light.
std::vector<PuzzleTile::Type> coloursOf(const Element& powers) {
    std::vector<PuzzleTile::Type> colours;
    if (powers.hasBlue()) colours.push_back(PuzzleTile::WATER);
    if (powers.hasRed()) colours.push_back(PuzzleTile::EARTH);
    if (powers.hasYellow()) colours.push_back(PuzzleTile::LIGHT);
    return colours;
}

}  // namespace

// Endurance and knowledge stay 0 here; resetForNewPuzzle fills them in. The object count raised
// here is lowered again in the destructor.
PuzzleToolbox::PuzzleToolbox(ToolboxType type, Puzzle* puzzle, PlayerAbilities* abilities,
                             const Element& unlockedPowers, const Element& playerElement, PlayerInventory* inventory)
    : _type(type),
      _puzzle(puzzle),
      _abilities(abilities),
      _unlockedPowers(unlockedPowers),
      _playerElement(playerElement),
      _inventory(inventory),
      _availableColors(coloursOf(unlockedPowers)) {
    ++Debug::NB_GAME_OBJECTS;
    _node.reset(eng::Node::create());
}

PuzzleToolbox::~PuzzleToolbox() {
    --Debug::NB_GAME_OBJECTS;
    _node->removeFromParent();
}

void PuzzleToolbox::resetForNewPuzzle(Puzzle* puzzle, Player* player, int, bool inTutorial) {
    // Hidden before the holder lets go, because afterwards the toolbox has no pointer left to
    // reach the piece.
    if (_casterPiece) _casterPiece->hide();
    _casterPiece.reset();
    if (StateManager::_instance) StateManager::_instance->elementSwitchedThisPuzzle = false;
    _heldPiece.reset();
    forgetMatch();
    _casterCasting = false;
    // Without a player the earlier inventory stays in use, and the medallion bonuses are worked
    // out from it.
    _inventory = player ? player->getInventory() : _inventory;
    _enduranceBonus = _inventory && _inventory->hasItem(Item::EnduranceMedallion) ? MEDALLION_BONUS : 0;
    _knowledgeBonus = _inventory && _inventory->hasItem(Item::KnowledgeMedallion) ? MEDALLION_BONUS : 0;
    _blueCorruption = _redCorruption = _yellowCorruption = 0;
    if (player) {
        _unlockedPowers = player->getUnlockedPowers();
        _playerElement = player->getElement();
        _abilities = player->getAbilities();
        // The tutorial factor applies to the player's own endurance only. With endurance 5 and the
        // medallion, a tutorial gives 5 × 2 = 10 and a bottom line of 10 + 1 = 11.
        _endurance = player->getEndurance() * (inTutorial ? TUTORIAL_ENDURANCE_FACTOR : 1);
        _knowledge = player->getKnowledge();
    }
    // The passive abilities read again from the set (empty in a normal game, so both stay off):
    // ability 4 freezes what a placement hits, ability 5 doubles its damage.
    _freezePassive = _abilities && _abilities->isAbilityUnlocked(Ability::Frost);
    _doubleDamagePassive = _abilities && _abilities->isAbilityUnlocked(Ability::Icebolt);
    // Has to follow the refresh of _unlockedPowers above, or the list would show the powers of the
    // previous puzzle.
    _availableColors = coloursOf(_unlockedPowers);
    _puzzle = puzzle;
    _puzzleKind = puzzle ? puzzle->getPuzzleType() : PuzzleType::NO_PUZZLE;
}

// Knows only the cast piece. TetrisToolbox asks here first and then searches its own slots.
TetrisPiece* PuzzleToolbox::hitTetrisPiece(const eng::Vec2& point, bool) {
    if (_casterPiece && _casterPiece->getRect().containsPoint(point)) return _casterPiece.get();
    return nullptr;
}

// Without a puzzle the layout counts as random, so the stored puzzle kind alone decides.
bool PuzzleToolbox::hasInfinitePieces() const {
    AuthoredPuzzle::Type layout = _puzzle ? _puzzle->getAuthoredPuzzleType() : AuthoredPuzzle::RANDOM;
    eng::printOut("Authored Puzzle Type: %d\n", int(layout));
    return _puzzleKind == PuzzleType::TOWER_VORTEX || _puzzleKind == PuzzleType::VILLAGE_ATTACK ||
           layout == AuthoredPuzzle::STORY_BORDER_PATROL;
}

// Colours without a counter report 0, which makes isElementCorrupted false for them.
int PuzzleToolbox::getCorruption(PuzzleTile::Type colour) const {
    switch (colour) {
        case PuzzleTile::WATER: return _blueCorruption;
        case PuzzleTile::EARTH: return _redCorruption;
        case PuzzleTile::LIGHT: return _yellowCorruption;
        default: return 0;
    }
}

bool PuzzleToolbox::isElementCorrupted(PuzzleTile::Type colour) const { return getCorruption(colour) > 0; }

void PuzzleToolbox::increaseCorruption(PuzzleTile::Type colour) {
    const ColourFacts* facts = factsOf(colour);
    if (!facts) return;
    // The last branch can only mean light, since factsOf has already turned away colours outside
    // the table.
    int& count = colour == PuzzleTile::WATER ? _blueCorruption
                 : colour == PuzzleTile::EARTH ? _redCorruption
                                               : _yellowCorruption;
    ++count;
    eng::printOut("%s%d\n", facts->corruptionLine, count);
    // Only the step from 0 to 1 is announced and switches the colour; from 1 to 2 the count just
    // rises.
    if (count != 1) return;
    // The payload lives on the stack, so an observer has to read it during the call and must not
    // keep the pointer.
    eng::Integer primary(facts->primary);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::TOOLBOX_ELEMENT_CORRUPTED, &primary);
    // The count is already 1 here, so the switch paints the pieces as corrupted.
    goToElement(facts->primary, false);
}

// The base's applyColorToAvailableTetrisPieces does nothing; a toolbox with pieces overrides it to
// repaint them.
void PuzzleToolbox::switchColour(PuzzleTile::Type colour) {
    _pieceColor = colour;
    applyColorToAvailableTetrisPieces(colour, isElementCorrupted(colour));
}

// The colour changes either way. Silent leaves out both the sound and the flag that an element was
// switched in this puzzle.
void PuzzleToolbox::goToElement(ZelbarEnums::PrimaryElements primary, bool silent) {
    switchColour(colourOfPrimary(primary));
    if (silent) return;
    AudioStatic::startEvent(AudioManager::FX_PieceSelect);
    if (StateManager::_instance) StateManager::_instance->elementSwitchedThisPuzzle = true;
}

void PuzzleToolbox::moveThroughColours(int step) {
    const int count = int(_availableColors.size());
    // With no colour or a single one there is nothing to step to, and no sound is played.
    if (count < 2) return;
    auto at = std::find(_availableColors.begin(), _availableColors.end(), _pieceColor);
    // A current colour missing from the list counts as the first entry, so a step forward leads to
    // the second.
    int index = at == _availableColors.end() ? 0 : int(at - _availableColors.begin());
    // Adding count keeps the remainder from going negative: from index 0 of 3, a step of -1 gives
    // (0 - 1 + 3) % 3 = 2, the last colour.
    switchColour(_availableColors[(index + step + count) % count]);
    const ColourFacts* facts = factsOf(_pieceColor);
    AudioStatic::startEvent(facts ? facts->switchSound : AudioManager::FX_ElementSwitch3);
}

void PuzzleToolbox::goToNextElement() { moveThroughColours(1); }

void PuzzleToolbox::goToPrevElement() { moveThroughColours(-1); }

// Piece, drawing and match are stored together because the match's cell list only makes sense
// against this drawing's cells.
void PuzzleToolbox::recordMatch(TetrisPiece* piece, Drawing* drawing, const DrawingMatch& match) {
    _drawnPiece.reset(piece);
    _completedDrawing = drawing;
    _match = match;
    _drawnPieceIsAbility = false;
}

// Clears the four match members as one, so that no cell list outlives the drawing it belongs to.
void PuzzleToolbox::forgetMatch() {
    _drawnPiece.reset();
    _completedDrawing = nullptr;
    _match = DrawingMatch{};
    _drawnPieceIsAbility = false;
}

// Counts the drawn cells that come before the one asked for and uses that count as the index. With
// (0,0), (0,1) and (1,0) drawn, asking for (1,0) passes two cells and returns coveredCells[2]. A
// cell that is not drawn gives null.
TetrisTile* PuzzleToolbox::getCorrespondingPieceTileForDrawingPosition(int column, int row) const {
    if (!_completedDrawing || !_match.accepted) return nullptr;
    // The match lists the piece's cells in the drawing's cell order (column by column, bottom up).
    size_t index = 0;
    for (int x = 0; x < Drawing::GRID_COLUMNS; ++x) {
        for (int y = 0; y < Drawing::GRID_ROWS; ++y) {
            if (!_completedDrawing->getTileAt(x, y)) continue;
            if (x == column && y == row) return index < _match.coveredCells.size() ? _match.coveredCells[index] : nullptr;
            ++index;
        }
    }
    return nullptr;
}

// The piece becomes both the caster piece and the held piece, so hit tests find it and it can be
// dragged at once. The casting flag stays set until resetIsCasterCasting or the next puzzle.
void PuzzleToolbox::onCasterCast(TetrisPiece* piece) {
    if (!piece) return;
    _casterPiece.reset(piece);
    piece->getNode()->removeFromParent();
    // Moving the node under the toolbox's own node means the position set below is read in that
    // node's space.
    _node->addChild(piece->getNode());
    piece->grab();
    const float boardWidth = Drawing::GRID_COLUMNS * PuzzleTile::TILE_SIZE;
    const float boardHeight = Drawing::GRID_ROWS * PuzzleTile::TILE_SIZE;
    piece->getNode()->setPosition(Drawing::BOARD_ORIGIN_X + boardWidth / 2 + CAST_PIECE_SHIFT,
                                  Drawing::BOARD_ORIGIN_Y + boardHeight / 2);
    _heldPiece.reset(piece);
    piece->setDropped(true);
    _casterCasting = true;
}

std::vector<std::string> PuzzleToolbox::split(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    // An empty delimiter would be found at start each time without moving it on, and the loop
    // would never end; the text comes back whole instead.
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0, found;
    while ((found = text.find(delimiter, start)) != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        eng::log("splited:%s", pieces.back().c_str());
        start = found + delimiter.size();
    }
    // The rest is added even when empty, so n delimiters give n + 1 pieces: "a,,b" split at ","
    // gives "a", "" and "b", and "a," gives "a" and "".
    pieces.push_back(text.substr(start));
    eng::log("last:%s", pieces.back().c_str());
    return pieces;
}
