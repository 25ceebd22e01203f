// A puzzle on the screen with a player, a hub and a toolbox of the player's colour, the game's
// asset folders and the sound journal: what the toolbox and board-input tests drive. The board
// starts all Empty; a test paints the tiles it needs.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Element.h"
#include "hub/GameManager.h"
#include "game/PlayerInventory.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "launch/LaunchSettings.h"
#include "puzzle/creatures/PuzzleCreature.h"
#include "puzzle/PuzzleTestSupport.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/pieces/TetrisTile.h"
#include "puzzle/toolbox/BeamToolbox.h"
#include "puzzle/toolbox/ShadowToolbox.h"
#include "puzzle/toolbox/TetrisToolbox.h"
#include "support/NotificationPosts.h"

namespace gftest {

// A creature that records the attacks it accepts.
class TargetCreature : public PuzzleCreature {
public:
    int getType() const override { return EIDOLON; }
    eng::Node* initializeVisuals(PuzzleDifficulty*) override { return eng::Node::create(); }
    void acceptElementalAttack(PuzzleTileTypes::Type power, int damage, int freezeTurns, int stunTurns) override {
        attacks.push_back({power, damage, freezeTurns, stunTurns});
    }
    struct Attack {
        PuzzleTileTypes::Type power;
        int damage, freezeTurns, stunTurns;
    };
    std::vector<Attack> attacks;
};

class ToolboxTest : public BoardArtTest {
protected:
    void SetUp() override {
        BoardArtTest::SetUp();
        journal().clear();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        root = eng::Node::create();
        scene->addChild(root);
        stepFrames(1);
    }
    void TearDown() override {
        drawings.clear();
        PuzzleTest::TearDown();
    }

    // The game's hub for a player of `element` with the given endurance and knowledge, on an
    // all-Empty board in the scene, the toolbox filled for the puzzle.
    void startGame(const Element& element, int endurance, int knowledge, bool inTutorial = false,
                   PuzzleTypes::Type kind = PuzzleTypes::PATHFINDING, bool medallion = false) {
        GameSaves::isNewGame = true;
        Element forState = element;
        StateManager::createInstance(&forState);
        StateManager::_instance->inTutorial = inTutorial;
        player = new Player("Ash", element, true, endurance, knowledge, 1);
        player->getUnlockedPowers().addElement(element.hasRed(), element.hasYellow(), element.hasBlue());
        if (medallion) player->getInventory()->addItemToInventory(make(Item::EnduranceMedallion));
        puzzle = new TestPuzzle(7, difficulty(0, 0, 0, 0), kind);
        puzzle->generate();
        root->addChild(puzzle->getBoardNode());
        PuzzleToolbox* made = nullptr;
        if (element.isPureRed()) {
            made = new BeamToolbox(puzzle, player->getAbilities(), player->getUnlockedPowers(), element,
                                   player->getInventory());
        } else if (element.isPureYellow()) {
            made = new ShadowToolbox(puzzle, player->getAbilities(), player->getUnlockedPowers(), element,
                                     player->getInventory());
        } else {
            made = new TetrisToolbox(puzzle, player->getAbilities(), player->getUnlockedPowers(), element,
                                     player->getInventory());
        }
        hub = new GameManager(player, made, puzzle);
        toolbox = made;
        made->resetForNewPuzzle(puzzle, player, 7, inTutorial);
        tetris = dynamic_cast<TetrisToolbox*>(made);
        beam = dynamic_cast<BeamToolbox*>(made);
        drainPool();
    }
    // Refills the blue toolbox with pieces of the given shapes, in slot order, all shown, as a
    // puzzle start with that many pieces would leave it.
    void fillWith(const std::vector<ZelbarEnums::TETRIS_SHAPES>& shapes) {
        player->setEndurance(int(shapes.size()));
        tetris->resetForNewPuzzle(puzzle, player, 7, false);
        tetris->createAvailableTetrisPieces(0, ZelbarEnums::NO_SHAPE);
        for (auto shape : shapes) tetris->createNewAvailableTetrisPiece(true, shape, false);
        tetris->displayAllPieces();
        drainPool();
    }

    PuzzleTile* tile(int column, int row) const { return puzzle->getTileAt(column, row); }
    void paint(int column, int row, PuzzleTile::Type type) { tile(column, row)->changeElement(type, false); }
    static eng::Vec2 cellCentre(int column, int row) {
        return {37.0f + 40 * column + 20, 15.0f + 40 * row + 20};
    }
    // A drawing of the cells over the board, sketched as the board input does, then validated.
    Drawing* sketch(const std::vector<std::pair<int, int>>& cells) {
        auto* drawing = new Drawing(toolbox->getPieceColor());
        root->addChild(drawing->getNode());
        drawings.emplace_back(drawing);
        for (auto [column, row] : cells) {
            hub->sketchTile(drawing, column, row, ZelbarUtilities::puzzlePositionToPoint({column, row}), 1.0f);
            hub->validateDrawing(drawing);
        }
        return drawing;
    }
    std::vector<std::string> boardRows() const { return boardPicture(*puzzle); }

    static snd::Journal& journal() { return AudioStatic::manager()->studioSystem()->journal(); }
    static size_t started(const std::string& path) { return journal().count("start " + path); }

    eng::Scene* scene = nullptr;
    eng::Node* root = nullptr;
    Player* player = nullptr;           // the hub's
    TestPuzzle* puzzle = nullptr;       // the hub's
    GameManager* hub = nullptr;
    PuzzleToolbox* toolbox = nullptr;   // the hub's
    TetrisToolbox* tetris = nullptr;
    BeamToolbox* beam = nullptr;
    std::vector<std::unique_ptr<Drawing>> drawings;
};

}  // namespace gftest
