// One phase of the real turn cycle per creature and component: the board before, one phase
// (Player -> Golem -> Component_P1..P3 -> Player), the board after, where the actor stands (or
// what it showed), and the notifications posted during the phase in their turns. The rows are
// the turn table of the board's actors.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Create.h"
#include "frame/values/Notifications.h"
#include "game/state/StateManager.h"
#include "puzzle/components/Current.h"
#include "puzzle/components/HannaComponent.h"
#include "puzzle/components/MeltingIce.h"
#include "puzzle/components/NewElementMiniTutorial.h"
#include "puzzle/components/SolarFlare.h"
#include "puzzle/components/TrappedHanaComponent.h"
#include "puzzle/components/VoidFill.h"
#include "puzzle/components/VoidGrowth.h"
#include "puzzle/components/VoidLine.h"
#include "puzzle/creatures/Ghost.h"
#include "puzzle/creatures/Golem.h"
#include "puzzle/creatures/RusherGolem.h"
#include "puzzle/creatures/SplasherGolem.h"
#include "support/GameTest.h"
#include "PuzzleTestSupport.h"

namespace {

using T = PuzzleTile;
using gftest::PuzzlePtr;
using gftest::TestPuzzle;
using Board = std::vector<std::string>;  // top row first, gftest::typeCharacter's letters
using Probe = std::function<std::string()>;

// The board's notifications besides the turn ones, each with the turn it came in.
class EventRecorder : public eng::Ref {
public:
    // The vector belongs to the caller and has to outlive the recorder, which writes to it from
    // each callback.
    explicit EventRecorder(std::vector<std::string>* log) : _log(log) {
        auto* center = eng::NotificationCenter::getInstance();
        center->addObserver(this, GF_OBSERVER(EventRecorder::onStart), Notifications::CURRENTS_START_MOVING);
        center->addObserver(this, GF_OBSERVER(EventRecorder::onUpdated), Notifications::CURRENTS_UPDATED);
        center->addObserver(this, GF_OBSERVER(EventRecorder::onRock), Notifications::ROCK_DESTROYED);
        center->addObserver(this, GF_OBSERVER(EventRecorder::onSpray), Notifications::SPAWN_SPLASHER_PROJECTILE);
    }
    ~EventRecorder() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

private:
    // The turn is read from the static at the moment of delivery, so an entry such as "Rock
    // Destroyed@Component_P1" tells in which turn the actor acted.
    void note(const char* name) {
        _log->push_back(std::string(name) + "@" + PuzzleTurnManager::getTurnName(PuzzleTurnManager::_currentTurn));
    }
    void onStart(eng::Ref*) { note(Notifications::CURRENTS_START_MOVING); }
    void onUpdated(eng::Ref*) { note(Notifications::CURRENTS_UPDATED); }
    void onRock(eng::Ref*) { note(Notifications::ROCK_DESTROYED); }
    void onSpray(eng::Ref*) { note(Notifications::SPAWN_SPLASHER_PROJECTILE); }

