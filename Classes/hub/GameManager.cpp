// The game hub's life: building a game, the per-frame update, the scroll observers and the
// board input it forwards to the toolbox.
#include "hub/GameManager.h"

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Check.h"
#include "frame/util/TextFormatting.h"
#include "frame/values/Element.h"
#include "frame/values/Notifications.h"
#include "frame/values/ZelbarCapsule.h"
#include "game/Haven.h"
#include "game/items/Scroll.h"
#include "game/player/BluePlayer.h"
#include "game/player/RedPlayer.h"
#include "game/player/YellowPlayer.h"
#include "game/save/GameSaves.h"
#include "game/save/SaveBlock.h"
#include "game/state/StateManager.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/pieces/AbilityPiece.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/pieces/TetrisPiece.h"
#include "puzzle/toolbox/BeamToolbox.h"
#include "puzzle/toolbox/ShadowToolbox.h"
#include "puzzle/toolbox/TetrisToolbox.h"
#include "story/StoryDirectorInterface.h"
#include "world/camera/Camera.h"
#include "world/WorldMap.h"

// Builds and tears down the one running game, and passes board input on to the toolbox of the
// player's colour. The main constructor makes the player first, because the progress state, the
// map, the story events, the camera and the toolbox are all set up from that player. Both
// constructors publish the hub through _instance and end by observing the two scroll
// notifications, which the destructor removes before it frees anything. Calls that need the board
// take a new copy of the current puzzle's tiles and hand it to the toolbox, the drawing or the
// piece.
GF_SINGLE_INSTANCE_DEFINE(GameManager);

namespace {

constexpr const char* PLAYER_BLOCK = "player";
constexpr const char* ELEMENT_KEY = "element";

// The player of a colour: pure blue and pure red have their own, everything else is yellow.
Player* makePlayer(const Element& element, const std::string& name, bool isMale) {
    using GM = GameManager;
    // The caller owns the returned object; createPlayer keeps it in _player and the destructor
    // deletes it.
    if (element.isPureBlue()) return new BluePlayer(name, isMale, GM::START_ENDURANCE, GM::START_KNOWLEDGE, GM::START_LEVEL);
    if (element.isPureRed()) return new RedPlayer(name, isMale, GM::START_ENDURANCE, GM::START_KNOWLEDGE, GM::START_LEVEL);
    return new YellowPlayer(name, isMale, GM::START_ENDURANCE, GM::START_KNOWLEDGE, GM::START_LEVEL);
}

// The colour named by a saved player block's element ("Blue", "Red"; anything else is yellow).
Element savedElement() {
    const SaveBlockReader reader(GameSaves::getPlayerSaveData(), PLAYER_BLOCK);
    const std::string name = reader.block().readText(ELEMENT_KEY);
    // The match is exact and case-sensitive: "blue" in a save would give a yellow player.
    if (name == "Blue") return Element::blue();
    if (name == "Red") return Element::red();
    return Element::yellow();
}

// The toolbox of a pure colour; a mix gets none.
PuzzleToolbox* makeToolbox(const Element& element, Puzzle* puzzle, Player* player) {
    // The player is used at once and must not be null, so the constructor calls this only after
    // createPlayer.
    PlayerAbilities* abilities = player->getAbilities();
    const Element& powers = player->getUnlockedPowers();
    PlayerInventory* inventory = player->getInventory();
    if (element.isPureBlue()) return new TetrisToolbox(puzzle, abilities, powers, element, inventory);
    if (element.isPureRed()) return new BeamToolbox(puzzle, abilities, powers, element, inventory);
    if (element.isPureYellow()) return new ShadowToolbox(puzzle, abilities, powers, element, inventory);
    // Null is a result the hub can live with: the methods that forward to _toolbox check it first.
    return nullptr;
}

}  // namespace

