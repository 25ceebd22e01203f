// Test tiles and grids for the searches and hit tests: walkability and type are set by the
// test, reachability reactions are written to a shared journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "frame/grid/ZelbarTile.h"
#include "puzzle/PuzzleTile.h"

namespace gftest {

class FakeTile : public PuzzleTile {
public:
    FakeTile(int x, int y, std::vector<std::string>* journal) : _journal(journal) {
        gridPosition.setPos(x, y);
        _type = EMPTY;
    }
    ~FakeTile() override {
        if (node) node->release();
    }
    bool isWalkable() override { return walkable; }
    void onReachable() override {
        reachable = true;
        if (_journal) _journal->push_back("R" + gridPosition.toString());
    }
    void onUnreachable() override {
        reachable = false;
        if (_journal) _journal->push_back("U" + gridPosition.toString());
    }
    void onReached() override {}
    eng::Node* getNode() override { return node; }
    void setType(Type type) { _type = type; }

    bool walkable = true;

private:
    std::vector<std::string>* _journal;
};

// A grid of fake tiles indexed [x][y], owning them.
class FakeGrid {
public:
    FakeGrid(int width, int height) {
        for (int x = 0; x < width; ++x) {
            grid.emplace_back();
            for (int y = 0; y < height; ++y) {
                owned.emplace_back(new FakeTile(x, y, &journal));
                grid.back().push_back(owned.back().get());
            }
        }
    }
    FakeTile& at(int x, int y) { return *static_cast<FakeTile*>(grid[x][y]); }
    // Gives every tile a display node of the given cell size, laid out from origin like the board.
    void addNodes(eng::Vec2 origin, eng::Size cell) {
        for (auto& column : grid)
            for (ZelbarTile* t : column) {
                auto* n = new eng::Node();
                n->setContentSize(cell);
                n->setPosition(origin.x + cell.width * t->gridPosition.x, origin.y + cell.height * t->gridPosition.y);
                t->node = n;
            }
    }

    ZelbarTileGrid grid;
    std::vector<std::string> journal;

private:
    std::vector<std::unique_ptr<FakeTile>> owned;
};

}  // namespace gftest
