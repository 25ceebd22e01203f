// The narrative slide: tiles from placeholders, their staggered pop-in, strokes that must
// cross every tile in one go, and a single "OnAllTilesSwitched" however the slide ends.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/widgets/NarrativeSlide.h"
#include "frame/widgets/NarrativeSlideTile.h"
#include "frame/values/Notifications.h"
#include "support/GameTest.h"
#include "support/NotificationPosts.h"

namespace {

namespace fs = std::filesystem;

// What show() writes into a generated layout. Tests fill it by position, so the order of the
// fields matters.
struct SlideSpec {
    std::vector<eng::Vec2> placeholders;
    // False leaves the container node out altogether, which is not the same as a container without
    // placeholders.
    bool container = true;
    // Seconds before the tiles pop in; a negative value means they wait for a call to
    // showEndTiles().
    float delay = 0;
    bool genderNode = false;
};

class NarrativeSlideTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("gf_slide_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The generated slides' folder comes first, and the paths are set before the sound starts
        // because its banks are found through them.
        eng::FileUtils::getInstance()->setSearchPaths(
            {dir.string(), "assets/AudioAssets", "assets/layoutResources/Common"});
        AudioStatic::initSoundNow();
        // Forgets what starting the sound wrote, so that journalCount sees only what the slide
        // asks for.
        AudioStatic::manager()->studioSystem()->journal().clear();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        gftest::stepFrames(1);
        counter = new gftest::PostCounter(Notifications::ON_ALL_TILES_SWITCHED);
    }
    void TearDown() override {
        // Gives back the reference that new took in SetUp, while the engine is still up.
        counter->release();
        GameTest::TearDown();
        fs::remove_all(dir);
    }

    // Writes a slide layout and shows it.
    NarrativeSlide* show(const SlideSpec& spec) {
        std::ostringstream xml;
        // The tags written below, 200 for the gender node and 100 for the container, must equal
        // GENDER_NODE_TAG and TILE_CONTAINER_TAG, through which the tests look these nodes up.
        xml << "<layout><node type=\"layer\" class=\"NarrativeSlide\" width=\"100%\" height=\"100%\">"
            << "<property name=\"_delayToShowEndTiles\" type=\"float\" value=\"" << spec.delay << "\"/>";
        if (spec.genderNode) xml << "<node type=\"node\" tag=\"200\"><node type=\"node\"/><node type=\"node\"/></node>";
        if (spec.container) {
            xml << "<node type=\"node\" tag=\"100\">";
            for (const auto& p : spec.placeholders) xml << "<node type=\"node\" x=\"" << p.x << "\" y=\"" << p.y << "\"/>";
            xml << "</node>";
        }
        xml << "</node></layout>";
        // Compiled layouts are cached by path: every slide gets a name of its own.
        static int slides = 0;
        // The counter is static because the folder's name is the same for every test in the
        // process: a number used again would give a path that is already cached, even though the
        // old file is gone.
        const std::string name = "Slide" + std::to_string(++slides) + ".layout";
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before it is read.
        std::ofstream(dir / name) << xml.str();
        NarrativeSlide* slide = NarrativeSlide::createFromLayout(name);
        // ASSERT_NE cannot be used in a function that returns a value, hence the separate null
        // check on the next line.
        EXPECT_NE(slide, nullptr);
        if (slide) scene->addChild(slide);
        return slide;
    }
    // Shows the slide and lets its tiles finish popping in.
    NarrativeSlide* showReady(const std::vector<eng::Vec2>& placeholders) {
        NarrativeSlide* slide = show({placeholders});
        // Enough for the largest slide used here: five tiles are still not ready about 2.75 s
        // after the start but are 0.2 s later. Each further tile would start another 0.1 s later.
        gftest::stepSeconds(3.5f);
        return slide;
    }
    static eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
    // One stroke through the points: began at the first, moved through the rest, ended at the last.
    static void stroke(const std::vector<eng::Vec2>& points) {
        // The list must not be empty. With a single point the loop does nothing, and the touch
        // begins and ends in the same place.
        touches()->touchBegan(1, points.front());
        for (size_t i = 1; i < points.size(); ++i) touches()->touchMoved(1, points[i]);
        touches()->touchEnded(1, points.back());
    }
    static int lit(const NarrativeSlide* slide) {
        int n = 0;
        // Adds one for each tile that is on. It asks the tiles themselves, so it can be checked
        // against the slide's own getTilesSwitchedOn().
        for (const NarrativeSlideTile* tile : slide->getTiles()) n += tile->getCurrentMode() == NarrativeSlideTile::ON;
        return n;
    }
    size_t journalCount(const std::string& line) {
        return AudioStatic::manager()->studioSystem()->journal().count(line);
    }