GameManager::GameManager(const std::string& name, const Element* element, bool isMale) {
    // Set before anything is built, so code run by the steps below can already reach the hub.
    // Until its own step has run, a member such as _worldMap is still null there.
    _instance = this;
    createPlayer(name, element, isMale);
    // Colour and gender are read back from the player, because a loaded game ignores the
    // constructor's arguments and takes both from the save.
    Element playerElement = _player->getElement();
    const bool male = _player->getIsMale();
    TextFormatting::init(_player->getName(), male ? "he" : "she", male ? "his" : "her");
    StateManager::createInstance(&playerElement);
    // The state gets the address of the player's own powers, not a copy, so powers added through
    // it reach the player.
    if (StateManager::_instance) StateManager::_instance->playerUnlockedPowers = &_player->getUnlockedPowers();
    _worldMap = new WorldMap(&playerElement);
    // No haven is current at the start; visitHaven sets the type later.
    _haven = new Haven(WorldTile::NO_HAVEN);
    if (StoryDirectorInterface::_instance) StoryDirectorInterface::_instance->loadInGameStoryEvents(&playerElement);
    // The node joins the map before the start position is set and the camera is told to follow it.
    // All three steps need the map made above.
    addPlayerNodeToWorldMap();
    setPlayerMapPosition(_worldMap->getPlayerStartPosition(), true);
    _worldMap->getCamera()->setFocalNode(_player->getFocalNode(), eng::Vec2(0, CAMERA_FOCAL_OFFSET_Y), true);
    _abilities = _player->getAbilities();
    // Both constructors register the maker, so abilities can make pieces in a hub without a world
    // too.
    Ability::setPieceMaker(AbilityPiece::make);
    // This constructor launches no puzzle itself, so the toolbox normally starts with a null one;
    // generatePuzzle hands it the real one through resetForNewPuzzle.
    _toolbox = makeToolbox(playerElement, _currentPuzzle, _player);
    observeScrolls();
}

// _worldMap and _haven stay null in such a hub, so methods that use them unchecked, such as
// crossRegionBorder and visitHaven, must not be called on it.
GameManager::GameManager(Player* player, PuzzleToolbox* toolbox, Puzzle* currentPuzzle)
    : _currentPuzzle(currentPuzzle), _player(player), _toolbox(toolbox) {
    _instance = this;
    if (_player) _abilities = _player->getAbilities();
    Ability::setPieceMaker(AbilityPiece::make);
    observeScrolls();
}

// Comes last in both constructors, so neither handler can run before _toolbox has its value.
void GameManager::observeScrolls() {
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, GF_OBSERVER(GameManager::onScrollOn), Notifications::SCROLL_ON);
    center->addObserver(this, GF_OBSERVER(GameManager::onScrollOff), Notifications::SCROLL_OFF);
}

void GameManager::createPlayer(const std::string& name, const Element* element, bool isMale) {
    // GameSaves::isNewGame picks the source, so it must be set before the hub is constructed. In a
    // new game a null element means yellow.
    if (GameSaves::isNewGame) {
        _player = makePlayer(element ? *element : Element::yellow(), name, isMale);
    } else {
        // The block reader inside the player overwrites the name, gender and values.
        _player = makePlayer(savedElement(), "", false);
    }
}

GameManager::~GameManager() {
    // Observers go first, so no scroll notification can reach a hub whose toolbox is already
    // deleted.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    // Puzzles are reference counted: the hub gives up its own reference, and a puzzle retained
    // elsewhere lives on.
    if (_currentPuzzle) _currentPuzzle->release();
    if (_previousPuzzle) _previousPuzzle->release();
    delete _worldMap;
    // The progress state outlives this game until the next one: it must not keep adding powers
    // to a player that is gone.
    if (StateManager::_instance && _player &&
        StateManager::_instance->playerUnlockedPowers == &_player->getUnlockedPowers())
        StateManager::_instance->playerUnlockedPowers = nullptr;
    delete _player;
    delete _toolbox;
    delete _haven;
    // If a newer hub was constructed before this one is deleted, _instance already points to the
    // newer one and must stay.
    if (_instance == this) _instance = nullptr;
}

