// The --items sheet: rows of kinds (board items, the toolkit, the special rewards and the ring,
// the scrolls off and on), each on a ground cell with its short name, and the first two rows
// again at half size as the end overlay shows them.
#include "host/ItemsView.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "frame/kit/RefHolder.h"
#include "game/items/BoardItems.h"
#include "game/items/ItemGenerator.h"
#include "game/player/DrawOptions.h"

namespace {

const eng::Color4B BACKDROP{30, 32, 38, 255};
const eng::Color3B GROUND{86, 78, 68};
const eng::Color3B LABEL{220, 220, 210};
// Thirteen cells fill the longest rows: the last starts at 6 + 12 * 43 = 522 and ends at 562. The
// 50 pitch leaves 10 units under each 40-unit cell, where the label goes.
constexpr float LEFT = 6, TOP = 306, PITCH_X = 43, PITCH_Y = 50, CELL = 40, LABEL_SIZE = 6;
// Half of PITCH_X, so the small pictures keep the proportions of the large rows.
constexpr float HALF_SCALE = 0.5f, HALF_PITCH = 21.5f, HALF_Y = 14;

struct Entry {
    Item::ItemType type;
    // Handed to ItemGenerator with the type, and it tells apart entries that share one, such as
    // the three MapItem rows; the CreatureGoal branch does not use it.
    int power;
    const char* label;
    bool on = false;  // a togglable kind shown switched on
};

// Built on the first call and shared afterwards. The order matters to showItemSheet: it repeats
// the first two rows at half size and the last row switched on, so a row added at the end would
// take the scrolls' place there.
const std::vector<std::vector<Entry>>& rows() {
    using I = Item;
    static const std::vector<std::vector<Entry>> table = {
        {{I::Goal, 0, "goal"}, {I::Entrance, 0, "entrance"}, {I::CreatureGoal, 0, "creature"}, {I::Gold, 25, "25 gold"},
         {I::Jewel, 3, "jewel 3"}, {I::Jewel, 8, "jewel 8"}, {I::Jewel, 15, "jewel 15"}, {I::Jewel, 25, "jewel 25"},
         {I::Jewel, 40, "jewel 40"}, {I::Key, 0, "key"}, {I::MapItem, -1, "world map"}, {I::MapItem, 0, "region map"},
         {I::MapItem, 1, "treasure"}},
        {{I::EndurancePotion, 0, "endurance"}, {I::CelerityPotion, 0, "celerity"}, {I::EmpoweredPotion, 0, "focus"},
         {I::LiquidLuck, 0, "luck"}, {I::StunCrystal, 0, "stun"}, {I::CrystalOfBlizzard, 0, "blizzard"},
         {I::BalanceCrystal, 0, "stability"}, {I::TeleportationCrystal, 0, "teleport"}, {I::WaffleItem, 0, "waffle"},
         {I::GolemHeart, 0, "eidolon"}, {I::GolemHeart, 1, "rusher"}, {I::EnduranceMedallion, 0, "endur. med."},
         {I::KnowledgeMedallion, 0, "knowl. med."}},
        {{I::FreeAttributeItem, 2, "attribute"}, {I::FreeLevel, 1, "level up"}, {I::RusherRing, 0, "ring off"},
         {I::RusherRing, 0, "ring on", true}},
        {{I::BeamScroll, 0, "beam"}, {I::CrossScroll, 0, "cross"}, {I::WallScroll, 0, "wall"}, {I::SnakeScroll, 0, "snake"},
         {I::ArrowheadScroll, 0, "arrowhead"}, {I::AxeScroll, 0, "axe"}, {I::HalberdScroll, 0, "halberd"},
         {I::MoonScroll, 0, "moon"}, {I::CobraScroll, 0, "cobra"}, {I::PinnacleScroll, 0, "pinnacle"},
         {I::WhirlwindScroll, 0, "whirlwind"}, {I::FlagScroll, 0, "flag"}, {I::BowScroll, 0, "bow"}},
    };
    return table;
}

// A fresh picture of the entry's kind, or null; the item itself goes once the pool drains.
eng::Node* pictureOf(const Entry& entry, bool onBoard) {
    kit::RefHolder<Item> item;
    if (entry.type == Item::CreatureGoal) {
        item.reset(new CreatureGoal());
        // Gives up the reference that new made; the holder's own keeps the item alive for the
        // calls below.
        item->release();
        item->init();
    } else {
        DrawOptions::taplessSet = entry.on;  // the ring mirrors the option
        item.reset(ItemGenerator::getItemFromType(entry.type, entry.power));
        // The option is global, so it goes back to false at once; otherwise the entries built next
        // would see it too.
        DrawOptions::taplessSet = false;
    }
    if (!item) return nullptr;
    // Switches only an item that is still off, since a ring that already took its state from the
    // option would be toggled a second time.
    if (entry.on && !item->getToggleMode()) item->switchToggle();
    eng::Node* node = item->getNewNode();
    if (item->isTogglable()) item->setSpecificNodeWithToggleGraphics(node);
    item->setOnPuzzle(onBoard, node);
    return node;
}

eng::Node* labelOf(const std::string& text) {
    auto* label = eng::LabelTTF::create(text, "", LABEL_SIZE);
    label->setColor(LABEL);
    return label;
}

// With `on` set the whole row is shown switched on, whatever its entries say. Each entry is copied
// first, so the shared table keeps its own flags.
void addRow(eng::Node* sheet, const std::vector<Entry>& row, float y, bool on) {
    for (size_t i = 0; i < row.size(); ++i) {
        Entry entry = row[i];
        entry.on = entry.on || on;
        const float x = LEFT + PITCH_X * float(i);
        auto* ground = eng::LayerColor::create(eng::Color4B(GROUND.r, GROUND.g, GROUND.b, 255), CELL, CELL);
        ground->setPosition(x, y);
        sheet->addChild(ground);
        // Without a picture the ground and label still appear, so a kind that could not be made
        // shows as an empty named cell.
        if (eng::Node* picture = pictureOf(entry, true)) {
            picture->setPosition(x + CELL / 2, y + CELL / 2);
            sheet->addChild(picture);
        }
        eng::Node* label = labelOf(on ? std::string(entry.label) + " on" : entry.label);
        // Sits in the gap below the cell: for the first row, at y 266, the label is placed at 266
        // - 3 - 1 = 262.
        label->setPosition(x + CELL / 2, y - LABEL_SIZE / 2 - 1);
        sheet->addChild(label);
    }
}

}  // namespace

