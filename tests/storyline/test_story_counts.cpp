// The story's counts of the progress state read from a damaged save at the largest int: the
// event that counts one more keeps an int (the inn's talks come round to the first).
#include <gtest/gtest.h>

#include <climits>

#include "tests/storyline/StoryEventsFixture.h"

namespace gftest {
namespace {

using E = StoryEvent;

TEST_F(StoryEventsTest, ACountAtTheIntLimitStaysThereAndTheInnsTalksComeRound) {
    newGame();
    struct Case {
        E::Name event;
        int StateManager::*count;
        int after;
    };
    const Case cases[] = {
        {E::TALK_TO_BEASLEY, &StateManager::beasleyConvoIndex, 0},
        {E::TREVASK_VILLAGE_ATTACK_1, &StateManager::eastWestVillagesSolved, INT_MAX},
        {E::RUIN_1, &StateManager::questRuinPuzzleCount, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.event));
        flags().*c.count = INT_MAX;
        event(c.event).onCompleted();
        EXPECT_EQ(flags().*c.count, c.after);
    }
}

}  // namespace
}  // namespace gftest