    std::vector<std::string>* _log;
};

// What one phase posts, from the end of the player's turn to the next player's turn.
const std::vector<std::string> PHASE_ORDER = {
    "t:TE:Player",       "t:LTE:Player",       "t:TS:Golem",        "t:TE:Golem",        "t:LTE:Golem",
    "t:TS:Component_P1", "t:TE:Component_P1",  "t:LTE:Component_P1", "t:TS:Component_P2", "t:TE:Component_P2",
    "t:LTE:Component_P2", "t:TS:Component_P3", "t:TE:Component_P3",  "t:LTE:Component_P3", "t:PS:Player",
    "t:TS:Player"};

// The test puts the player here before `setup` runs, so a row can still move them, as the
// guardian's does.
const ZelbarGridPosition OFF_BOARD_PLAYER{PuzzleBoard::ENTRANCE_COLUMN, 0};

// A row runs in this order: paint, `setup`, first turn, warm-up phases, `tweak`, comparison with
// `before`, one recorded phase, then `after`, the probe and the two logs.
struct TurnCase {
    // Also the source of the test's name, so two rows must still differ once spaces and
    // punctuation are dropped.
    const char* actor;
    Board start;  // painted first; empty: `before`, or an Empty board when there is a warm-up
    // Places the actor before the first turn and tells how to read where it is (or what it shows).
    std::function<Probe(Puzzle&)> setup;
    int warmUpPhases;                   // run before the board is compared with `before`
    // May be null. A row with a warm-up uses it to put down what the recorded phase should meet,
    // such as the column of tiles the boss companion sweeps through in her second turn.
    std::function<void(Puzzle&)> tweak;  // after the warm-up
    // Always compared, but painted only when `start` is empty and there is no warm-up. Components
    // that draw on the board as they are added, such as the void line, therefore need `start` as
    // well.
    Board before;
    Board after;
    // Empty means that none of the four recorded notifications may come during the phase.
    std::vector<std::string> events;  // the actor notifications of the phase, "name@turn"
    std::string probeAfter;
};

// The puzzle takes its own reference, so the creating one is given up here. The returned pointer
// is borrowed from the puzzle and keeps the concrete type for the row's set-up.
template <class C>
C* keep(Puzzle& puzzle, C* creature, ZelbarGridPosition cell) {
    puzzle.addCreatureToPuzzle(creature, cell);
    creature->release();
    return creature;
}
// The same handover for a component: the puzzle is left as its owner and the row gets a typed,
// borrowed pointer.
template <class C>
C* component(Puzzle& puzzle, C* made) {
    puzzle.addComponent(made);
    made->release();
    return made;
}
// The cell is read when the probe is called, after the phase, not when it is made; the puzzle must
// still be alive by then.
Probe cellOf(PuzzleCreature* creature) {
    return [creature] { return creature->getGridPosition().toString(); };
}
// Companions stand on the board as components, not creatures, and report their cell through
// getPosition. The trapped one set at (6, 4) reads "(5, 4)" after its step left.
Probe cellOf(CompanionComponent* companion) {
    return [companion] { return companion->getPosition().toString(); };
}
// For rows whose boards and events already say everything; their `probeAfter` is "-".
Probe nothing() {
    return [] { return std::string("-"); };
}
void paintBoard(Puzzle& puzzle, const Board& board) {
    for (int r = 0; r < PuzzleBoard::ROWS; ++r)
        for (int c = 0; c < PuzzleBoard::COLUMNS; ++c) {
            // Boards are written top row first while row 0 is the bottom one, so with seven rows r
            // = 0 reads board[6] and r = 6 reads board[0].
            const char ch = board[size_t(PuzzleBoard::ROWS - 1 - r)][size_t(c)];
            // The letter is looked up backwards by trying each type. One that no type has leaves
            // the tile as it was, without an error, and shows up only in the comparison with
            // `before`. Empty is painted like the rest, so old contents are overwritten.
            for (int type = T::EMPTY; type <= T::GOLEM_PORTAL; ++type)
                if (gftest::typeCharacter(T::Type(type)) == ch) puzzle.getTileAt(c, r)->changeElement(T::Type(type), false);
        }
}

// Has to stay above TURN_CASES, which copies it while the file's globals are initialised in order
// of definition.
const Board EMPTY_BOARD = {".........", ".........", ".........", ".........", ".........", ".........", "........."};

// Cells are (column, row) from the bottom left, so {4, 3} is the middle letter of the fourth
// string. In the first row Rocks close three sides of the golem and it steps to (5, 3), leaving
// its element on both cells. The rusher in the second runs on until the Rock in column 7 stops it
// at (6, 3).
const TurnCase TURN_CASES[] = {
    {"red golem, one way open", {},
     [](Puzzle& p) { return cellOf(keep(p, new Golem(Golem::Red, false), {4, 3})); }, 0, nullptr,
     {".........", ".........", "....R....", "...RE....", "....R....", ".........", "........."},
     {".........", ".........", "....R....", "...REE...", "....R....", ".........", "........."}, {}, "(5, 3)"},
    {"orange rusher dashing toward Rocks", {},
     [](Puzzle& p) { return cellOf(keep(p, new RusherGolem(Golem::Orange), {4, 3})); }, 0, nullptr,
     {".........", ".........", "....R....", "...RF..R.", "....R....", ".........", "........."},
     {".........", ".........", "....R....", "...RFFFR.", "....R....", ".........", "........."}, {}, "(6, 3)"},
    {"guardian, the player arrives beside it", {},
     [](Puzzle& p) {
         // Replaces the off-board position, so the player stands next to the guardian's cell (4,
         // 5). In the phase it goes down the three B tiles to (4, 2), clearing them on the way.
         p.setPlayerPosition({5, 5});
         return cellOf(keep(p, new GuardianGolem(true), {4, 5}));
     },
     0, nullptr,
     {".........", "....I....", "....B....", "....B....", "....B....", ".........", "........."},
     {".........", ".........", ".........", ".........", "....I....", ".........", "........."}, {}, "(4, 2)"},
    {"ghost, one way open", {},
     [](Puzzle& p) { return cellOf(keep(p, new Ghost(), {4, 3})); }, 0, nullptr,
     {".........", ".........", "....K....", "...K.....", "....K....", ".........", "........."},
     {".........", ".........", "....K....", "...K.I...", "....K....", ".........", "........."}, {}, "(5, 3)"},
    {"blue splasher hit in the player's turn, a Lock beside it", {},
     [](Puzzle& p) {
         auto* splasher = keep(p, new SplasherGolem(Golem::Blue), {4, 3});
         splasher->isStationary = true;
         // The hit comes before the first turn, yet `before` still holds a single B: the splash
         // belongs to the recorded phase. It then covers three cells up, three down and one to the
         // left, while the Lock at (5, 3) stays and shields the right side.
         splasher->takeDamage(1);
         return Probe([splasher] { return std::string(splasher->isDead ? "dead" : "alive"); });
     },
     0, nullptr,
     {".........", ".........", ".........", "....BK...", ".........", ".........", "........."},
     {"....B....", "....B....", "....B....", "...BBK...", "....B....", "....B....", "....B...."}, {}, "dead"},
    {"red golem frozen for 2 turns", {},
     [](Puzzle& p) {
         auto* golem = keep(p, new Golem(Golem::Red, false), {4, 3});
         // Two turns of frost outlast the one phase that is run, so the golem stays at (4, 3)
         // although all four sides are open.
         golem->freeze(2);
         return cellOf(golem);
     },
     0, nullptr,
     {".........", ".........", ".........", "....E....", ".........", ".........", "........."},
     {".........", ".........", ".........", "....E....", ".........", ".........", "........."}, {}, "(4, 3)"},
    {"current to the right, Rocks in column 5", {},
     [](Puzzle& p) {
         // The tiles of columns 0 to 3 reappear in columns 1 to 4, Water enters at column 0 and
         // the Rock keeps column 5. Both notifications come in Component_P3, start before update.
         component(p, new Current(ZelbarEnums::RIGHT, 3, &p.getTiles()));
         return nothing();
     },
     0, nullptr,
     {".........", ".........", ".........", "ELFGPRELF", ".........", ".........", "........."},
     {".........", ".........", ".........", "BELFGREBL", ".........", ".........", "........."},
     {"Currents Start Moving@Component_P3", "Currents Updated@Component_P3"}, "-"},
    {"void in a corner", {},
     [](Puzzle& p) {
         // The void at (0, 0) takes (1, 0) and (0, 1) but not the diagonal (1, 1). Cells taken in
         // this phase do not spread further until a later one.
         component(p, new VoidGrowth(&p));
         return nothing();
     },
     0, nullptr,
     {".........", ".........", ".........", ".........", ".........", ".........", "#........"},
     {".........", ".........", ".........", ".........", ".........", "#........", "##......."}, {}, "-"},
    {"solar flare to the right, three turns left", {},
     [](Puzzle& p) {
         auto* flare = component(p, new SolarFlare(&p, ZelbarEnums::RIGHT, SolarFlare::GENERATED_COUNTDOWN));
         flare->generateNodes(p.getBoardNode());
         // Reads the newest pop-in, after checking that there is one, since back() on an empty
         // list is undefined. One phase takes the countdown of four to "3 turns".
         return Probe([&p] {
             const auto& shown = p.getPopInManager()->getPopIns();
             return shown.empty() ? std::string("none") : shown.back()->text;
         });
     },
     0, nullptr,
     {".........", ".........", ".........", "....R....", ".........", ".........", "........."},
     {".........", ".........", ".........", "....R....", ".........", ".........", "........."}, {}, "3 turns"},
    {"solar flare to the right, firing in its fourth turn", {},
     [](Puzzle& p) {
         auto* flare = component(p, new SolarFlare(&p, ZelbarEnums::RIGHT, SolarFlare::GENERATED_COUNTDOWN));
         flare->generateNodes(p.getBoardNode());
         // Skips the wait: with one turn short of the countdown already elapsed, the next one
         // fires. Light then fills every row from the left, except behind the Rock at (4, 3),
         // where columns 5 to 8 stay dark. The probe's "0" shows that the count starts again.
         flare->turnsElapsed = SolarFlare::GENERATED_COUNTDOWN - 1;
         return Probe([flare] { return std::to_string(flare->turnsElapsed); });
     },
     0, nullptr,
     {".........", ".........", ".........", "....R....", ".........", ".........", "........."},
     {"LLLLLLLLL", "LLLLLLLLL", "LLLLLLLLL", "LLLLR....", "LLLLLLLLL", "LLLLLLLLL", "LLLLLLLLL"}, {}, "0"},
    {"boss companion, first turn: the warning", {},
     [](Puzzle& p) {
         auto* hanna = component(p, new HannaComponent(&p));
         // The marker is read together with the cell: in her first turn she waits at (8, 8), above
         // the board's top row 6, and the warning is visible.
         return Probe([hanna] {
             eng::Node* marker = hanna->getWarningMarker();
             return hanna->getPosition().toString() + (marker->isVisible() ? " warns" : "");
         });
     },
     0, nullptr, EMPTY_BOARD, EMPTY_BOARD, {}, "(8, 8) warns"},
    {"boss companion, second turn: walks on and sweeps down with her Earth power", {},
     [](Puzzle& p) { return cellOf(component(p, new HannaComponent(&p))); }, 1,
     [](Puzzle& p) { paintBoard(p, {"........F", ".........", "........R", "........B", "........E", ".........", "........."}); },
     {"........F", ".........", "........R", "........B", "........E", ".........", "........."},
     {".........", "........E", "........E", "........P", ".........", ".........", "........."},
     {"Rock Destroyed@Component_P1"}, "(8, 6)"},
    {"boss companion, third turn, standing in Water", {},
     [](Puzzle& p) {
         // Two warm-up phases bring her to (8, 6), and `tweak` puts Water under her there. She
         // goes back to (8, 8) with 2 hit points, one fewer than in the next row.
         auto* hanna = component(p, new HannaComponent(&p));
         return Probe([hanna] { return hanna->getPosition().toString() + " " + std::to_string(hanna->getHitPoints()); });
     },
     2, [](Puzzle& p) { p.getTileAt(8, 6)->changeElement(T::WATER, false); },
     {"........B", "........E", "........E", "........E", "........E", ".........", "........."},
     {"........B", "........E", "........E", "........E", "........E", ".........", "........."}, {}, "(8, 8) 2"},
    {"boss companion, third turn, on dry ground", {},
     [](Puzzle& p) {
         // The counterpart of the row above: same warm-up, no Water, so she leaves with 3 hit
         // points and any difference comes from the tile alone.
         auto* hanna = component(p, new HannaComponent(&p));
         return Probe([hanna] { return hanna->getPosition().toString() + " " + std::to_string(hanna->getHitPoints()); });
     },
     2, nullptr,
     {".........", "........E", "........E", "........E", "........E", ".........", "........."},
     {".........", "........E", "........E", "........E", "........E", ".........", "........."}, {}, "(8, 8) 3"},
    {"trapped companion, phase 0: a step left", {},
     [](Puzzle& p) { return cellOf(component(p, new TrappedHanaComponent({6, 4}, &p.getTiles(), p.getBoardNode()))); },
     0, nullptr,
     {".........", ".........", ".....F...", ".........", ".........", ".........", "........."},
     {".........", ".........", "..EEE....", ".........", ".........", ".........", "........."}, {}, "(5, 4)"},
    {"trapped companion, phase 1: right, then down", {},
     [](Puzzle& p) { return cellOf(component(p, new TrappedHanaComponent({6, 4}, &p.getTiles(), p.getBoardNode()))); },
     1, [](Puzzle& p) { p.getTileAt(6, 3)->changeElement(T::LIFE, false); },
     {".........", ".........", "..EEE....", "......G..", ".........", ".........", "........."},
     {".........", ".........", "..EEE....", ".........", "......E..", "......E..", "......E.."}, {}, "(6, 3)"},
    {"void fill, its first turn: it prepares", {"RRRRRRRRR", "RRRRRRRRR", "RRR.RRRRR", "RRRR.RRRR", "FFRRRRRRR",
                                                 "RRFRRRRRR", "RRRRRRRRR"},
     [](Puzzle& p) {
         // Adding the component already turns (3, 3) and (2, 2) into void, which is why `start`
         // and `before` differ. Its first turn changes no tile; it only settles on a type, which
         // the probe shows as the enum's number.
         auto* fill = component(p, new VoidFill(&p.getTiles()));
         return Probe([fill] { return std::to_string(fill->typeToConsume); });
     },
     0, nullptr,
     {"RRRRRRRRR", "RRRRRRRRR", "RRR.RRRRR", "RRR#.RRRR", "FF#RRRRRR", "RRFRRRRRR", "RRRRRRRRR"},
     {"RRRRRRRRR", "RRRRRRRRR", "RRR.RRRRR", "RRR#.RRRR", "FF#RRRRRR", "RRFRRRRRR", "RRRRRRRRR"}, {}, "6"},
    {"void fill, its second turn: it consumes", {"RRRRRRRRR", "RRRRRRRRR", "RRR.RRRRR", "RRRR.RRRR", "FFRRRRRRR",
                                                  "RRFRRRRRR", "RRRRRRRRR"},
     [](Puzzle& p) {
         // From the same start, the warm-up spends the preparing turn and the recorded phase
         // consumes. The three F tiles become void, while the Rocks and the Empty tiles beside the
         // void stay.
         component(p, new VoidFill(&p.getTiles()));
         return nothing();
     },
     1, nullptr,
     {"RRRRRRRRR", "RRRRRRRRR", "RRR.RRRRR", "RRR#.RRRR", "FF#RRRRRR", "RRFRRRRRR", "RRRRRRRRR"},
     {"RRRRRRRRR", "RRRRRRRRR", "RRR.RRRRR", "RRR#.RRRR", "###RRRRRR", "RR#RRRRRR", "RRRRRRRRR"}, {}, "-"},
    {"melting ice, one Empty tile", {},
     [](Puzzle& p) {
         // With a single Empty tile on the board the choice is forced, so the probe can name (4,
         // 3). Melting is a state of the tile and leaves the picture unchanged.
         component(p, new MeltingIce(&p.getTiles()));
         return Probe([&p] { return std::string(p.getTileAt(4, 3)->isMelting() ? "(4, 3) melting" : "-"); });
     },
     0, nullptr,
     {"RRRRRRRRR", "RRRRRRRRR", "RRRRRRRRR", "RRRR.RRRR", "RRRRRRRRR", "RRRRRRRRR", "RRRRRRRRR"},
     {"RRRRRRRRR", "RRRRRRRRR", "RRRRRRRRR", "RRRR.RRRR", "RRRRRRRRR", "RRRRRRRRR", "RRRRRRRRR"}, {}, "(4, 3) melting"},
    {"void line on row 3 (no turn of its own)", {".........", ".........", ".........", "...R.....", ".........",
                                                  ".........", "........."},
     [](Puzzle& p) {
         // The line is drawn as soon as the component is added: eight cells of row 3 turn to void
         // round the Rock in column 3. The phase itself must then change nothing.
         component(p, new VoidLine(ZelbarEnums::RIGHT, 3, &p.getTiles()));
         return nothing();
     },
     0, nullptr,
     {".........", ".........", ".........", "###R#####", ".........", ".........", "........."},
     {".........", ".........", ".........", "###R#####", ".........", ".........", "........."}, {}, "-"},
    {"mini tutorial of the red power", {},
     [](Puzzle& p) {
         component(p, new NewElementMiniTutorial(T::EARTH, true, p.getPopInManager()));
         return Probe([&p] {
             std::string said;
             // Each pop-in adds its type number and the first 12 characters of its text, enough to
             // check which ones were queued and in what order without repeating whole sentences.
             for (PuzzleNarrativePopIn* popIn : p.getPopInManager()->getNarrativePopIns())
                 said += std::to_string(popIn->type) + ":" + popIn->text.substr(0, 12) + "|";
             return said;
         });
     },
     0, nullptr, EMPTY_BOARD, EMPTY_BOARD, {}, "2:Let me handl|2:Swipe the po|"},
};

class TurnTableTest : public gftest::PuzzleTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        std::vector<std::string> paths = gftest::gameAssetFolders();
        // Added behind the game's own folders, not in place of them, so layouts from both can be
        // loaded.
        paths.push_back(gftest::sourcePath("tests/fixtures/layouts"));
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        AudioStatic::initSoundNow();
    }
    // From the end of the player's turn until the next player's turn has begun.
    static void runPhase(Puzzle& puzzle) {
        // Taken before the player's turn ends, because the loop below waits for this number to
        // change.
        const int phase = PuzzleTurnManager::_currentPhase;
        puzzle.endPlayerTurn();
        // Each pass steps the engine and then updates the puzzle, until the phase number changes
        // or the frames run out.
        for (int frame = 0; frame < MAX_PHASE_FRAMES && PuzzleTurnManager::_currentPhase == phase; ++frame) {
            gftest::stepFrames(1);
            puzzle.update(gftest::FRAME);
        }
        // A fatal failure leaves only this function; the test that called it goes on. Comparing
        // with phase + 1 also catches a cycle that skipped a phase.
        ASSERT_EQ(PuzzleTurnManager::_currentPhase, phase + 1) << "the phase never ended";
    }
    // Turns a phase that gets stuck into a failure instead of an endless loop.
    static constexpr int MAX_PHASE_FRAMES = 600;
};

