// The player's data: construction, experience and levels, attribute points and places.
#include "game/player/Player.h"

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Debug.h"
#include "frame/values/Notifications.h"
#include "frame/values/RegionKey.h"
#include "game/PlayerInventory.h"
#include "game/abilities/PlayerAbilities.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"

namespace {

// What a finished puzzle of one kind gives: a flat part, a part per piece, and the bonus pieces
// counted with the pieces left.
struct PuzzleXpRule {
    int flat = 0;
    int perPiece = 0;
    // Counted even when no pieces are left, so a puzzle finished with the last piece still earns
    // one piece's worth.
    int bonusPieces = 1;
};

constexpr int VILLAGE_FLAT_XP = 30;
constexpr int VILLAGE_XP_LOST_PER_HOUSE = 10;
constexpr int RESCUE_BASE_XP_PER_PIECE = 35;
constexpr int RESCUE_XP_PER_BONUS = 5;
constexpr int TOWER_ENTRANCE_XP_PER_KNOWLEDGE = 3;
constexpr int RUIN_ESCAPE_FLAT_XP = 25;
constexpr int SHRINE_XP_PER_KNOWLEDGE = 10;
constexpr int STORMY_BONUS_PIECES = 2;

// Adds in long long and then clamps, so INT_MAX plus 1 stays INT_MAX instead of overflowing.
int saturatingAdd(int a, int b) { return int(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX)); }

}  // namespace

Player::Player(std::string name, Element element, bool isMale, int endurance, int knowledge, int level)
    : _isMale(isMale),
      _name(std::move(name)),
      _element(element),
      _unlockedPowers(element),
      _endurance(endurance),
      _knowledge(knowledge),
      _level(level) {
    ++Debug::NB_GAME_OBJECTS;
    // A new game starts from zero with the region of its own colour unlocked. Otherwise the saved
    // block is loaded after the constructor's arguments have been stored.
    if (GameSaves::isNewGame) {
        _xp = 0;
        _attributePoints = 0;
        _abilities = new PlayerAbilities();
        _unlockedRegions.push_back(RegionKey::getKeyForElement(&_element));
    } else {
        loadPlayerSaveData();
    }
    // Set after the load, so both kinds of game start with these positions at (0, 0).
    _mapPosition = ZelbarGridPosition(0, 0);
    _puzzlePosition = ZelbarGridPosition(0, 0);
    lastPuzzleXp = 0;
    // The inventory does not exist before this line, so loadPlayerSaveData must not use it.
    _inventory = new PlayerInventory();
    if (!GameSaves::isNewGame) _inventory->loadSaveData(GameSaves::getInventorySaveData());
    buildNode();
    if (AudioManager* audio = AudioStatic::audio.load()) audio->playerIsMale = _isMale;
}

Player::~Player() {
    delete _inventory;
    delete _abilities;
    if (_node) {
        // Stops the node's actions (the pulse calls back into this player) before letting go.
        _node->removeFromParent();
        _node->cleanup();
        _node->release();
    }
    --Debug::NB_GAME_OBJECTS;
}

// ---- experience ----

int Player::getXpToLevel(int level) {
    float xp = XP_PER_LEVEL * float(level);
    // The cubic term begins with a jump: level 9 needs 180, level 10 needs 200 plus 100, which is
    // 300.
    if (level >= XP_CUBIC_FROM_LEVEL) xp += float(level) * float(level) * float(level) * XP_CUBIC_FACTOR;
    // Compared while still a float, because converting a float beyond the int range is undefined.
    return xp >= float(INT_MAX) ? INT_MAX : int(xp);
}

