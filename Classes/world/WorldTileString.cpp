// The tile string: one tile of a region's saved text, "[" type _ seed _ puzzle _ scavenge _ haven
// _ revealed _ solved (_ tower open, towers only) "]". The reader takes saved data, so every
// piece is checked before it is used.
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/PuzzleDifficulty.h"
#include "world/WorldTile.h"

namespace {

// Turns one tile into its saved text and back. Reading splits the text, checks the pieces into a
// TileFields and builds the tile from that, or from a blank TileFields if a piece was bad. Writing
// has two halves: the refresh methods copy the tile's live values into snapshots and clear a
// written flag, and the const getters build the text from the snapshot when it is next asked for,
// then cache it. A changed tile shows in the text only after a refresh, and refreshStateTexts must
// run before refreshSaveString, which copies its difficulty snapshots.
constexpr const char* FIELD_SEPARATOR = "_";
constexpr size_t PIECES_WITHOUT_TOWER = 7;
constexpr size_t PIECES_WITH_TOWER = 8;
// The values index the split pieces, so their order must stay the order in which writeSaveString
// appends the fields.
enum Piece { TYPE, SEED, PUZZLE, SCAVENGE, HAVEN, REVEALED, SOLVED, TOWER_OPEN };

// A whole piece of decimal digits (with an optional leading minus for signed values).
template <class Number>
std::optional<Number> wholeNumber(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and stops at the first character it can't use, so "12a" leaves
    // stop short of end and is refused. 4294967296 is out of range for uint32_t and sets error,
    // and a minus sign is refused for unsigned types.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The pieces of a tile string, checked; the difficulties stay as their texts.
struct TileFields {
    // These defaults are also the tile a damaged string gives. The two difficulty pointers are not
    // freed by this struct; whoever fills it must pass them on or delete them.
    WorldTile::TileType type = WorldTile::EMPTY;
    unsigned seed = 0;
    PuzzleDifficulty* puzzle = nullptr;
    PuzzleDifficulty* scavenge = nullptr;
    WorldTile::HavenTypes haven = WorldTile::NO_HAVEN;
    bool revealed = false, solved = false, towerOpen = false;
};

// A difficulty text: "NULL" is no difficulty; any other must read.
bool readDifficulty(const std::string& text, PuzzleDifficulty*& out) {
    // Null comes back both for "no difficulty" (true) and for damaged text (false), so callers
    // must test the result and not the pointer.
    out = nullptr;
    if (text == WorldTile::NO_DIFFICULTY_TEXT) return true;
    out = PuzzleDifficulty::makeDifficultyFromString(text);
    return out != nullptr;
}

// Why the string is damaged, or "" when every piece was read.
std::string readFields(const std::vector<std::string>& pieces, TileFields& f) {
    // This check covers the indexes up to SOLVED; TOWER_OPEN needs its own size check below. The
    // pieces must arrive without the brackets the writer adds, since wholeNumber refuses "[3".
    if (pieces.size() < PIECES_WITHOUT_TOWER) return "too few pieces";
    const auto type = wholeNumber<int>(pieces[TYPE]);
    if (!type || *type < 0 || *type > WorldTile::LAST_TILE_TYPE) return "unknown tile type";
    f.type = WorldTile::TileType(*type);
    const auto seed = wholeNumber<uint32_t>(pieces[SEED]);
    if (!seed) return "seed is not an unsigned 32-bit number";
    f.seed = *seed;
    const auto haven = wholeNumber<int>(pieces[HAVEN]);
    if (!haven || *haven < 0 || *haven > WorldTile::LAST_HAVEN) return "unknown haven";
    f.haven = WorldTile::HavenTypes(*haven);
    const auto revealed = wholeNumber<int>(pieces[REVEALED]);
    const auto solved = wholeNumber<int>(pieces[SOLVED]);
    if (!revealed || !solved) return "a flag is not a number";
    // Any number other than 0 counts as set, so "2" reads as true.
    f.revealed = *revealed != 0;
    f.solved = *solved != 0;
    // A tower with only seven pieces is accepted and stays closed; for other types an eighth piece
    // is ignored.
    if (f.type == WorldTile::TOWER && pieces.size() >= PIECES_WITH_TOWER) {
        const auto open = wholeNumber<int>(pieces[TOWER_OPEN]);
        if (!open) return "tower flag is not a number";
        f.towerOpen = *open != 0;
    }
    // The difficulties come last because they are the only pieces that create objects: the returns
    // above have nothing to free, and only a bad scavenge text leaves a puzzle to delete.
    if (!readDifficulty(pieces[PUZZLE], f.puzzle)) return "damaged puzzle difficulty";
    if (!readDifficulty(pieces[SCAVENGE], f.scavenge)) {
        delete f.puzzle;
        f.puzzle = nullptr;
        return "damaged scavenge difficulty";
    }
    return "";
}

}  // namespace

WorldTile* WorldTile::createTileFromString(const std::string& text, RegionType::Type region, float x, float y,
                                           int row, int col) {
    TileFields f;
    const std::string damage = readFields(ZelbarUtilities::parseStringWithDelimiter(text, FIELD_SEPARATOR), f);
    if (!damage.empty()) {
        eng::log("Damaged world tile string at (%d, %d): %s; read as an empty unrevealed tile", row, col,
                 damage.c_str());
        // Drops the pieces read before the damage, so a good type with a bad haven does not give
        // half a tile. Nothing leaks, as readFields reports damage only with both difficulty
        // pointers null.
        f = TileFields();
    }
    return new WorldTile(f.type, x, y, row, col, f.seed, f.puzzle, region, f.scavenge, f.haven, f.revealed,
                         f.solved, f.towerOpen);
}

void WorldTile::refreshStateTexts() {
    auto keep = [](const PuzzleDifficulty* difficulty, DifficultyState& state) {
        state.present = difficulty != nullptr;
        // For a null difficulty the old values stay in the state; sameState and textOf therefore
        // look at present first.
        if (difficulty) state.values = difficulty->stateValues();
    };
    keep(_puzzleDifficulty, _puzzleState);
    keep(_scavengeDifficulty, _scavengeState);
    _stateTextsWritten = false;
}

bool WorldTile::sameState(const DifficultyState& a, const DifficultyState& b) {
    return a.present == b.present && (!a.present || a.values == b.values);
}

std::string WorldTile::textOf(const DifficultyState& state) {
    return state.present ? PuzzleDifficulty::stateTextOf(state.values) : std::string(NO_DIFFICULTY_TEXT);
}

// Builds both texts at once, so asking for either getter's text makes the other one ready too.
void WorldTile::writeStateTexts() const {
    if (_stateTextsWritten) return;
    const float start = ZelbarTime::getSeconds();
    _puzzleStateText = textOf(_puzzleState);
    _scavengeStateText = textOf(_scavengeState);
    _stateTextsWritten = true;
    difficultyStringTime += ZelbarTime::getSeconds() - start;
}

const std::string& WorldTile::getPuzzleStateText() const {
    writeStateTexts();
    return _puzzleStateText;
}

const std::string& WorldTile::getScavengeStateText() const {
    writeStateTexts();
    return _scavengeStateText;
}

void WorldTile::refreshSaveString() {
    // Copies values, not pointers or texts, so the string written later describes the tile as it
    // was at this call.
    _saveFields = SaveFields{int(_type), _seed, _puzzleState, _scavengeState, int(_havenType), _revealed, _solved,
                             _towerOpen};
    _saveStringWritten = false;
}

void WorldTile::writeSaveString() const {
    if (_saveStringWritten) return;
    const SaveFields& f = _saveFields;
    // The difficulty texts as they were at the refresh: the tile's own when they still agree.
    const bool current = sameState(f.puzzle, _puzzleState) && sameState(f.scavenge, _scavengeState);
    // Runs before the clock is read, so the time spent on difficulty texts goes to
    // difficultyStringTime and is not counted again in tileStringTime.
    if (current) writeStateTexts();
    const float start = ZelbarTime::getSeconds();
    auto flag = [](bool on) { return on ? "1" : "0"; };
    std::string s = "[";
    s += std::to_string(f.type) + FIELD_SEPARATOR + std::to_string(f.seed) + FIELD_SEPARATOR;
    // If refreshStateTexts has since taken different values, the cached texts no longer fit this
    // snapshot and the text is built from the saved copy.
    s += (current ? _puzzleStateText : textOf(f.puzzle)) + FIELD_SEPARATOR;
    s += (current ? _scavengeStateText : textOf(f.scavenge)) + FIELD_SEPARATOR;
    s += std::to_string(f.haven) + FIELD_SEPARATOR + flag(f.revealed) + FIELD_SEPARATOR + flag(f.solved);
    // Type 1, seed 42, no difficulties, haven 0, revealed and unsolved has given
    // "[1_42_NULL_NULL_0_1_0" so far; only a tower adds an eighth piece.
    if (f.type == TOWER) s += std::string(FIELD_SEPARATOR) + flag(f.towerOpen);
    s += "]";
    _saveString = std::move(s);
    _saveStringWritten = true;
    tileStringTime += ZelbarTime::getSeconds() - start;
}

const std::string& WorldTile::getStateString() const {
    writeSaveString();
    return _saveString;
}
