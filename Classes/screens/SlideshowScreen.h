// The full-screen scene that plays one slideshow: its slides one after another, each a
// narrative slide whose glowing tiles the player lights in one stroke; the slideshow's music
// over them. After the last slide it tells the story event that started it, which has the
// director replace the scene (the last slide stays on show until then).
#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "frame/kit/RefHolder.h"
#include "storyline/StoryScreens.h"

class NarrativeSlide;
class Slideshow;
class StoryScreenObserver;

class SlideshowScreen : public eng::Layer {
public:
    static constexpr float FADE_DURATION = StoryScreens::SLIDESHOW_FADE_DURATION;
    static constexpr int TOUCH_PRIORITY = 2147483647;
    static constexpr const bool& ALLOW_SKIPPING = StoryScreens::ALLOW_SKIPPING;
    static constexpr float SKIP_CORNER = 50;

    // A new scene holding a screen that has read all the slides (autoreleased).
    static eng::Scene* scene(Slideshow* slideshow, StoryScreenObserver* observer);
    // Offers scene() to the story events (they stand below the screens).
    static void registerScene();

    void initWith(Slideshow* slideshow, StoryScreenObserver* observer);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool handleTouchBegan(eng::Touch* touch, eng::Event* event) override { return ALLOW_SKIPPING; }
    void handleTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void goToSlide(int index);
    void onAllTilesSwitched(eng::Ref* = nullptr);
    // Runs the slides after the current one through the screen and reports the end; the music
    // stops as at the normal end.
    void skipToEnd();
    void uncacheTextures();

    int getCurrentSlide() const { return currentSlide; }
    int getSlideCount() const { return int(slides.size()); }
    NarrativeSlide* getSlide(int index) const;

private:
    void finish();

    int currentSlide = 0;
    Slideshow* slideshow = nullptr;          // the event's
    StoryScreenObserver* observer = nullptr;  // the story event, which outlives its screens
    std::vector<kit::RefHolder<NarrativeSlide>> slides;
    bool finished = false;
};