// Picks a rule by puzzle kind, then adds its flat part to its per-piece part times the pieces. For
// STORMY_PATHFINDING with B 3, K 5 and 4 pieces left, each piece gives 2 * (3 + 2) = 10, the count
// is 4 + 2 = 6 and the total is 60. The result is only recorded: collectPuzzleSpoils adds it to
// the player.
int Player::calculateXpFromBonus(int piecesLeft, int housesLost, PuzzleType::Type type, int difficultyBonus) {
    const int B = difficultyBonus;
    const int K = _knowledge;
    const bool inTutorial = StateManager::_instance && StateManager::_instance->inTutorial;
    PuzzleXpRule rule;
    switch (type) {
        // K / 2 is an integer division, so knowledge 5 counts as 2.
        case PuzzleType::PATHFINDING: rule.perPiece = inTutorial ? 1 : B + K / 2; break;
        // The whole cost of the current level, so collecting it brings a level even from zero
        // experience.
        case PuzzleType::TOWER_VORTEX: rule.flat = getXpToNextLevel(); break;
        case PuzzleType::VILLAGE_ATTACK: {
            const int flat = VILLAGE_FLAT_XP - VILLAGE_XP_LOST_PER_HOUSE * housesLost;
            // No houses lost gives 30, three give 0, and more than three or a negative count also
            // give 0.
            rule.flat = housesLost >= 0 && flat >= 0 ? flat : 0;
            break;
        }
        case PuzzleType::TREASURE_VAULT: rule.perPiece = B + K; break;
        // These keep the rule's zeros and give no experience.
        case PuzzleType::TEST:
        case PuzzleType::SCAVENGE: break;
        case PuzzleType::RESCUE: rule.perPiece = RESCUE_BASE_XP_PER_PIECE - RESCUE_XP_PER_BONUS * B; break;
        case PuzzleType::TOWER_ENTRANCE: rule.flat = TOWER_ENTRANCE_XP_PER_KNOWLEDGE * K; break;
        case PuzzleType::RUIN_ESCAPE:
        case PuzzleType::GATED_RUIN_ESCAPE:
            rule.flat = RUIN_ESCAPE_FLAT_XP;
            rule.perPiece = 2 * (B + K);
            break;
        case PuzzleType::STORMY_PATHFINDING:
            rule.perPiece = 2 * (B + K / 2);
            rule.bonusPieces = STORMY_BONUS_PIECES;
            break;
        case PuzzleType::SHRINE: rule.flat = SHRINE_XP_PER_KNOWLEDGE * K; break;
        default: GF_ASSERT(false, "Trying to get experience from NOTAPUZZLE"); break;
    }
    lastPuzzlePieceCount = piecesLeft + rule.bonusPieces;
    lastPuzzleXpPerPiece = rule.perPiece;
    lastPuzzleFlatXp = rule.flat;
    lastPuzzlePieceXp = rule.perPiece * lastPuzzlePieceCount;
    lastPuzzleXp = lastPuzzleFlatXp + lastPuzzlePieceXp;
    return lastPuzzleXp;
}

int Player::calculateXpCollectedFromPuzzle(int piecesLeft, int housesLost, PuzzleType::Type type,
                                           const PuzzleDifficulty* difficulty) {
    return calculateXpFromBonus(piecesLeft, housesLost, type, getDifficultyBonus(difficulty));
}

void Player::levelUp() {
    // The cost depends on _level, so it is taken off before the level rises.
    _xp -= getXpToNextLevel();
    ++_level;
    _attributePoints = saturatingAdd(_attributePoints, ATTRIBUTE_POINTS_PER_LEVEL);
}

void Player::increaseXp(int amount) {
    _xp = saturatingAdd(_xp, amount);
    bool levelled = false;
    // One amount can buy several levels, each at its own cost. From level 1 with 0 experience, 70
    // pays 20 and then 40, leaving level 3 with 10 left and four attribute points gained. The
    // level limit keeps the increment from overflowing.
    while (_xp >= getXpToNextLevel() && _level < INT_MAX) {
        levelUp();
        levelled = true;
    }
    // Posted once after the loop, however many levels were gained.
    if (levelled) eng::NotificationCenter::getInstance()->postNotification(Notifications::LEVEL_UP);
}

void Player::grantAttributePoints(int points) { _attributePoints = saturatingAdd(_attributePoints, points); }

void Player::collectPuzzleSpoils() {
    _inventory->addCollectedItemsAndGoldToInventory();
    // lastPuzzleXp keeps its value here, so another call before clearCollectedPuzzleSpoils would
    // add it again.
    increaseXp(lastPuzzleXp);
}

void Player::clearCollectedPuzzleSpoils() {
    _inventory->clearCollectedItemsAndGold();
    lastPuzzleXp = 0;
}

// ---- places ----

void Player::updateMapPosition(ZelbarGridPosition cell) {
    // The old cell has to be saved before it is overwritten.
    _previousMapPosition = _mapPosition;
    _mapPosition = cell;
}

void Player::setPuzzlePosition(ZelbarGridPosition cell) {
    _puzzlePosition = cell;
    // The drawing order follows the board cell, so it is refreshed with each change.
    updatePuzzleZOrder();
}

void Player::unlockRegionCoordinates(ZelbarGridPosition key) {
    // Keeps each region once, in the order of unlocking.
    if (std::find(_unlockedRegions.begin(), _unlockedRegions.end(), key) == _unlockedRegions.end())
        _unlockedRegions.push_back(key);
}

void Player::rememberGlobalPosition(ZelbarGridPosition cell, ZelbarGridPosition region) {
    _rememberedCell = cell;
    _rememberedRegion = region;
    // The flag alone says whether the two cells count; forgetGlobalPosition lowers it and leaves
    // them as they are.
    _hasRememberedPosition = true;
}

void Player::printPlayerData() const {
    _element.printElement();
    eng::printOut("%s", _isMale ? " male " : " female ");
    eng::printOut("player at: (%d, %d). Has endurance %d, knowledge %d and %d gold\n", _mapPosition.x, _mapPosition.y,
                  _endurance, _knowledge, _inventory ? _inventory->getGold() : 0);
}
