// The playable character of a running game: name, gender, colour power and the powers unlocked
// so far, endurance and knowledge, experience, level and unspent attribute points, its cells on
// the map and the board, the regions entered, and the animated node that shows it on either.
// It owns the inventory and the ability set, works out the experience a finished puzzle gives,
// and writes and reads the <player> block (which also carries the sound mutes and the
// automatic-placement option).
//
// Data, experience and places: Player.cpp; the node: PlayerNode.cpp; the block: PlayerSave.cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "frame/values/Element.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/PuzzleType.h"

namespace eng {
class Action;
class FiniteTimeAction;
class Node;
}  // namespace eng

class PlayerAbilities;
class PlayerInventory;
class PuzzleDifficulty;
template <class Owner>
struct BlockField;

class Player {
public:
    static constexpr const char* SAVE_KEY = "player";
    // Experience needed at level L: XP_PER_LEVEL × L, plus L³ × XP_CUBIC_FACTOR from XP_CUBIC_FROM_LEVEL on.
    static constexpr float XP_PER_LEVEL = 20.0f;
    static constexpr float XP_CUBIC_FACTOR = 0.1f;
    static constexpr int XP_CUBIC_FROM_LEVEL = 10;
    static constexpr int ATTRIBUTE_POINTS_PER_LEVEL = 2;
    // Levels a saved block may hold; the cubic term stays far inside an int up to here.
    static constexpr int MAX_SAVED_LEVEL = 999;
    // Endurance or knowledge a saved block may hold: more than the attribute points of
    // MAX_SAVED_LEVEL levels buy at the spire (each point costs at least one), so play never
    // reaches it. Beyond it the pieces of a puzzle start and the experience sums leave an int.
    static constexpr int MAX_SAVED_ATTRIBUTE = ATTRIBUTE_POINTS_PER_LEVEL * MAX_SAVED_LEVEL;

    // Node children by tag, and the visual's two views by tag.
    enum NodeTag { VISUAL_TAG = 0, INNER_TAG = 1, FOCAL_TAG = 2 };
    enum ViewTag { FRONT_VIEW_TAG = 0, BACK_VIEW_TAG = 2 };
    static constexpr float MAP_NODE_SCALE = 0.7f;
    static constexpr float BOARD_NODE_SCALE = 1.0f;
    static constexpr int MAP_Z_BASE = 202;
    static constexpr int BOARD_Z_BASE = 42;
    static constexpr int Z_PER_ROW = 3;
    static constexpr int BOARD_ENTRANCE_COLUMN = -1;
    static constexpr int BOARD_ENTRANCE_Z = 52;
    static constexpr float PULSE_SCALE = 1.1f;
    static constexpr float PULSE_HALF_SECONDS = 0.3f;
    static constexpr const char* DEFAULT_TIMELINE = "Default Timeline";
    static constexpr const char* SHAKE_TIMELINE = "Shake";
    static constexpr const char* DEATH_TIMELINE = "Death";

    Player(std::string name, Element element, bool isMale, int endurance, int knowledge, int level);
    virtual ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // --- experience ---
    static int getXpToLevel(int level);
    int getXpToNextLevel() const { return getXpToLevel(_level); }
    // The sum of the experience bonus of each of the six colour fractions.
    static int getDifficultyBonus(const PuzzleDifficulty* difficulty);
    // Fills the last-puzzle fields and returns the total.
    int calculateXpCollectedFromPuzzle(int piecesLeft, int housesLost, PuzzleType::Type type,
                                       const PuzzleDifficulty* difficulty);
    // The same from the difficulty's bonus B, for the puzzle kinds' table.
    int calculateXpFromBonus(int piecesLeft, int housesLost, PuzzleType::Type type, int difficultyBonus);
    void increaseXp(int amount);
    void levelUp();
    void grantAttributePoints(int points);
    void collectPuzzleSpoils();
    void clearCollectedPuzzleSpoils();

