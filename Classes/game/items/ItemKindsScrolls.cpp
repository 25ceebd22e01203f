// The scroll table: the thirteen shape scrolls, each its shape changes (before, after; the
// first pair is the sidebar's diagram), its price and the shapes one of which the toolbox must
// hold for it to be used. They differ only in this data (ShapeScroll).
#include "game/items/KindItem.h"

namespace {

using S = ZelbarEnums::TETRIS_SHAPES;

// Packs a shape into the number slot of a requirement, where the toolkit table puts a count such
// as the 1 in {MIN_CREATURES_ON_BOARD, 1}; the requirement's kind tells how the number is to be
// read, hence the cast to int. A row that converts two shapes lists two of these: the Snake Scroll
// gives holds(SHAPE_0) and holds(SHAPE_1), the left-hand shapes of its two changes.
Item::UsageRequirement holds(S shape) { return {ZelbarEnums::TOOLBOX_HOLDS_SHAPE, int(shape)}; }

// Unlike every other scroll, the Whirlwind asks for the shapes it makes, not the ones it
// converts: kept as the game has it, so it can be switched on only while the toolbox already
// holds a whirlwind.
const std::vector<Item::UsageRequirement> WHIRLWIND_REQUIREMENTS = {holds(ZelbarEnums::SHAPE_39),
                                                                    holds(ZelbarEnums::SHAPE_40)};

// Rows hold this as a pointer: KindItem tests a row's description for null before it falls back to
// the base's text. A string literal lives as long as the program, so the pointer stays good; text
// built at run time would need storage that outlives the table.
constexpr const char* CONVERTS = "Converts [m]pieces[/m].";
// Only the Cross and Halberd rows take this capitalised form. Folding it into CONVERTS would
// change what getDescription answers for those two.
constexpr const char* CONVERTS_CAPITAL = "Converts [m]Pieces[/m].";

}  // namespace

