// The --board view: a generated board drawn plainly enough to judge by eye.
#include "host/BoardView.h"

#include <climits>
#include <cstdio>
#include <memory>

#include "engine/Engine.h"
#include "engine/widgets/DrawNode.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "frame/util/ZelbarUtilities.h"
#include "host/NumberText.h"
#include "puzzle/components/Current.h"
#include "puzzle/Puzzle.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/components/SolarFlare.h"
#include "puzzle/components/VoidGrowth.h"

namespace {

// Turns a request text into a seed and a difficulty, generates a path-finding puzzle from them and
// replaces the running scene with a picture of it. parseBoardRequest checks and splits the text;
// showBoard reads the difficulty again, builds the puzzle, and puts coloured cells, the puzzle's
// own board node and a column of labels into a new scene. The puzzle and its difficulty stay in
// two file-level pointers after showBoard returns, so releaseShownBoard has to run before the
// engine goes.
const eng::Color4B BACKDROP{30, 32, 38, 255};
// Taken off all four sides of a cell, so two cells one pitch apart show a strip of backdrop 2
// units wide between them.
constexpr float CELL_INSET = 1;
constexpr float ITEM_DOT_RADIUS = 4;
constexpr float TEXT_X = 410, TEXT_TOP_Y = 300, TEXT_LINE = 15, TEXT_SIZE = 10, TEXT_WIDTH = 150;

// The colour of each tile type, by PuzzleTile::Type.
const eng::Color4F TYPE_COLOURS[] = {
    {0.2f, 0.2f, 0.2f, 1},   // Undefined
    {0.78f, 0.74f, 0.62f, 1},  // Empty
    {0.42f, 0.40f, 0.38f, 1},  // Rocks
    {0.16f, 0.42f, 0.86f, 1},  // Water
    {0.72f, 0.22f, 0.16f, 1},  // Earth
    {0.95f, 0.86f, 0.25f, 1},  // Light
    {0.95f, 0.52f, 0.12f, 1},  // Fire
    {0.25f, 0.68f, 0.30f, 1},  // Life
    {0.55f, 0.30f, 0.70f, 1},  // Fog
    {0.88f, 0.88f, 0.92f, 1},  // Invisible Block
    {0.55f, 0.33f, 0.18f, 1},  // House
    {0.30f, 0.30f, 0.34f, 1},  // Gate
    {0.20f, 0.75f, 0.75f, 1},  // Lock
    {0.90f, 0.90f, 0.90f, 1},  // Stairs Up
    {0.60f, 0.60f, 0.60f, 1},  // Stairs Down
    {0.05f, 0.05f, 0.08f, 1},  // void
    {0.45f, 0.10f, 0.45f, 1},  // Golem Portal
};
const eng::Color4F GOLD_DOT{1, 0.84f, 0, 1};
const eng::Color4F OTHER_ITEM_DOT{1, 1, 1, 1};
const eng::Color4F VOLCANIC_OUTLINE{1, 0.2f, 0, 1};
const eng::Color4F START_MARK{1, 1, 1, 1};

// Lets the unique_ptr give up its hold with release() instead of deleting the puzzle outright.
struct PuzzleRelease {
    void operator()(Puzzle* puzzle) const { puzzle->release(); }
};
// What the shown board needs while it is on screen.
std::unique_ptr<Puzzle, PuzzleRelease> shownPuzzle;
// Kept as long as the puzzle, because createRandomPuzzle is handed the bare pointer to it.
std::unique_ptr<PuzzleDifficulty> shownDifficulty;

// The enum value is the table index, so the table must keep the enum's order. With 17 entries, 16
// is the last index used; 17 or -1 falls back to the dark grey of entry 0.
eng::Color4F colourOf(PuzzleTileTypes::Type type) {
    const int index = int(type);
    const int known = int(sizeof(TYPE_COLOURS) / sizeof(TYPE_COLOURS[0]));
    return index >= 0 && index < known ? TYPE_COLOURS[index] : TYPE_COLOURS[0];
}

void drawCells(eng::DrawNode* draw, const Puzzle& puzzle) {
    const float pitch = ZelbarUtilities::PUZZLE_CELL_PITCH;
    for (const auto& column : puzzle.getTiles()) {
        for (const PuzzleTile* tile : column) {
            const eng::Vec2 corner = tile->getPoint();
            const eng::Vec2 inset(CELL_INSET, CELL_INSET);
            const eng::Vec2 far = corner + eng::Vec2(pitch, pitch) - inset;
            draw->drawSolidRect(corner + inset, far, colourOf(tile->getType()));
            // Volcanic is a flag beside the type, so it is drawn as an outline that leaves the
            // type's fill visible.
            if (tile->isVolcanic()) draw->drawRect(corner + inset, far, VOLCANIC_OUTLINE);
            if (tile->getItemType() != Item::NoItem)
                draw->drawDot(corner + eng::Vec2(pitch / 2, pitch / 2), ITEM_DOT_RADIUS,
                              tile->getItemType() == Item::Gold ? GOLD_DOT : OTHER_ITEM_DOT);
        }
    }
    // The mark sits 4 units inside the start cell, clear of a volcanic outline, which runs 1 unit
    // inside.
    const eng::Vec2 start = ZelbarUtilities::puzzlePositionToPoint(puzzle.getPlayerStartSpot());
    draw->drawRect(start + eng::Vec2(4, 4), start + eng::Vec2(pitch - 4, pitch - 4), START_MARK);
}

std::string componentsText(const Puzzle& puzzle) {
    static const char* SIDES[] = {"up", "right", "down", "left", "none"};
    std::string text;
    for (PuzzleComponent* component : puzzle.getComponents()) {
        if (auto* current = dynamic_cast<Current*>(component))
            text += std::string("current ") + SIDES[current->direction] + " " + std::to_string(current->line) + "\n";
        else if (auto* flare = dynamic_cast<SolarFlare*>(component))
            text += std::string("solar flare ") + SIDES[flare->direction] + "\n";
        else if (dynamic_cast<VoidGrowth*>(component))
            text += "void growth\n";
    }
    return text.empty() ? "no components" : text;
}

std::string share(const char* name, float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%s %.2f", name, value);
    return text;
}

void addText(eng::Node* parent, const std::string& text, int line) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "", TEXT_SIZE, eng::Size(TEXT_WIDTH, 0));
    label->setAnchorPoint(eng::Vec2(0, 1));
    label->setPosition(eng::Vec2(TEXT_X, TEXT_TOP_Y - TEXT_LINE * float(line)));
    parent->addChild(label);
}

}  // namespace