TEST_P(TurnTableTest, OnePhaseChangesTheBoardAsTheRowSays) {
    const TurnCase& row = GetParam();
    PuzzlePtr puzzle = generated(new TestPuzzle(7, difficulty(0, 0, 0, 0)));
    puzzle->setPlayerPosition(OFF_BOARD_PLAYER);
    // An explicit `start` wins. Without one, a row with a warm-up begins on an Empty board, since
    // its `before` describes the state after the warm-up; any other row begins on `before` itself.
    paintBoard(*puzzle, !row.start.empty() ? row.start : row.warmUpPhases > 0 ? EMPTY_BOARD : row.before);
    // Comes after the painting, because some components change tiles as they are added, and before
    // the first turn, so the actor is there from the start of the cycle.
    const Probe probe = row.setup(*puzzle);
    puzzle->getTurnManager()->beginFirstTurn();
    for (int phase = 0; phase < row.warmUpPhases; ++phase) runPhase(*puzzle);
    if (row.tweak) row.tweak(*puzzle);
    // Fatal, because the comparison after the phase means nothing if it began from another board.
    ASSERT_EQ(gftest::boardPicture(*puzzle), row.before);

    std::vector<std::string> log;
    // The recorders are made only now, so the first turn and the warm-up leave no entries.
    auto* turns = new gftest::TurnRecorder("t", &log);
    std::vector<std::string> events;
    auto* actors = new EventRecorder(&events);
    runPhase(*puzzle);
    // Both recorders write into local vectors, so they are unregistered before the checks and long
    // before those vectors go.
    turns->release();
    actors->release();

    EXPECT_EQ(gftest::boardPicture(*puzzle), row.after);
    EXPECT_EQ(probe(), row.probeAfter);
    // One expected list serves every row: whatever the actor does, it may neither drop a turn nor
    // add one.
    EXPECT_EQ(log, PHASE_ORDER);
    EXPECT_EQ(events, row.events);
}

INSTANTIATE_TEST_SUITE_P(Actors, TurnTableTest, ::testing::ValuesIn(TURN_CASES),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so
                             // "ghost, one way open" becomes "ghostonewayopen". The cast is needed
                             // because isalnum is undefined for negative characters.
                             for (const char* c = info.param.actor; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
