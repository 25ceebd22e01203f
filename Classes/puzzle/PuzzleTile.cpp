// PuzzleTile: the board rules of one cell (type, mixing, per-turn states, gates, reachability)
// and the type conversions. Its looks are in PuzzleTileLooks.cpp, its items in
// PuzzleTileItems.cpp.
#include "puzzle/PuzzleTile.h"

#include <array>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Check.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "puzzle/PuzzleTileKinds.h"
#include "puzzle/PuzzleTileMixing.h"

namespace {

// A type without an entry is treated as VOID_TILE, so callers always get a usable kind. The entry
// for VOID_TILE itself must exist, as it is dereferenced without a test.
const PuzzleTileKind& kindOf(PuzzleTile::Type type) {
    static const PuzzleTileKind UNKNOWN = *PuzzleTileKinds::find(PuzzleTile::VOID_TILE);
    const PuzzleTileKind* kind = PuzzleTileKinds::find(type);
    return kind ? *kind : UNKNOWN;
}

bool holdsRed(PuzzleTile::Type type) { return kindOf(type).red; }

// What one authored cell becomes.
struct SymbolCell {
    PuzzleTile::Type type;
    Item::ItemType item = Item::NoItem;
    bool randomGold = false;  // Gold of a power drawn from AUTHORED_GOLD_POWER_MIN..MAX
    bool volcanic = false;
};
constexpr int AUTHORED_GOLD_POWER_MIN = 1;
constexpr int AUTHORED_GOLD_POWER_MAX = 8;

using S = AuthoredTileSymbols;
using T = PuzzleTileTypes;
// Indexed directly by the authored symbol's number, so the rows must stay in the order of that
// enum.
const std::array<SymbolCell, 22> SYMBOL_CELLS = {{
    {T::WATER},                          // WATER_SYMBOL
    {T::EARTH},                          // EARTH_SYMBOL
    {T::LIGHT},                          // LIGHT_SYMBOL
    {T::FIRE},                           // FIRE_SYMBOL
    {T::LIFE},                           // LIFE_SYMBOL
    {T::FOG},                            // FOG_SYMBOL
    {T::ROCKS},                          // ROCKS_SYMBOL
    {T::EMPTY},                          // EMPTY_SYMBOL
    {T::HOUSE},                          // HOUSE_SYMBOL
    {T::EMPTY, Item::Gold, true},        // GOLD_SYMBOL
    {T::EMPTY, Item::BalanceCrystal},    // BALANCE_CRYSTAL_SYMBOL
    {T::GATE},                           // GATE_SYMBOL
    {T::LOCK},                           // LOCK_SYMBOL
    {T::EMPTY},                          // START_SYMBOL
    {T::EMPTY, Item::Goal},              // GOAL_SYMBOL
    {T::STAIRS_UP},                      // STAIRS_UP_SYMBOL
    {T::STAIRS_DOWN},                    // STAIRS_DOWN_SYMBOL
    {T::EMPTY, Item::NoItem, false, true},  // VOLCANIC_EMPTY_SYMBOL
    {T::WATER},                          // ROW_CURRENT_SYMBOL
    {T::WATER},                          // COLUMN_CURRENT_SYMBOL
    {T::EARTH, Item::NoItem, false, true},  // VOLCANIC_EARTH_SYMBOL
    {T::GOLEM_PORTAL},                   // GOLEM_PORTAL_SYMBOL
}};

// The depth base of a row: the lower rows stand in front.
constexpr int BOTTOM_ROW_DEPTH = 21;
// Row 0 gets 21, row 1 gets 18 and row 2 gets 15, which leaves three depth values for each row.
constexpr int DEPTH_PER_ROW = 3;

}  // namespace

PuzzleTile::PuzzleTile() = default;