void GameManager::update(float dt) {
    // The two parts are independent: a missing player does not stop the audio update, nor the
    // other way round.
    if (_player) _player->update();
    if (AudioManager* audio = AudioStatic::manager()) audio->updateFmod(dt);
}

void GameManager::replaceToolbox(PuzzleToolbox* toolbox) {
    // Without this return, passing the toolbox already in use would delete it and then store the
    // dead pointer. Null is accepted and leaves the hub without a toolbox.
    if (toolbox == _toolbox) return;
    delete _toolbox;
    _toolbox = toolbox;
}

int GameManager::getPartyComposition() const {
    if (!_player) return 0;
    const Element& powers = _player->getUnlockedPowers();
    // Red is tested first, so a player with both red and yellow unlocked gives 2, not 1.
    if (powers.hasRed()) return 2;
    if (powers.hasYellow()) return 1;
    return 0;
}

// --- scrolls and board input ---

void GameManager::onScrollOn(eng::Ref* capsule) {
    // The cast gives null for a null capsule or one of another type, so both end at the check
    // below.
    auto* scroll = dynamic_cast<ZelbarCapsule<Scroll*>*>(capsule);
    GF_CHECK_RETURN(scroll && _toolbox, "A scroll was switched on without a toolbox");
    _toolbox->onScrollOn(scroll->getValue());
}

void GameManager::onScrollOff(eng::Ref* capsule) {
    auto* scroll = dynamic_cast<ZelbarCapsule<Scroll*>*>(capsule);
    GF_CHECK_RETURN(scroll && _toolbox, "A scroll was switched off without a toolbox");
    _toolbox->onScrollOff(scroll->getValue());
}

ZelbarTileGrid GameManager::copyOfBoard() const {
    ZelbarTileGrid board;
    if (!_currentPuzzle) return board;
    // The outer vector holds columns, so a cell is board[column][row]. Resizing or reordering the
    // copy leaves the puzzle's own grid as it is.
    for (const auto& column : _currentPuzzle->getTiles()) board.emplace_back(column.begin(), column.end());
    return board;
}

void GameManager::validateDrawing(Drawing* drawing) {
    GF_CHECK_RETURN(drawing && _toolbox, "validateDrawing needs a drawing and a toolbox");
    // Without a player the cell falls back to (0, 0), so a hub with only a toolbox can still
    // validate a drawing.
    const ZelbarGridPosition cell = _player ? _player->getPuzzlePosition() : ZelbarGridPosition(0, 0);
    _toolbox->validateDrawing(drawing, copyOfBoard(), cell);
}

void GameManager::sketchTile(Drawing* drawing, int column, int row, const eng::Vec2& point, float scale) {
    GF_CHECK_RETURN(drawing, "sketchTile without a drawing");
    // This goes straight to the drawing, so it works without a toolbox; without a puzzle the
    // drawing gets an empty board.
    drawing->sketchTile(copyOfBoard(), column, row, point, scale);
}

void GameManager::updateTetrisPieceHover(TetrisPiece* piece) {
    GF_CHECK_RETURN(piece, "updateTetrisPieceHover without a piece");
    // The copy is made on each call, so the piece is tested against the puzzle that is current
    // now.
    piece->updateHover(copyOfBoard());
}

void GameManager::displayPieceInSlot(int slot) {
    GF_CHECK_RETURN(_toolbox, "displayPieceInSlot without a toolbox");
    _toolbox->displayPieceInSlot(slot);
}

void GameManager::hideAllPieces() {
    GF_CHECK_RETURN(_toolbox, "hideAllPieces without a toolbox");
    _toolbox->hideAllPieces();
}

void GameManager::displayAllPieces() {
    GF_CHECK_RETURN(_toolbox, "displayAllPieces without a toolbox");
    _toolbox->displayAllPieces();
}