    // --- places ---
    void updateMapPosition(ZelbarGridPosition cell);
    ZelbarGridPosition getMapPosition() const { return _mapPosition; }
    ZelbarGridPosition getPreviousMapPosition() const { return _previousMapPosition; }
    ZelbarGridPosition getPuzzlePosition() const { return _puzzlePosition; }
    void setPuzzlePosition(ZelbarGridPosition cell);
    bool isPlayerOnBoard() const { return _puzzlePosition.x >= 0 && _puzzlePosition.y >= 0; }
    void unlockRegionCoordinates(ZelbarGridPosition key);
    const std::vector<ZelbarGridPosition>& getUnlockedRegions() const { return _unlockedRegions; }
    void rememberGlobalPosition(ZelbarGridPosition cell, ZelbarGridPosition region);
    void forgetGlobalPosition() { _hasRememberedPosition = false; }
    bool hasRememberedGlobalPosition() const { return _hasRememberedPosition; }
    ZelbarGridPosition getRememberedCell() const { return _rememberedCell; }
    ZelbarGridPosition getRememberedRegion() const { return _rememberedRegion; }

    // --- the node ---
    void addPlayerNodeToOtherNode(eng::Node* parent, float scale);
    eng::Node* getNode() const { return _node; }
    eng::Node* getFocalNode() const;
    eng::Node* getInnerNode() const;
    eng::Node* getVisual() const;
    void setNodePosition(const eng::Vec2& point);
    void updateMapZOrder();
    void updatePuzzleZOrder();
    eng::Vec2 getPuzzleNodePosition() const;
    void setInnerNodePosition(const eng::Vec2& point);
    void givePlayerMoveSequence(eng::Action* action);
    void moveInnerNodeInDirection(ZelbarEnums::directions direction, float distance, float duration,
                                  eng::FiniteTimeAction* then = nullptr);
    void moveInnerNodeFromDirection(ZelbarEnums::directions direction, float distance, float duration,
                                    eng::FiniteTimeAction* then = nullptr);
    void moveInnerNodeFromPosition(const eng::Vec2& offset, float duration, eng::FiniteTimeAction* then = nullptr);
    void setFacing(ZelbarEnums::directions direction);
    void setFacing(ZelbarGridPosition delta);
    void playShakeAnimation();
    void onDefeated();
    void shrinkAndGrowNode();
    void stopShrinkingAndGrowingNode();
    bool isPulsing() const { return _pulsing; }
    void update();

    // --- the block ---
    void updateSaveData();
    void loadPlayerSaveData();
    std::string saveText() const;
    void loadFromText(const std::string& text);

    void printPlayerData() const;

    // --- values ---
    const std::string& getName() const { return _name; }
    bool getIsMale() const { return _isMale; }
    const Element& getElement() const { return _element; }
    Element& getUnlockedPowers() { return _unlockedPowers; }
    const Element& getUnlockedPowers() const { return _unlockedPowers; }
    int getEndurance() const { return _endurance; }
    int getKnowledge() const { return _knowledge; }
    void setEndurance(int endurance) { _endurance = endurance; }
    void setKnowledge(int knowledge) { _knowledge = knowledge; }
    int getXp() const { return _xp; }
    int getLevel() const { return _level; }
    int getAttributePoints() const { return _attributePoints; }
    void spendAttributePoints(int points) { _attributePoints -= points; }
    PlayerInventory* getInventory() const { return _inventory; }
    PlayerAbilities* getAbilities() const { return _abilities; }
    float getNodeScale() const { return _nodeScale; }

    int lastPuzzleXp = 0;
    int lastPuzzleFlatXp = 0;
    int lastPuzzlePieceXp = 0;
    int lastPuzzlePieceCount = 0;
    int lastPuzzleXpPerPiece = 0;

private:
    static const std::vector<BlockField<Player>>& saveFields();
    void buildNode();
    eng::Node* makeInnerNode();
    void runPulse();
    void playTimeline(const char* name);

    PlayerInventory* _inventory = nullptr;
    PlayerAbilities* _abilities = nullptr;
    bool _isMale = false;
    std::string _name;
    Element _element;
    Element _unlockedPowers;
    int _endurance = 0;
    int _knowledge = 0;
    int _xp = -1;
    int _level = 1;
    int _attributePoints = -1;
    float _nodeScale = 1.0f;
    ZelbarGridPosition _mapPosition{0, 0};
    eng::Node* _node = nullptr;  // retained
    ZelbarGridPosition _previousMapPosition{0, 0};
    ZelbarGridPosition _puzzlePosition{0, 0};
    ZelbarGridPosition _rememberedCell{-1, -1};
    ZelbarGridPosition _rememberedRegion{0, 0};
    bool _hasRememberedPosition = false;
    bool _pulsing = false;
    bool _pulseRunning = false;  // a pulse cycle is under way (it may end without a next one)
    std::vector<ZelbarGridPosition> _unlockedRegions;
};