// The type is written directly and not through setType, so that method's item and volcanic
// handling does not run for a new tile.
PuzzleTile::PuzzleTile(int column, int row, const eng::Vec2& point, PuzzleDifficulty* difficulty, Type type,
                       bool rocksAsWall)
    : _difficulty(difficulty), _rocksAsWall(rocksAsWall), _point(point) {
    _type = type;
    gridPosition.setPos(column, row);
    _depthBase = BOTTOM_ROW_DEPTH - DEPTH_PER_ROW * row;
    createTileNode();
    buildDot();
}

PuzzleTile::~PuzzleTile() {
    removePreviousLook();
    clearItem();
    removeBoardNodes();
    if (_tileNode) _tileNode->removeFromParent();
}

// --- the tile base ---

bool PuzzleTile::isWalkable() {
    // A gate's answer depends on whether it is closed at the moment, which the fixed table of
    // kinds cannot hold.
    if (_type == GATE) return !_gateClosed;
    return kindOf(_type).walkable;
}

bool PuzzleTile::isImmutable() const { return kindOf(_type).immutable; }

void PuzzleTile::onReachable() {
    reachable = true;
    setDotShown(true);
    if (_item) _item->onReachable();
}

void PuzzleTile::onUnreachable() {
    reachable = false;
    setDotShown(false);
    if (_item) _item->onUnreachable();
}

void PuzzleTile::onReached() {
    _reached = true;
    if (_item) _item->onReached();
}

// The item hears that it was reached before it is taken off the tile. One that is not collectible
// stays where it is, and the result is nullptr.
Item* PuzzleTile::collectReachedItem() {
    onReached();
    if (_item && _item->isCollectible()) return removeItem();
    return nullptr;
}

void PuzzleTile::onPassed() {
    if (_item) _item->onPassed();
}

void PuzzleTile::unpause() {
    if (_item) _item->unpause();
}

void PuzzleTile::update(float dt) {
    if (_item) _item->update(dt);
    checkPreviousLookFaded();
}

// --- type ---

void PuzzleTile::setType(Type type) {
    GF_ASSERT(!_elementLayerNode, "Trying to set the initial tile type after the element node has been generated");
    _type = type;
    if (type != EMPTY) removeItemUnlessKept();
    if (_volcanic && type != EMPTY && !isTypeAnElement(type)) removeVolcanic();
}

void PuzzleTile::setType(AuthoredTileSymbols::AuthoredTileSymbol symbol) {
    // A symbol outside the table becomes a plain empty tile.
    const SymbolCell cell = (symbol >= 0 && size_t(symbol) < SYMBOL_CELLS.size()) ? SYMBOL_CELLS[symbol]
                                                                                    : SymbolCell{EMPTY};
    // The type must come first: setting it later could remove the item or the volcanic state, and
    // makeVolcanic tests the type it finds. The volcanic earth symbol thus sets EARTH, adds no
    // item and then passes that test as an element.
    setType(cell.type);
    if (cell.item != Item::NoItem) {
        const int power = cell.randomGold
                              ? ZelbarUtilities::safeRandBetween(AUTHORED_GOLD_POWER_MIN, AUTHORED_GOLD_POWER_MAX)
                              : 0;
        setItem(cell.item, power);
    }
    if (cell.volcanic) makeVolcanic();
}

// A tile with a current joins its neighbours as water, whatever its own type.
PuzzleTile::Type PuzzleTile::getJointType() const { return hasCurrent() ? WATER : _type; }

bool PuzzleTile::isSameType(const PuzzleTile* other) const { return other && other->getType() == _type; }

// --- mixing and change ---

void PuzzleTile::useElementalPower(Type power) {
    if (PuzzleTileMixing::readsColours(_type)) {
        // The table holds the exclusive-or of both colours; reading them through the conversion
        // keeps its complaint about a power or a cell of no colour.
        TypeToElement(power);
        TypeToElement(_type);
    }
    // The outcome is computed from the type as it stands, and only then is the tile changed. An
    // outcome of WIGGLE moves the look but leaves the type alone.
    const PuzzleTileMixing::Outcome outcome = PuzzleTileMixing::mix(power, _type);
    switch (outcome.effect) {
        case PuzzleTileMixing::UNCHANGED:
            break;
        case PuzzleTileMixing::WIGGLE:
            wiggle();
            break;
        case PuzzleTileMixing::DESTROY_ROCK:
            // Posted while the tile is still of its old type; the change follows on the next line.
            eng::NotificationCenter::getInstance()->postNotification(Notifications::ROCK_DESTROYED);
            changeElementWithPower(outcome.result, false);
            break;
        case PuzzleTileMixing::CHANGE:
            changeElementWithPower(outcome.result, false);
            break;
    }
}

