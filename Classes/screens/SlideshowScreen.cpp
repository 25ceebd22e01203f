// The slideshow screen: its slides in turn, the music, each frame, the skip corner, closing.
#include "screens/SlideshowScreen.h"

#include "engine/Engine.h"
#include "engine/textures/TextureCache.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Create.h"
#include "frame/values/Notifications.h"
#include "frame/widgets/NarrativeSlide.h"
#include "hub/GameManager.h"
#include "story/StoryScreenObserver.h"
#include "storyline/Slideshow.h"

namespace {

// The images the story's slide layouts use.
const char* const SLIDE_TEXTURES[] = {
    "intro_text-shadow.png", "haven_text_shadow.png", "intro_p1.png",   "intro_p2.png",   "intro_p3.png",
    "intro_p14.png",         "intro_p4.png",          "intro_p5.png",   "intro_p6A.png",  "intro_p6B.png",
    "intro_p7.png",          "intro_p8.png",          "intro_p9.png",   "intro_p10.png",  "intro_p11A.png",
    "intro_p11B.png",        "intro_p11C.png",        "intro_p12.png",  "intro_p13A.png", "intro_p13B.png",
    "WhiteSoftSquare.png",   "tutorial_eidolon_scene_female.png", "tutorial_eidolon_scene_male.png",
    "outtro_kuu.png"};

}  // namespace

// The slides are loaded before the screen joins the scene, because onEnter decides from them
// whether to show the first or to finish.
eng::Scene* SlideshowScreen::scene(Slideshow* slideshow, StoryScreenObserver* observer) {
    eng::Scene* scene = eng::Scene::create();
    SlideshowScreen* screen = kit::createAutoreleased<SlideshowScreen>();
    screen->initWith(slideshow, observer);
    scene->addChild(screen);
    return scene;
}

void SlideshowScreen::registerScene() {
    StoryScreens::setSlideshowFactory(
        [](Slideshow* slideshow, StoryScreenObserver* observer) { return scene(slideshow, observer); });
}

void SlideshowScreen::initWith(Slideshow* shown, StoryScreenObserver* storyObserver) {
    slideshow = shown;
    observer = storyObserver;
    setTouchMode(TouchMode::OneByOne);
    // Without a slideshow the list stays empty, and onEnter then ends the screen at once.
    if (!slideshow) return;
    // All slides are loaded up front and held in the list, so one taken off the screen stays
    // reachable through getSlide.
    for (NarrativeSlide* slide : slideshow->loadSlides()) slides.emplace_back(slide);
}

// Returns null outside the list, which lets goToSlide ignore a bad index.
NarrativeSlide* SlideshowScreen::getSlide(int index) const {
    return index >= 0 && index < getSlideCount() ? slides[size_t(index)].get() : nullptr;
}

void SlideshowScreen::onEnter() {
    eng::Layer::onEnter();
    scheduleUpdate();
    // Registered before the first slide is added, so no report of lit tiles from that slide can be
    // missed.
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(SlideshowScreen::onAllTilesSwitched),
                                                        Notifications::ON_ALL_TILES_SWITCHED);
    if (slideshow && slideshow->music) AudioStatic::startEvent(slideshow->music);
    setTouchEnabled(true);
    setTouchPriority(TOUCH_PRIORITY);
    // A slideshow whose slides could not be read ends at once rather than leaving an empty screen.
    if (slides.empty()) finish();
    else goToSlide(0);
}

void SlideshowScreen::onExit() {
    eng::Layer::onExit();
    unscheduleUpdate();
    // Undoes the registration made in onEnter, so that no notice reaches a screen that has left.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    uncacheTextures();
}

// Passes the frame on to the hub and the sound engine while this scene runs; either is skipped
// when absent.
void SlideshowScreen::update(float dt) {
    if (GameManager* hub = GameManager::_instance) hub->update(dt);
    if (AudioManager* audio = AudioStatic::manager()) audio->updateFmod();
}

// Only adds the new slide: the caller removes the old one first. With an index outside the list,
// currentSlide keeps its value.
void SlideshowScreen::goToSlide(int index) {
    NarrativeSlide* slide = getSlide(index);
    if (!slide) return;
    addChild(slide);
    currentSlide = index;
}

void SlideshowScreen::onAllTilesSwitched(eng::Ref*) {
    // With three slides, the first two notices move from 0 to 1 and from 1 to 2; the third removes
    // nothing and finishes.
    if (currentSlide < getSlideCount() - 1) {
        if (NarrativeSlide* shown = getSlide(currentSlide)) removeChild(shown);
        goToSlide(currentSlide + 1);
        return;
    }
    finish();
}

void SlideshowScreen::handleTouchEnded(eng::Touch* touch, eng::Event*) {
    if (!ALLOW_SKIPPING || !touch) return;
    // The top-right corner; the touch is in world coordinates, with y growing upwards.
    const eng::Vec2 at = touch->getLocation();
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // In a window of 480 by 320, a touch must end right of x 430 and above y 270.
    if (at.x > window.width - SKIP_CORNER && at.y > window.height - SKIP_CORNER) skipToEnd();
}

// Each remaining slide is added and then removed for the next, so none is left out. From the last
// slide the loop does not run and only finish is called.
void SlideshowScreen::skipToEnd() {
    for (int i = currentSlide + 1; i < getSlideCount(); ++i) {
        if (NarrativeSlide* shown = getSlide(currentSlide)) removeChild(shown);
        goToSlide(i);
    }
    finish();
}

// The last slide stays on show until the director replaces the scene.
void SlideshowScreen::finish() {
    // The end can be reached through a skip as well as through the last slide's notice; the flag
    // makes sure the observer hears of it once.
    if (finished) return;
    finished = true;
    if (slideshow && slideshow->music)
        if (AudioManager* audio = AudioStatic::manager()) audio->stopEvent(slideshow->music);
    // The report comes last, after the music has stopped, because the observer may respond by
    // replacing this scene.
    if (observer) observer->onStoryScreenComplete();
}

// Called from onExit, when the slides are no longer on show. An image added to a slide layout must
// also be listed in SLIDE_TEXTURES to be released here.
void SlideshowScreen::uncacheTextures() {
    for (const char* texture : SLIDE_TEXTURES) eng::TextureCache::getInstance()->removeTextureForKey(texture);
}