    fs::path dir;
    eng::Scene* scene = nullptr;
    gftest::PostCounter* counter = nullptr;
    // Three tiles in a line, which a level stroke from x = 40 to x = 360 crosses from end to end.
    const std::vector<eng::Vec2> row{{100, 100}, {200, 100}, {300, 100}};
};

TEST_F(NarrativeSlideTest, TilesTakeThePlaceholdersPlacesAndHideUntilThePopIn) {
    NarrativeSlide* slide = show({{{100, 100}, {200, 150}}, true, 0.5f});
    ASSERT_EQ(slide->getTiles().size(), 2u);
    EXPECT_EQ(slide->getTiles()[1]->getPosition(), eng::Vec2(200, 150));
    eng::Node* container = slide->getChildByTag(NarrativeSlide::TILE_CONTAINER_TAG);
    EXPECT_FALSE(container->isVisible());
    // Touches are already enabled while the tiles are hidden, so something else must keep early
    // strokes from lighting them.
    EXPECT_TRUE(slide->isTouchEnabled());
    // Checks just before and just after the 0.5 s delay, at 0.45 s and 0.55 s.
    gftest::stepSeconds(0.45f);
    EXPECT_FALSE(container->isVisible());
    gftest::stepSeconds(0.1f);
    EXPECT_TRUE(container->isVisible());
}

TEST_F(NarrativeSlideTest, FiveTilesPopInOneTenthApartAndAreReadyAfterTheirLastPop) {
    NarrativeSlide* slide = show({{{60, 60}, {160, 60}, {260, 60}, {360, 60}, {460, 60}}});
    const std::string appear = "start event:/FX_UI/FX_TileBtnAppearSingle";
    gftest::stepFrames(1);  // the pop-in starts
    gftest::stepFrames(2);
    EXPECT_EQ(journalCount(appear), 1u);
    // The tiles start at about 0, 0.1, 0.2, 0.3 and 0.4 s, so this step brings the second sound
    // and the next 0.3 s the remaining three.
    gftest::stepSeconds(0.1f);
    EXPECT_EQ(journalCount(appear), 2u);
    gftest::stepSeconds(0.3f);
    EXPECT_EQ(journalCount(appear), 5u);
    gftest::stepSeconds(2.3f);  // 2.75 s after the start
    EXPECT_FALSE(slide->areTilesReady());
    gftest::stepSeconds(0.2f);
    EXPECT_TRUE(slide->areTilesReady());
}

TEST_F(NarrativeSlideTest, FastStrokeLightsEveryTileItsSamplesJumpOver) {
    NarrativeSlide* slide = showReady(row);
    touches()->touchBegan(1, {40, 100});
    touches()->touchMoved(1, {360, 100});  // one sample across all three
    // The only samples are at x = 40 and x = 360, so the tiles at 100, 200 and 300 can light only
    // if the segment between samples is tested and not just its ends.
    EXPECT_EQ(lit(slide), 3);
    EXPECT_EQ(slide->getTilesSwitchedOn(), 3);
    touches()->touchEnded(1, {360, 100});
    // Touches go off as soon as the stroke ends, but the notification follows later: not yet after
    // 0.15 s, sent by 0.25 s. The further second shows that it is not repeated.
    EXPECT_FALSE(slide->isTouchEnabled());
    gftest::stepSeconds(0.15f);
    EXPECT_EQ(counter->posts, 0);
    gftest::stepSeconds(0.1f);
    EXPECT_EQ(counter->posts, 1);
    gftest::stepSeconds(1);
    EXPECT_EQ(counter->posts, 1);
}