// The audible and animated way to change a tile: it swaps the type and look, then plays the old
// colour leaving or the new one arriving. FIRE to EMPTY goes to balanceAway, EMPTY to WATER to
// bringInColour. Asking for the present type does nothing.
void PuzzleTile::changeElementWithPower(Type newType, bool silent) {
    if (newType == _type) return;
    // Kept because changeElement overwrites _type, while the later steps still need to know what
    // was there.
    const Type oldType = _type;
    if (oldType == HOUSE && !silent) AudioStatic::startEvent(AudioManager::FX_HouseDestruction);
    changeElement(newType, false);
    if (newType == EMPTY || newType == INVISIBLE_BLOCK) {
        balanceAway(oldType, silent);
    } else {
        bringInColour(newType, silent);
    }
    if (oldType == HOUSE && !hasCurrent()) playHouseDestruction();
}

// The old colour dissolves on the new (empty) look; whatever lies on the tile stays.
void PuzzleTile::balanceAway(Type oldType, bool silent) {
    const PuzzleTileKind& old = kindOf(oldType);
    // Rocks and houses have no colour to dissolve, so they leave without this animation and sound.
    if (!old.isElement()) return;
    // Water that goes while a current remains skips the dissolving animation, but its sound is
    // still played unless silent.
    if (!(oldType == WATER && hasCurrent())) playOnLook(std::string(old.colourWord) + " Balance");
    if (!silent) AudioStatic::startEvent(old.balanceSound);
}

// A colour floods in and destroys what lay on the tile (but the goal and the entrance).
void PuzzleTile::bringInColour(Type newType, bool silent) {
    const PuzzleTileKind& now = kindOf(newType);
    GF_CHECK_RETURN(now.isElement(), "Trying to unbalance to not an Element!!!");
    if (!silent) AudioStatic::startEvent(now.createSound);
    destroyItem();
    playOnLook("Unbalance");
}

// The bare change behind the others: no sound, no mixing and no effect on the item. The type is
// set before the look is replaced, and a gate's closed state changes only when openGate asks for
// it.
void PuzzleTile::changeElement(Type newType, bool openGate) {
    if (newType == _type) return;
    if (openGate) _gateClosed = false;
    _type = newType;
    replaceElementLook();
}

void PuzzleTile::changeRandomWeights(float first, float second, float third) {
    _randomWeights = {first, second, third};
}

// --- per-turn states ---

void PuzzleTile::makeVolcanic() {
    // Only empty ground or an element can be volcanic, the same condition under which setType lets
    // the state survive.
    if (_type != EMPTY && !isElement()) {
        std::printf("Tried to set a non-empty non-elemental tile to volcanic\n");
        return;
    }
    _volcanic = true;
    showVolcanicEffect(true);
}

void PuzzleTile::removeVolcanic() {
    _volcanic = false;
    // Clearing the count lets a tile made volcanic again later start a full wait.
    _volcanicTurns = 0;
    showVolcanicEffect(false);
}

void PuzzleTile::melt(int turns) {
    // A tile already melting keeps its first countdown; a second call neither extends nor shortens
    // it.
    if (_type != EMPTY || _melting) return;
    _melting = true;
    _meltingTurns = turns;
    showMeltingIce(true);
}

// The order matters when a tile is both volcanic and melting: if the eruption fills it first,
// countMeltingTurn finds it no longer empty and ends the melting without adding water.
void PuzzleTile::onPlayerTurnCompleted() {
    countVolcanicTurn();
    countMeltingTurn();
}

