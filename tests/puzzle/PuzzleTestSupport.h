// Shared pieces of the puzzle tests: a puzzle kind that counts what the base calls on it, a
// board printed as the layouts are written, and a recorder of the turn notifications.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Notifications.h"
#include "game/TestItems.h"
#include "puzzle/Puzzle.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTurnManager.h"

namespace gftest {

// A kind of our own: it rebuilds itself from the same seed and difficulty for a restart, and
// counts the switch calls.
class TestPuzzle : public virtual Puzzle {
public:
    TestPuzzle(int seed, PuzzleDifficulty* difficulty, PuzzleTypes::Type kind = PuzzleTypes::PATHFINDING) {
        setPuzzleType(kind);
        createRandomPuzzle(seed, difficulty);
    }
    TestPuzzle(AuthoredPuzzleTypes::Type layout, int seed, PuzzleTypes::Type kind = PuzzleTypes::SHRINE) {
        setPuzzleType(kind);
        createAuthoredPuzzle(layout, seed);
    }
    Puzzle* cloneAsNew() override {
        if (getAuthoredPuzzleType() != AuthoredPuzzleTypes::RANDOM)
            return new TestPuzzle(getAuthoredPuzzleType(), getSeed(), getPuzzleType());
        return new TestPuzzle(getSeed(), getDifficulty(), getPuzzleType());
    }
    void onSwitchActivated(int index) override { switchCalls.push_back(index); }
    void onAllSwitchesActivated() override {
        ++allSwitchCalls;
        Puzzle::onAllSwitchesActivated();
    }

    std::vector<int> switchCalls;
    int allSwitchCalls = 0;
};

// Releases a puzzle at the end of a test.
struct PuzzleRelease {
    void operator()(Puzzle* puzzle) const { puzzle->release(); }
};
using PuzzlePtr = std::unique_ptr<Puzzle, PuzzleRelease>;

// One character per tile type, the layouts' characters where they have one.
inline char typeCharacter(PuzzleTileTypes::Type type) {
    static const char CHARACTERS[] = "?.RBELFGPIH=KAV#O";
    return int(type) >= 0 && int(type) < int(sizeof(CHARACTERS)) - 1 ? CHARACTERS[type] : '?';
}

// The board top row first, as the layouts are written.
inline std::vector<std::string> boardPicture(const Puzzle& puzzle) {
    std::vector<std::string> rows;
    for (int row = PuzzleBoard::ROWS - 1; row >= 0; --row) {
        std::string line;
        for (int column = 0; column < PuzzleBoard::COLUMNS; ++column)
            line += typeCharacter(puzzle.getTiles()[column][row]->getType());
        rows.push_back(line);
    }
    return rows;
}

// Items and volcanic states, cell by cell: "(c, r) item N" / "(c, r) volcanic".
inline std::vector<std::string> boardExtras(const Puzzle& puzzle) {
    std::vector<std::string> extras;
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column) {
        for (int row = 0; row < PuzzleBoard::ROWS; ++row) {
            const PuzzleTile* tile = puzzle.getTiles()[column][row];
            const std::string cell = ZelbarGridPosition(column, row).toString();
            if (tile->getItemType() != Item::NoItem)
                extras.push_back(cell + " item " + std::to_string(tile->getItemType()));
            if (tile->isVolcanic()) extras.push_back(cell + " volcanic");
        }
    }
    return extras;
}

// Records, in delivery order, "receiver:notification" for the turn notifications.
class TurnRecorder : public eng::Ref {
public:
    TurnRecorder(std::string name, std::vector<std::string>* log) : _name(std::move(name)), _log(log) {
        auto* center = eng::NotificationCenter::getInstance();
        center->addObserver(this, GF_OBSERVER(TurnRecorder::onTurnStarted), Notifications::TURN_STARTED);
        center->addObserver(this, GF_OBSERVER(TurnRecorder::onTurnEnded), Notifications::TURN_ENDED);
        center->addObserver(this, GF_OBSERVER(TurnRecorder::onLateTurnEnded), Notifications::LATE_TURN_ENDED);
        center->addObserver(this, GF_OBSERVER(TurnRecorder::onPhaseStarted), Notifications::PHASE_STARTED);
    }
    ~TurnRecorder() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

private:
    void note(const char* what) {
        _log->push_back(_name + ":" + what + ":" +
                        PuzzleTurnManager::getTurnName(PuzzleTurnManager::_currentTurn));
    }
    void onTurnStarted(eng::Ref*) { note("TS"); }
    void onTurnEnded(eng::Ref*) { note("TE"); }
    void onLateTurnEnded(eng::Ref*) { note("LTE"); }
    void onPhaseStarted(eng::Ref*) { note("PS"); }

    std::string _name;
    std::vector<std::string>* _log;
};

// A game test with the stand-in item kinds, the board's items among them.
class PuzzleTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        ItemGenerator::setMaker(Item::Goal, makeTestItem<Item::Goal>);
        ItemGenerator::setMaker(Item::Entrance, makeTestItem<Item::Entrance>);
    }
    void TearDown() override {
        _difficulties.clear();
        ItemTest::TearDown();
    }

    // A difficulty the test keeps (a puzzle never frees the one it is given).
    PuzzleDifficulty* difficulty(float red, float yellow, float blue, float danger, float green = 0, float purple = 0,
                                 float orange = 0, float rocks = 0, float voidEl = 0) {
        _difficulties.emplace_back(
            new PuzzleDifficulty(red, yellow, blue, danger, green, purple, orange, rocks, voidEl));
        return _difficulties.back().get();
    }

    static PuzzlePtr generated(Puzzle* puzzle) {
        puzzle->generate();
        return PuzzlePtr(puzzle);
    }

    std::vector<std::unique_ptr<PuzzleDifficulty>> _difficulties;
};

// A puzzle test on the game's own art and the test layouts, with the sound engine up: the
// creatures, the components and the companions walk, flash and sound on a real board.
class BoardArtTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        std::vector<std::string> paths = gameAssetFolders();
        paths.push_back(sourcePath("tests/fixtures/layouts"));
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        AudioStatic::initSoundNow();
    }
    // A generated board of seed 7 with no colours and no danger.
    PuzzlePtr emptyBoard() { return generated(new TestPuzzle(7, difficulty(0, 0, 0, 0))); }
};

}  // namespace gftest
