// PuzzleTile's item: placing, removing and destroying it, and the random gold and jewels of a
// generated board.
#include "frame/kit/RefHolder.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/items/ItemGenerator.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/PuzzleTile.h"

namespace {

// Random items: the more colour a board holds, the more often gold and jewels lie on its empty
// ground (each draw's range shrinks) and the richer they are.
constexpr float GOLD_DRAW_TOP = 2;
constexpr float GOLD_DRAW_TOP_PER_COLOUR = 2;
constexpr float GOLD_BELOW = 0.1f;
constexpr float GOLD_POWER_MIN = 1;
constexpr float GOLD_POWER_PER_COLOUR = 7;
constexpr float JEWEL_DRAW_TOP = 2.2f;
constexpr float JEWEL_BELOW = 0.025f;
constexpr float JEWEL_POWER_MIN = 3;
constexpr float JEWEL_POWER_PER_COLOUR = 47;

// The goal and the entrance belong to the board, not to whatever covers their cell.
bool staysOnTheBoard(Item::ItemType type) { return type == Item::Goal || type == Item::Entrance; }

}  // namespace

void PuzzleTile::setItem(Item* item) {
    kit::KeepAlive<Item> keep(item);  // it may be the item being replaced
    clearItem();
    if (!item) return;
    _item.reset(item);
    placeItemNode();
    item->setOnPuzzle(true, nullptr);
    if (item->getType() == Item::Goal) removeVolcanic();
}

void PuzzleTile::setItem(Item::ItemType type, int power) { setItem(ItemGenerator::getItemFromType(type, power)); }

void PuzzleTile::placeItemNode() {
    eng::Node* itemNode = getItemNode();
    if (!itemNode) return;
    itemNode->setPosition(_point);
    eng::Node* board = boardNode();
    if (!board) return;
    const int depth = staysOnTheBoard(getItemType()) ? ITEM_LOW_DEPTH : _depthBase + ITEM_DEPTH_RAISE;
    if (itemNode->getParent() == board) {
        board->reorderChild(itemNode, depth);
        return;
    }
    _item->removeNodeFromParent();
    board->addChild(itemNode, depth);
}

Item::ItemType PuzzleTile::getItemType() const { return _item ? _item->getType() : Item::NoItem; }

eng::Node* PuzzleTile::getItemNode() const { return _item ? _item->getNode() : nullptr; }

Item* PuzzleTile::removeItem() {
    if (!_item) return nullptr;
    Item* item = _item.get();
    item->retain();
    _item.reset();
    item->removeNodeFromParent();
    item->setOnPuzzle(false, nullptr);
    item->autorelease();
    return item;
}

void PuzzleTile::clearItem() {
    if (!_item) return;
    _item->removeNodeFromParent();
    _item.reset();
}

void PuzzleTile::destroyItem() {
    if (!_item || staysOnTheBoard(_item->getType())) return;
    _item->onDestroyed();
    clearItem();
}

void PuzzleTile::removeItemUnlessKept() {
    if (_item && !staysOnTheBoard(_item->getType())) clearItem();
}

void PuzzleTile::chooseRandomItem() {
    if (_type != EMPTY) return;
    const float colour = _difficulty ? _difficulty->getTotalDifficulty() : 0;
    auto safeRandBetween = [](auto low, auto high) { return ZelbarUtilities::safeRandBetween(low, high); };
    const float goldDraw = safeRandBetween(0.0f, GOLD_DRAW_TOP - GOLD_DRAW_TOP_PER_COLOUR * colour);
    if (goldDraw < GOLD_BELOW)
        setItem(Item::Gold, safeRandBetween(int(GOLD_POWER_MIN), int(GOLD_POWER_MIN + GOLD_POWER_PER_COLOUR * colour)));
    const float jewelDraw = safeRandBetween(0.0f, JEWEL_DRAW_TOP - colour);
    if (jewelDraw < JEWEL_BELOW)
        setItem(Item::Jewel,
                safeRandBetween(int(JEWEL_POWER_MIN), int(JEWEL_POWER_MIN + JEWEL_POWER_PER_COLOUR * colour)));
}

void PuzzleTile::shrinkAndGrowItem() {
    if (_item) _item->shrinkAndGrowNode();
}
