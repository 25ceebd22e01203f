// --board: the seed and difficulty it reads, what it refuses, and the board it shows.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "host/BoardView.h"
#include "host/HostOptions.h"
#include "support/GameTest.h"

namespace {

// Follows the text of --board from the command line through parseHostOptions and parseBoardRequest
// to a shown board. Good text must yield its seed and difficulty, and bad text must already fail
// at the command line. The view test then passes a parsed request to showBoard and looks at the
// running scene.
const HostEnvironment ENV{"/xdg", "/home/p", "", "/src"};

TEST(BoardOption, SeedAloneTakesTheMidDifficulty) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--board", "42"}, ENV, options, error)) << error;
    BoardRequest request;
    ASSERT_TRUE(parseBoardRequest(options.board, request, error)) << error;
    EXPECT_EQ(request.seed, 42);
    EXPECT_EQ(request.difficulty, BoardRequest::DEFAULT_DIFFICULTY);
}

TEST(BoardOption, SeedAndDifficulty) {
    BoardRequest request;
    std::string error;
    ASSERT_TRUE(parseBoardRequest("7:(0.5,0,0.5,0,0,0,0,0.1,0.3)", request, error)) << error;
    EXPECT_EQ(request.seed, 7);
    // The difficulty stays text, parentheses included.
    EXPECT_EQ(request.difficulty, "(0.5,0,0.5,0,0,0,0,0.1,0.3)");
}

TEST(BoardOption, UnreadableSeedsAndDifficultiesAreRefused) {
    // A negative seed, a word, a colon with nothing after it, two numbers where the accepted form
    // has nine, and the nine without their parentheses.
    const char* bad[] = {"-3", "seven", "7:", "7:(0.5,0.5)", "7:0.5,0,0.5,0,0,0,0,0.1,0.3"};
    for (const char* text : bad) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(parseHostOptions({"--board", text}, ENV, options, error)) << text;
        EXPECT_NE(error.find("--board"), std::string::npos) << text;
    }
}

class BoardViewTest : public gftest::GameTest {
protected:
    void TearDown() override {
        // The shown board is let go first, while the base fixture's set-up still stands.
        releaseShownBoard();
        GameTest::TearDown();
    }
};

TEST_F(BoardViewTest, ShowsTheGeneratedBoardAsTheRunningScene) {
    BoardRequest request;
    std::string error;
    ASSERT_TRUE(parseBoardRequest("42", request, error));
    showBoard(request);
    gftest::stepFrames(1);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    // backdrop, cells, the board node and the text lines
    EXPECT_GE(scene->getChildrenCount(), 3u);
}

}  // namespace
