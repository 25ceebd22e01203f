// The hub's board-input forwarding.
#include "game/GameManager.h"

#include "engine/base/Types.h"
#include "engine/notify/NotificationCenter.h"
#include "frame/values/Notifications.h"
#include "frame/values/ZelbarCapsule.h"
#include "game/items/Scroll.h"
#include "game/player/Player.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/pieces/TetrisPiece.h"
#include "puzzle/toolbox/PuzzleToolbox.h"

// The macro supplies the definition behind the _instance pointer, which the constructor sets and
// the destructor clears.
GF_SINGLE_INSTANCE_DEFINE(GameManager);

// Receives the hub's notifications: the centre talks to reference-counted objects only.
class GameManager::ScrollRelay : public eng::Ref {
public:
    // Runs while the hub's members are still being initialised, so it only stores the pointer and
    // registers; nothing is called on the hub here.
    explicit ScrollRelay(GameManager* hub) : _hub(hub) {
        auto* center = eng::NotificationCenter::getInstance();
        center->addObserver(this, GF_OBSERVER(ScrollRelay::on), Notifications::SCROLL_ON);
        center->addObserver(this, GF_OBSERVER(ScrollRelay::off), Notifications::SCROLL_OFF);
    }
    ~ScrollRelay() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

private:
    void on(eng::Ref* capsule) { _hub->onScrollOn(capsule); }
    void off(eng::Ref* capsule) { _hub->onScrollOff(capsule); }
    GameManager* _hub;
};

GameManager::GameManager(Player* player, PuzzleToolbox* toolbox, Puzzle* currentPuzzle)
    : _scrollRelay(new ScrollRelay(this)), _player(player), _toolbox(toolbox), _currentPuzzle(currentPuzzle) {
    // The newest hub becomes the shared instance, replacing an earlier one without deleting it.
    _instance = this;
}

GameManager::~GameManager() {
    // If a later hub has already taken over _instance, destroying this one must leave that pointer
    // alone.
    if (_instance == this) _instance = nullptr;
    // The relay goes before the toolbox, since the scroll handlers it calls use _toolbox.
    _scrollRelay->release();
    delete _toolbox;
    delete _player;
    if (_currentPuzzle) _currentPuzzle->release();
    if (_previousPuzzle) _previousPuzzle->release();
}

// Copies column by column, so the result is indexed [column][row] like the puzzle's own tiles.
// Each call builds a new grid, so a caller holding on to one does not see later changes to the
// puzzle's columns.
ZelbarTileGrid GameManager::copyOfBoard() const {
    ZelbarTileGrid board;
    if (!_currentPuzzle) return board;
    for (const auto& column : _currentPuzzle->getTiles()) board.emplace_back(column.begin(), column.end());
    return board;
}

void GameManager::validateDrawing(Drawing* drawing) {
    if (!_toolbox || !drawing) return;
    // Without a player the drawing is matched as if from cell 0, 0.
    ZelbarGridPosition cell = _player ? _player->getPuzzlePosition() : ZelbarGridPosition{0, 0};
    _toolbox->validateDrawing(drawing, copyOfBoard(), cell);
}

void GameManager::sketchTile(Drawing* drawing, int column, int row, const eng::Vec2& point, float scale) {
    if (drawing) drawing->sketchTile(copyOfBoard(), column, row, point, scale);
}

void GameManager::updateTetrisPieceHover(TetrisPiece* piece) {
    if (piece) piece->updateHover(copyOfBoard());
}

void GameManager::displayPieceInSlot(int slot) {
    if (_toolbox) _toolbox->displayPieceInSlot(slot);
}

void GameManager::hideAllPieces() {
    if (_toolbox) _toolbox->hideAllPieces();
}

void GameManager::displayAllPieces() {
    if (_toolbox) _toolbox->displayAllPieces();
}

namespace {

Scroll* scrollIn(eng::Ref* capsule) {
    // The cast gives null both for a null capsule and for one boxing another type, so such
    // notifications are ignored by onScrollOn and onScrollOff.
    auto* boxed = dynamic_cast<ZelbarCapsule<Scroll*>*>(capsule);
    return boxed ? boxed->getValue() : nullptr;
}

}  // namespace

void GameManager::onScrollOn(eng::Ref* capsule) {
    if (Scroll* scroll = scrollIn(capsule); scroll && _toolbox) _toolbox->onScrollOn(scroll);
}

void GameManager::onScrollOff(eng::Ref* capsule) {
    if (Scroll* scroll = scrollIn(capsule); scroll && _toolbox) _toolbox->onScrollOff(scroll);
}
