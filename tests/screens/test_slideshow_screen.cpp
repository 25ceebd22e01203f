// The slideshow screen with the story's own slides: each slide in turn on its tiles' signal,
// the music from the first slide to the end, one report to the event, and the skip.
#include "engine/Engine.h"
#include "engine/files/FileUtils.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Notifications.h"
#include "frame/widgets/NarrativeSlide.h"
#include "screens/SlideshowScreen.h"
#include "story/StoryScreenObserver.h"
#include "storyline/Slideshow.h"
#include "storyline/StoryContent.h"
#include "support/GameTest.h"

namespace gftest {
namespace {

// Drives a real slideshow screen through the director and checks what it reports to an observer
// that only counts completions. The fixture builds a slideshow from slide names, puts its scene in
// place and steps frames. The tests then post the tiles-lit notification by hand instead of
// crossing tiles, and read the results from the screen, the counter and the sound journal. SetUp
// must run first, because slides are found through its search paths and sounds need the audio
// started there.
struct CountingObserver : StoryScreenObserver {
    void onStoryScreenComplete() override { ++completions; }
    int completions = 0;
};

const std::vector<std::string> INTRO = {"Intro1", "Intro2",  "Intro3",  "Intro14", "Intro4",  "Intro5",  "Intro6",
                                        "Intro7", "Intro8",  "Intro9",  "Intro10", "Intro11", "Intro12", "Intro13"};

class SlideshowScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths(gameAssetFolders());
        AudioStatic::initSoundNow();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
    }
    void TearDown() override {
        // The fixture owns the slideshow that show() stores. Deleting is harmless when a test
        // never called show(), as the pointer starts null.
        delete slideshow;
        AudioStatic::shutdown();
        GameTest::TearDown();
    }
    SlideshowScreen& show(std::vector<std::string> slides) {
        slideshow = StoryContent::makeSlideshow(std::move(slides));
        eng::Scene* scene = SlideshowScreen::scene(slideshow, &observer);
        eng::Director::getInstance()->replaceScene(scene);
        stepFrames(2);
        // The screen is taken to be the scene's first child, and show() relies on this cast
        // succeeding.
        screen = dynamic_cast<SlideshowScreen*>(scene->getChildren().front());
        return *screen;
    }
    void allTilesLit() { eng::NotificationCenter::getInstance()->postNotification(Notifications::ON_ALL_TILES_SWITCHED); }
    snd::Journal& journal() { return AudioStatic::manager()->studioSystem()->journal(); }
    bool onScreen(int index) { return screen->getSlide(index)->getParent() == screen; }

    Slideshow* slideshow = nullptr;
    SlideshowScreen* screen = nullptr;
    CountingObserver observer;
};

TEST_F(SlideshowScreenTest, TheIntroShowsItsSlidesInOrderThenReportsOnce) {
    SlideshowScreen& shown = show(INTRO);
    ASSERT_EQ(14, shown.getSlideCount());
    EXPECT_EQ(1u, journal().count(std::string("start ") + StoryContent::SLIDESHOW_MUSIC));
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i, shown.getCurrentSlide());
        EXPECT_TRUE(onScreen(i));
        if (i > 0) EXPECT_FALSE(onScreen(i - 1));
        // Every slide has its glowing tiles to cross.
        EXPECT_GE(shown.getSlide(i)->getTiles().size(), 3u);
        // Checked before each signal, so the count is still 0 while the fourteenth slide waits and
        // becomes 1 only after its signal.
        EXPECT_EQ(0, observer.completions);
        allTilesLit();
    }
    EXPECT_EQ(1, observer.completions);
    EXPECT_TRUE(onScreen(13));  // until the director replaces the scene
    EXPECT_TRUE(journal().contains(std::string("stop ") + StoryContent::SLIDESHOW_MUSIC + " fadeout"));
    // A fifteenth signal, after the last slide, must not report a second time.
    allTilesLit();
    EXPECT_EQ(1, observer.completions);
}

TEST_F(SlideshowScreenTest, OneSlideReportsOnItsFirstSignal) {
    for (const char* slide : {"EidolonSlide_Male", "EidolonSlide_Female", "GameIntroOne"}) {
        SCOPED_TRACE(slide);
        observer.completions = 0;
        // show() overwrites the pointer, so the previous pass's slideshow is deleted here, and
        // TearDown deletes the last one.
        delete slideshow;
        ASSERT_EQ(1, show({slide}).getSlideCount());
        allTilesLit();
        EXPECT_EQ(1, observer.completions);
    }
}

// A skip stops the music as the normal end does.
TEST_F(SlideshowScreenTest, SkippingRunsTheRestAndStopsTheMusic) {
    SlideshowScreen& shown = show({"Intro1", "Intro2", "Intro3"});
    // Emptied after the opening, so the stop found below can only come from the skip.
    journal().clear();
    shown.skipToEnd();
    // Indexes start at 0, so 2 is the last of the three slides.
    EXPECT_EQ(2, shown.getCurrentSlide());
    EXPECT_EQ(1, observer.completions);
    EXPECT_TRUE(journal().contains(std::string("stop ") + StoryContent::SLIDESHOW_MUSIC + " fadeout"));
}

// Slides that cannot be read are left out; with none the slideshow ends at once.
TEST_F(SlideshowScreenTest, UnreadableSlidesAreLeftOut) {
    EXPECT_EQ(1, show({"NoSuchSlide", "Intro1"}).getSlideCount());
    delete slideshow;
    EXPECT_EQ(0, show({"NoSuchSlide"}).getSlideCount());
    // No signal is posted in this test, and the first slideshow still had a slide waiting, so this
    // one report comes from the empty slideshow.
    EXPECT_EQ(1, observer.completions);
}

}  // namespace
}  // namespace gftest