// A volcanic tile without red erupts every second player turn; red ground holds the fire.
void PuzzleTile::countVolcanicTurn() {
    // Red ground pauses the count and does not clear it: a tile that had counted one turn erupts
    // on the first turn after the red is gone.
    if (!_volcanic || holdsRed(_type)) return;
    if (++_volcanicTurns < VOLCANIC_TURNS_PER_ERUPTION) return;
    _volcanicTurns = 0;
    useElementalPower(EARTH);
}

void PuzzleTile::countMeltingTurn() {
    if (!_melting) return;
    // Something else has filled the tile since the melting began, so the countdown is dropped.
    if (_type != EMPTY) {
        _melting = false;
        showMeltingIce(false);
        return;
    }
    // With two turns the first call leaves 1 and waits, and the second reaches 0 and floods the
    // tile. A count of 0 or 1 floods at the first completed turn.
    if (--_meltingTurns > 0) return;
    _melting = false;
    showMeltingIce(false);
    useElementalPower(WATER);
}

// --- gates and locks ---

void PuzzleTile::activateTileSpecial(bool playSound, bool instant) {
    // A lock only swaps its unlit look for the lit one, so calling this again leaves it lit. A
    // gate, by contrast, toggles with each call.
    if (_type == LOCK) {
        showLookChild(LOCK_UNLIT_CHILD, false);
        showLookChild(LOCK_LIT_CHILD, true);
        return;
    }
    if (_type != GATE) return;
    if (playSound) AudioStatic::startEvent(AudioManager::FX_Gate);
    // Read before the flag flips: a closed gate is opening. The instant flag skips the animation
    // but not the sound, which has its own switch.
    const bool opening = _gateClosed;
    if (!instant) playOnLook(opening ? "Opening" : "Closing");
    _gateClosed = !opening;
    showGateState();
}

// --- names and conversions ---

std::string PuzzleTile::typeToString(Type type) {
    const PuzzleTileKind* kind = PuzzleTileKinds::find(type);
    return kind && kind->name ? kind->name : "Unknown";
}

Element PuzzleTile::TypeToElement(Type type) {
    // Looks the type up directly, without kindOf's fallback, so an unknown type gives a default
    // Element. The complaint does not stop the conversion, and EMPTY passes without one.
    const PuzzleTileKind* kind = PuzzleTileKinds::find(type);
    if (type != EMPTY && !(kind && kind->isElement()))
        std::printf("Error: Calling convert to Element on a rock or house!\n");
    return kind ? kind->element() : Element();
}

PuzzleTile::Type PuzzleTile::ElementToType(const Element& element) {
    // Pure colours are tested first, then the pairs: blue with red is FOG, red with yellow FIRE,
    // blue with yellow LIFE. No colour at all gives EMPTY.
    if (element.isPureBlue()) return WATER;
    if (element.isPureRed()) return EARTH;
    if (element.isPureYellow()) return LIGHT;
    if (element.hasBlue() && element.hasRed()) return FOG;
    if (element.hasRed() && element.hasYellow()) return FIRE;
    if (element.hasBlue() && element.hasYellow()) return LIFE;
    return EMPTY;
}

// Agrees with ElementToType on the mixed colours: green, for example, is LIFE, the type that blue
// with yellow gives there.
PuzzleTile::Type PuzzleTile::colorToType(PuzzleDifficulty::Color color) {
    switch (color) {
        case PuzzleDifficulty::RED: return EARTH;
        case PuzzleDifficulty::YELLOW: return LIGHT;
        case PuzzleDifficulty::BLUE: return WATER;
        case PuzzleDifficulty::GREEN: return LIFE;
        case PuzzleDifficulty::PURPLE: return FOG;
        case PuzzleDifficulty::ORANGE: return FIRE;
        default: return EMPTY;
    }
}

// An unknown type is no element, and unlike TypeToElement this asks without printing a complaint.
bool PuzzleTile::isTypeAnElement(Type type) {
    const PuzzleTileKind* kind = PuzzleTileKinds::find(type);
    return kind && kind->isElement();
}