TEST_F(NarrativeSlideTest, StrokeThatMissesATileSwitchesThemAllOff) {
    NarrativeSlide* slide = showReady({{100, 100}, {200, 100}, {300, 100}, {400, 100}, {300, 250}});
    // Runs along y = 100 through four tiles and misses the one at (300, 250). A stroke that ends
    // incomplete loses its progress, so the next one starts from nothing.
    stroke({{60, 100}, {440, 100}});  // four of five
    EXPECT_EQ(lit(slide), 0);
    EXPECT_EQ(slide->getTilesSwitchedOn(), 0);
    stroke({{300, 250}, {300, 100}, {60, 100}});  // the fifth, then only three of the row
    EXPECT_EQ(lit(slide), 0);
    // The sweep back to x = 440 crosses the tiles at 100, 200 and 300 a second time. They must
    // stay on, since crossing a tile that is lit does not switch it off. The single post below
    // also shows that the two failed strokes sent none.
    stroke({{300, 250}, {300, 100}, {60, 100}, {440, 100}});
    EXPECT_EQ(lit(slide), 5);
    gftest::stepSeconds(0.3f);
    EXPECT_EQ(counter->posts, 1);
}

TEST_F(NarrativeSlideTest, TapOnASingleTileEndsTheSlide) {
    NarrativeSlide* slide = showReady({{200, 200}});
    // Five units off the centre each way, so the tile is hit over an area and not only at its
    // exact position.
    touches()->tap({205, 195});
    EXPECT_EQ(lit(slide), 1);
    // The pop-in's sound, FX_TileBtnAppearSingle, begins with the same text, so a count of one
    // relies on whole lines being matched.
    EXPECT_EQ(journalCount("start event:/FX_UI/FX_TileBtn"), 1u);
    gftest::stepSeconds(0.3f);
    EXPECT_EQ(counter->posts, 1);
}

// Tiles are hit where they are on screen: in a container placed away from the slide's origin
// (and the slide itself moved), the tile's own coordinates are not where the finger goes.
TEST_F(NarrativeSlideTest, TilesAreHitWhereTheyAreOnScreen) {
    NarrativeSlide* slide = showReady({{100, 100}});
    // The slide and the container move after the tiles are ready, so places remembered from the
    // pop-in would be wrong by now.
    slide->setPosition(eng::Vec2(20, 10));
    eng::Node* container = slide->getChildByTag(NarrativeSlide::TILE_CONTAINER_TAG);
    container->setPosition(eng::Vec2(250, 40));
    // The parents' offsets add up: (100 + 250 + 20, 100 + 40 + 10) = (370, 150).
    const eng::Vec2 onScreen = eng::Vec2(100, 100) + eng::Vec2(250, 40) + eng::Vec2(20, 10);

    // A touch at the tile's own coordinates misses, and it must also leave the slide open for the
    // next stroke.
    stroke({{100, 100}});
    EXPECT_EQ(lit(slide), 0);
    stroke({onScreen});
    EXPECT_EQ(lit(slide), 1);
    gftest::stepSeconds(0.3f);
    EXPECT_EQ(counter->posts, 1);
}

TEST_F(NarrativeSlideTest, TouchesBeforeThePopInLightNothing) {
    NarrativeSlide* slide = show({row, true, 5.0f});
    gftest::stepFrames(2);
    stroke({{40, 100}, {360, 100}});
    EXPECT_EQ(lit(slide), 0);
    // Longer than the wait between a finished stroke and its post, so a post that was merely late
    // would be caught.
    gftest::stepSeconds(0.5f);
    EXPECT_EQ(counter->posts, 0);
}

TEST_F(NarrativeSlideTest, BypassDuringTheStrokesWaitPostsOnce) {
    NarrativeSlide* slide = showReady(row);
    stroke({{40, 100}, {360, 100}});
    // Still inside the wait after the stroke, when its post is pending. The bypass must end the
    // slide without letting that pending post go out as a second one.
    gftest::stepSeconds(0.05f);
    slide->bypassTiles();
    slide->bypassTiles();
    gftest::stepSeconds(1);
    EXPECT_EQ(counter->posts, 1);
    EXPECT_TRUE(slide->isCompleted());
}

TEST_F(NarrativeSlideTest, BypassAfterTheStrokeHasEndedTheSlidePostsNothingMore) {
    NarrativeSlide* slide = showReady(row);
    stroke({{40, 100}, {360, 100}});
    // Here the stroke's post has already gone out, so the later bypass finds the slide finished.
    gftest::stepSeconds(0.3f);
    slide->bypassTiles();
    gftest::stepSeconds(0.3f);
    EXPECT_EQ(counter->posts, 1);
}