bool parseBoardRequest(const std::string& text, BoardRequest& out, std::string& error) {
    out = BoardRequest();
    const size_t colon = text.find(':');
    // Without a colon, find gives npos and the whole text is the seed, so "7" keeps the default
    // difficulty. "7:" replaces the default with an empty text, which then has to pass the
    // difficulty check.
    const std::string seed = text.substr(0, colon);
    if (!parseWholeNumber(seed, 0, INT_MAX, out.seed)) {
        error = "--board wants SEED[:DIFFICULTY] with a seed of 0 or more, got \"" + text + "\"";
        return false;
    }
    if (colon != std::string::npos) out.difficulty = text.substr(colon + 1);
    // Parsed just to see whether it can be read; the request keeps the text and showBoard parses
    // it again.
    std::unique_ptr<PuzzleDifficulty> check(PuzzleDifficulty::makeDifficultyFromString(out.difficulty));
    if (!check) {
        error = "--board wants a difficulty like " + std::string(BoardRequest::DEFAULT_DIFFICULTY) +
                " (red,yellow,blue,green,purple,orange,void,rocks,danger), got \"" + out.difficulty + "\"";
        return false;
    }
    return true;
}

void showBoard(const BoardRequest& request) {
    // Done before the new difficulty is read, so after a failure no board is held.
    releaseShownBoard();
    shownDifficulty.reset(PuzzleDifficulty::makeDifficultyFromString(request.difficulty));
    if (!shownDifficulty) {
        eng::log("Cannot show board: the difficulty %s cannot be read", request.difficulty.c_str());
        return;
    }
    auto* puzzle = new Puzzle();
    puzzle->setPuzzleType(PuzzleTypes::PATHFINDING);
    puzzle->createRandomPuzzle(request.seed, shownDifficulty.get());
    puzzle->generate();
    shownPuzzle.reset(puzzle);

    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(BACKDROP));
    eng::DrawNode* cells = eng::DrawNode::create();
    drawCells(cells, *puzzle);
    // Added before the board node so that the plain squares lie beneath the board's own looks.
    scene->addChild(cells);
    scene->addChild(puzzle->getBoardNode());
    const PuzzleDifficulty& d = *shownDifficulty;
    const std::string lines[] = {
        "seed " + std::to_string(request.seed) + "  " + d.toStringSimple(),
        share("red", d.red) + "  " + share("yellow", d.yellow),
        share("blue", d.blue) + "  " + share("green", d.green),
        share("purple", d.purple) + "  " + share("orange", d.orange),
        share("danger", d.danger) + "  " + share("rocks", d.rocks),
        share("void", d.voidEl),
        "start " + puzzle->getPlayerStartSpot().toString(),
    };
    int line = 0;
    for (const std::string& text : lines) addText(scene, text, line++);
    // The seven lines above took slots 0 to 6 and left line at 7; the pre-increment skips that
    // slot as a blank and starts the components at slot 8.
    addText(scene, componentsText(*puzzle), ++line);
    eng::Director::getInstance()->replaceScene(scene);
}

// The puzzle goes first, as it was built from the difficulty. With nothing shown this does
// nothing, which lets showBoard call it unconditionally.
void releaseShownBoard() {
    shownPuzzle.reset();
    shownDifficulty.reset();
}