void showItemSheet() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(BACKDROP));
    eng::Node* sheet = eng::Node::create();
    scene->addChild(sheet);
    // The y handed to addRow is a cell's lower edge, so the first row starts at 306 - 40 = 266,
    // and the next ones at 216, 166 and 116.
    float y = TOP - CELL;
    for (const std::vector<Entry>& row : rows()) {
        addRow(sheet, row, y, false);
        y -= PITCH_Y;
    }
    // The loop has already lowered y past its last row, so this one lands at 66, above the
    // half-size pictures centred at 14.
    addRow(sheet, rows().back(), y, true);  // the scrolls switched on
    // The end overlay's size.
    int shown = 0;
    for (size_t r = 0; r < 2; ++r)
        for (const Entry& entry : rows()[r]) {
            eng::Node* picture = pictureOf(entry, false);
            // `shown` counts placed pictures only, so a missing one leaves no gap here and both
            // rows run on as a single line.
            if (!picture) continue;
            picture->setScale(HALF_SCALE);
            // A quarter of CELL is half the width of a half-size cell, which puts the first centre
            // at 6 + 10 = 16; the 26th would be at 16 + 25 * 21.5 = 553.5.
            picture->setPosition(LEFT + CELL / 4 + HALF_PITCH * float(shown++), HALF_Y);
            sheet->addChild(picture);
        }
    eng::Director::getInstance()->replaceScene(scene);
}