TEST_F(NarrativeSlideTest, BypassedSlideIgnoresTouches) {
    NarrativeSlide* slide = showReady(row);
    slide->bypassTiles();
    EXPECT_FALSE(slide->isTouchEnabled());
    // Called directly, because a slide with touches disabled need not get any from the dispatcher.
    // The handler must cope with no touches and a null event, and must not post again.
    slide->handleTouchesEnded({}, nullptr);
    // A bypass posts almost at once, without the wait that follows a stroke.
    gftest::stepSeconds(0.05f);
    EXPECT_EQ(counter->posts, 1);
    stroke({{40, 100}, {360, 100}});
    gftest::stepSeconds(0.5f);
    EXPECT_EQ(lit(slide), 0);
    EXPECT_EQ(counter->posts, 1);
}

TEST_F(NarrativeSlideTest, WithoutAContainerOnlyBypassEndsTheSlide) {
    // No container means no tiles and nothing to touch, so the slide stays open until somebody
    // bypasses it.
    NarrativeSlide* slide = show({{}, false});
    gftest::stepSeconds(1.5f);
    EXPECT_FALSE(slide->isTouchEnabled());
    stroke({{40, 100}, {360, 100}});
    gftest::stepSeconds(0.5f);
    EXPECT_EQ(counter->posts, 0);
    slide->bypassTiles();
    gftest::stepSeconds(0.05f);
    EXPECT_EQ(counter->posts, 1);
}

TEST_F(NarrativeSlideTest, EmptyContainerEndsAtTheFirstTouchEnd) {
    // With no tiles, none lit out of none counts as complete, so the end of a touch anywhere
    // finishes the slide.
    show({{}, true});
    gftest::stepSeconds(0.1f);
    touches()->tap({10, 10});
    gftest::stepSeconds(0.3f);
    EXPECT_EQ(counter->posts, 1);
}

TEST_F(NarrativeSlideTest, NegativeDelayLeavesThePopInToTheCaller) {
    NarrativeSlide* slide = show({row, true, -1});
    // Far longer than any pop-in delay of zero would need, so a negative value is not treated as
    // "at once".
    gftest::stepSeconds(3);
    EXPECT_FALSE(slide->getChildByTag(NarrativeSlide::TILE_CONTAINER_TAG)->isVisible());
    slide->showEndTiles();
    gftest::stepSeconds(2);
    stroke({{40, 100}, {360, 100}});
    EXPECT_EQ(lit(slide), 3);
}

TEST_F(NarrativeSlideTest, TheGenderNodeShowsThePlayersChild) {
    for (bool male : {false, true}) {
        // The lambda copies the flag, so the source stays valid after this pass of the loop. It is
        // set before the slide is made, which chooses the child to show.
        NarrativeSlide::setPlayerIsMaleSource([male] { return male; });
        NarrativeSlide* slide = show({row, true, 0, true});
        eng::Node* gender = slide->getChildByTag(NarrativeSlide::GENDER_NODE_TAG);
        // Child 0 is shown for a female player and child 1 for a male one. Both are checked, since
        // exactly one may be visible.
        EXPECT_EQ(gender->getChildren()[0]->isVisible(), !male);
        EXPECT_EQ(gender->getChildren()[1]->isVisible(), male);
        slide->removeFromParent();
    }
}

// The player copies its gender into the sound manager when it is created; a slide shown
// without a source of its own follows that copy.
TEST_F(NarrativeSlideTest, WithoutASourceTheGenderFollowsTheSoundManagersCopy) {
    AudioStatic::manager()->playerIsMale = true;
    NarrativeSlide* slide = show({row, true, 0, true});
    eng::Node* gender = slide->getChildByTag(NarrativeSlide::GENDER_NODE_TAG);
    EXPECT_FALSE(gender->getChildren()[0]->isVisible());
    EXPECT_TRUE(gender->getChildren()[1]->isVisible());
}

TEST_F(NarrativeSlideTest, OurOwnSlideLayoutReads) {
    // Adds the shipped slides' folder behind the paths from SetUp, so this test reads a real asset
    // and not a generated file.
    eng::FileUtils::getInstance()->addSearchPath("assets/layoutResources/NarrativeSlideshows");
    NarrativeSlide* slide = NarrativeSlide::createFromLayout("NarrativeSlide.layout");
    ASSERT_NE(slide, nullptr);
    scene->addChild(slide);
    // These values come from the shipped file: three placeholders, a delay of one second and
    // particles at the start. Editing that layout means changing them here too.
    EXPECT_EQ(slide->getTiles().size(), 3u);
    EXPECT_FLOAT_EQ(slide->getDelayToShowEndTiles(), 1.0f);
    EXPECT_TRUE(slide->getShowParticlesOnStart());
}

}  // namespace
