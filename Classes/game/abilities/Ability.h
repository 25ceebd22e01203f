// An elemental ability: bought with attribute points at a haven's spire or library and used in a
// puzzle, where its use posts the notification of its kind. Its icon is a small blue piece drawn
// from a few cells of the 9 x 7 piece grid, or a layout file of its own. The thirteen kinds are
// rows of one table (AbilityKinds.cpp); each kind's class only names its row. Nothing in a normal
// game makes an ability: the player's set stays empty.
//
// Pieces live on the puzzle floor, above this one, so the piece of an icon is made by a maker
// handed in from there (setPieceMaker); without one the icon is an empty node.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarGridPosition.h"

class TetrisPiece;

class Ability : public eng::Ref {
public:
    enum TYPE {
        GoWithTheFlow = 0,
        ChoseYourOwnLuck = 1,
        TsunamiWave = 2,
        Freeze = 3,
        Frost = 4,
        Icebolt = 5,
        Blizzard = 6,
        Geyser = 7,
        AquaticLife = 8,
        FreshWinds = 9,
        Rainbow = 10,
        FrozenLuck = 11,
        TsunamiBlast = 12,
    };
    static constexpr int TYPE_COUNT = 13;
    static constexpr int ICON_COLUMNS = 9;
    static constexpr int ICON_ROWS = 7;
    static constexpr int DEFAULT_COST = 1;

    // One kind's facts: its row of the table.
    struct Row {
        TYPE type;
        const char* className;
        const char* name;
        int cost;
        bool passive;
        std::vector<std::string> requirements;  // words, tested in order
        const char* usedNotification;
        const char* layout;                     // icon and description layout, or null for cells
        std::vector<ZelbarGridPosition> cells;  // (column, row) water cells of the icon piece
        const char* description;
    };
    static const Row& rowFor(TYPE type);

    // The icon piece of a kind drawn from cells: the piece (shape 24, water) at its origin, the
    // reference that keeps it, and its node.
    struct MadePiece {
        TetrisPiece* piece = nullptr;
        eng::Ref* owner = nullptr;
        eng::Node* node = nullptr;
    };
    using PieceMaker = MadePiece (*)(const std::vector<ZelbarGridPosition>& cells);
    static void setPieceMaker(PieceMaker maker);

    ~Ability() override;

    // A kind posts its notification and gives true; the base does nothing and gives false.
    virtual bool use() { return false; }
    // A kind's description of what it does; empty in the base.
    virtual std::string getDescription() const { return ""; }

    void unlock() { _unlocked = true; }
    bool isUnlocked() const { return _unlocked; }
    TetrisPiece* getPiece() const { return _piece; }
    eng::Node* getNode() const { return _iconNode.get(); }
    const std::string& getName() const { return _name; }
    bool isPassive() const { return _passive; }
    TYPE getType() const { return _type; }
    int getCost() const { return _cost; }
    eng::Node* getDescriptionNode() const { return _descriptionNode.get(); }
    bool isAvailableForPurchase() const { return _availableForPurchase; }
    void makeAvailableForPurchase() { _availableForPurchase = true; }
    const std::vector<std::string>& getRequirementsForAvailability() const { return _requirements; }
    // The icon's cells, [column][row]: true where the icon piece has a water cell.
    bool hasIconCell(int column, int row) const;

protected:
    // A kind: its row's facts and icon.
    Ability(TYPE type, bool unlocked);
    // A kind's use: posts the row's notification; true.
    static bool postUsed(TYPE type);

private:
    bool _iconCells[ICON_COLUMNS][ICON_ROWS] = {};
    bool _passive = false;
    kit::RefHolder<eng::Node> _iconNode;
    int _cost = DEFAULT_COST;
    kit::RefHolder<eng::Node> _descriptionNode;
    bool _availableForPurchase = false;
    std::vector<std::string> _requirements;
    TYPE _type;
    std::string _name;
    bool _unlocked;
    TetrisPiece* _piece = nullptr;  // kept by _pieceOwner
    kit::RefHolder<eng::Ref> _pieceOwner;
};