// Supplies the rows that makeFromRow finds by type and hands to ShapeScroll, which copies the
// shape changes, while KindItem copies the flags and requirements and reads the rest through a
// reference. For the Snake Scroll, getScrollShapeBefore then gives SHAPE_0 and getScrollShapeAfter
// SHAPE_21, from the first of its two pairs. The first call must come after this file's own
// statics are initialised, because the Whirlwind row copies WHIRLWIND_REQUIREMENTS, a vector
// filled at startup.
const std::vector<ItemKindRow>& ItemKindTables::shapeScrolls() {
    using namespace ZelbarEnums;
    // KindItem's constructor copies this into _usableInPuzzle, and Scroll::init sets the same
    // field to true again. A scroll that must stay out of puzzles therefore needs more than false
    // in its row: the value would not survive init.
    constexpr bool inPuzzle = true;
    // The type in .type and the one given to makeFromRow must agree: the maker looks the row up by
    // its template argument alone, so a pasted row with the old argument would build the other
    // scroll. Swapping a row's pairs changes its diagram: the Axe Scroll would show SHAPE_5 to
    // SHAPE_29 in place of SHAPE_7 to SHAPE_23. Priorities are tuned here, since KindItem's
    // getters override those that return Scroll's constants. ShapeScroll::use goes straight to
    // Scroll::use, so notifications listed in .posts would not be sent.
    static const std::vector<ItemKindRow> rows = {
        {.type = Item::BeamScroll, .className = "BeamScroll", .layout = "BeamScroll", .name = "Beam Scroll",
         .description = CONVERTS, .shopkeeper = "The [m]BEAM SCROLL[/m] converts Lines to Beams.",
         .cost = 70, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = {holds(SHAPE_6)}, .useReturns = true,
         .shapeChanges = {{SHAPE_6, SHAPE_10}},
         .make = makeFromRow<ShapeScroll, Item::BeamScroll>},
        {.type = Item::CrossScroll, .className = "CrossScroll", .layout = "CrossScroll", .name = "Cross Scroll",
         .description = CONVERTS_CAPITAL, .shopkeeper = "The [m]CROSS SCROLL[/m] converts T's to Crosses.",
         .cost = 60, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = {holds(SHAPE_3)}, .useReturns = true,
         .shapeChanges = {{SHAPE_3, SHAPE_8}},
         .make = makeFromRow<ShapeScroll, Item::CrossScroll>},
        {.type = Item::WallScroll, .className = "WallScroll", .layout = "WallScroll", .name = "Wall Scroll",
         .description = CONVERTS, .shopkeeper = "The [m]WALL SCROLL[/m] converts Blocks to Walls.",
         .cost = 120, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = {holds(SHAPE_2)}, .useReturns = true,
         .shapeChanges = {{SHAPE_2, SHAPE_12}},
         .make = makeFromRow<ShapeScroll, Item::WallScroll>},
        {.type = Item::SnakeScroll, .className = "SnakeScroll", .layout = "SnakeScroll", .name = "Snake Scroll",
         .description = CONVERTS, .shopkeeper = "The [m]SNAKE SCROLL[/m] converts Lightning to Snakes.",
         .cost = 60, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = {holds(SHAPE_0), holds(SHAPE_1)}, .useReturns = true,
         .shapeChanges = {{SHAPE_0, SHAPE_21}, {SHAPE_1, SHAPE_30}},
         .make = makeFromRow<ShapeScroll, Item::SnakeScroll>},
        {.type = Item::ArrowheadScroll, .className = "ArrowheadScroll", .layout = "ArrowheadScroll",
         .name = "Arrowhead Scroll",
         .description = CONVERTS, .shopkeeper = "The [m]ARROWHEAD SCROLL[/m] converts Lightnings to Arrowheads.",
         .cost = 80, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = {holds(SHAPE_0), holds(SHAPE_1)}, .useReturns = true,
         .shapeChanges = {{SHAPE_0, SHAPE_22}, {SHAPE_1, SHAPE_31}},
         .make = makeFromRow<ShapeScroll, Item::ArrowheadScroll>},
        {.type = Item::AxeScroll, .className = "AxeScroll", .layout = "AxeScroll", .name = "Axe Scroll",
         .description = CONVERTS, .shopkeeper = "The [m]AXE SCROLL[/m] converts L Shapes to Axes.",
         .cost = 80, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = {holds(SHAPE_7), holds(SHAPE_5)}, .useReturns = true,
         .shapeChanges = {{SHAPE_7, SHAPE_23}, {SHAPE_5, SHAPE_29}},
         .make = makeFromRow<ShapeScroll, Item::AxeScroll>},
        {.type = Item::HalberdScroll, .className = "HalberdScroll", .layout = "HalberdScroll",
         .name = "Halberd Scroll",
         .description = CONVERTS_CAPITAL, .shopkeeper = "The [m]HALBERD SCROLL[/m] converts L Shapes to Halberds.",
         .cost = 90, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = {holds(SHAPE_7), holds(SHAPE_5)}, .useReturns = true,
         .shapeChanges = {{SHAPE_7, SHAPE_34}, {SHAPE_5, SHAPE_35}},
         .make = makeFromRow<ShapeScroll, Item::HalberdScroll>},
        {.type = Item::MoonScroll, .className = "MoonScroll", .layout = "MoonScroll", .name = "Moon Scroll",
         .description = CONVERTS, .shopkeeper = "The [m]MOON SCROLL[/m] converts L Shapes to Moons.",
         .cost = 60, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = {holds(SHAPE_7), holds(SHAPE_5)}, .useReturns = true,
         .shapeChanges = {{SHAPE_7, SHAPE_24}, {SHAPE_5, SHAPE_32}},
         .make = makeFromRow<ShapeScroll, Item::MoonScroll>},
        {.type = Item::CobraScroll, .className = "CobraScroll", .layout = "CobraScroll", .name = "Cobra Scroll",
         .description = CONVERTS, .shopkeeper = "The [m]COBRA SCROLL[/m] converts L Shapes to Cobras.",
         .cost = 80, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = {holds(SHAPE_7), holds(SHAPE_5)}, .useReturns = true,
         .shapeChanges = {{SHAPE_7, SHAPE_25}, {SHAPE_5, SHAPE_26}},
         .make = makeFromRow<ShapeScroll, Item::CobraScroll>},
        {.type = Item::PinnacleScroll, .className = "PinnacleScroll", .layout = "PinnacleScroll",
         .name = "Pinnacle Scroll",
         .description = CONVERTS, .shopkeeper = "The [m]PINNACLE SCROLL[/m] converts L Shapes to Pinnacles.",
         .cost = 90, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = {holds(SHAPE_7), holds(SHAPE_5)}, .useReturns = true,
         .shapeChanges = {{SHAPE_7, SHAPE_27}, {SHAPE_5, SHAPE_33}},
         .make = makeFromRow<ShapeScroll, Item::PinnacleScroll>},
        {.type = Item::WhirlwindScroll, .className = "WhirlwindScroll", .layout = "WhirlwindScroll",
         .name = "Whirlwind Scroll",
         .description = CONVERTS,
         .shopkeeper = "The [m]WHIRLWIND SCROLL[/m] converts Thumbs Up Shapes into Whirlwinds.",
         .cost = 150, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = WHIRLWIND_REQUIREMENTS, .useReturns = true,
         .shapeChanges = {{SHAPE_11, SHAPE_39}, {SHAPE_9, SHAPE_40}},
         .make = makeFromRow<ShapeScroll, Item::WhirlwindScroll>},
        {.type = Item::FlagScroll, .className = "FlagScroll", .layout = "FlagScroll", .name = "Flag Scroll",
         .description = CONVERTS, .shopkeeper = "The [m]FLAG SCROLL[/m] converts PickAxe Shapes into Flags.",
         .cost = 180, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = {holds(SHAPE_17), holds(SHAPE_19)}, .useReturns = true,
         .shapeChanges = {{SHAPE_17, SHAPE_37}, {SHAPE_19, SHAPE_38}},
         .make = makeFromRow<ShapeScroll, Item::FlagScroll>},
        {.type = Item::BowScroll, .className = "BowScroll", .layout = "BowScroll", .name = "Bow Scroll",
         .description = CONVERTS, .shopkeeper = "The [m]BOW SCROLL[/m] converts Circle Shapes into Bows.",
         .cost = 170, .usableInPuzzle = inPuzzle, .puzzlePriority = -1, .shopPriority = 3,
         .requirements = {holds(SHAPE_18)}, .useReturns = true,
         .shapeChanges = {{SHAPE_18, SHAPE_36}},
         .make = makeFromRow<ShapeScroll, Item::BowScroll>},
    };
    // Handed out by reference because each scroll keeps a reference to its row. An item built on a
    // row of a temporary copy would be left with a dangling _row once that copy is gone.
    return rows;
}
