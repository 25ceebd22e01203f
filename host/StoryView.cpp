// The --story and --slideshow views.
#include "host/StoryView.h"

#include <memory>

#include "engine/Engine.h"
#include "host/MapView.h"
#include "host/NumberText.h"
#include "screens/SlideshowScreen.h"
#include "story/StoryScreenObserver.h"
#include "storyline/Slideshow.h"
#include "storyline/StoryContent.h"
#include "storyline/StoryDirector.h"

namespace {

// Stands in for the story event that would have queued the slideshow.
class HostObserver : public StoryScreenObserver {
public:
    // Called through the pointer that showSlideshow hands to the slideshow screen.
    void onStoryScreenComplete() override { eng::log("Host: the slideshow %s has ended", name.c_str()); }
    std::string name;
};

// One observer serves each slideshow in turn. The screen gets its address, so it lives as long as
// the program.
HostObserver observer;
// Owns the slideshow on show. The screen gets only a raw pointer to it, so the scene has to go
// before this is reset.
std::unique_ptr<Slideshow> shown;

// The separator is left out while the text is still empty, so names A and B give "A, B".
std::string slideshowNames() {
    std::string names;
    for (const StoryContent::NamedSlideshow& slideshow : StoryContent::slideshows())
        names += std::string(names.empty() ? "" : ", ") + slideshow.name;
    return names;
}

}  // namespace

bool parseStoryEvent(const std::string& text, int& event, std::string& error) {
    if (parseWholeNumber(text, StoryEventNames::FIRST_NAME, StoryEventNames::LAST_NAME, event)) return true;
    error = "--story wants a story event number 0..35, got \"" + text + "\"";
    return false;
}

// The map comes first, and the story director is looked up only after it.
void showStoryAt(int number) {
    showNewGameMap();
    auto* director = static_cast<StoryDirector*>(StoryDirector::_instance);
    if (!director) return;
    const auto event = StoryEvent::Name(number);
    eng::log("Host: the story starts at event %d", number);
    if (number <= StoryEvent::TALK_TO_VILLAGERS) {
        // Started by a screen in the game: here, before the map.
        director->triggerStoryEvent(event);
        director->triggerStoryEventsThenReplaceScene(ZelbarEnums::MAP, SlideshowScreen::FADE_DURATION, false);
        return;
    }
    // Cleared before activating, so that this event ends up alone in the list.
    director->activeEvents.clear();
    director->activateStoryEvent(event);
    director->printActiveStoryEvents();
}

bool checkSlideshowName(const std::string& name, std::string& error) {
    if (StoryContent::slidesNamed(name)) return true;
    error = "--slideshow wants one of " + slideshowNames() + ", got \"" + name + "\"";
    return false;
}

// The old slideshow is closed before the name is looked up, so an unknown name also leaves none on
// show.
void showSlideshow(const std::string& name) {
    closeSlideshowView();
    const std::vector<std::string>* slides = StoryContent::slidesNamed(name);
    if (!slides) {
        eng::log("Cannot show slideshow %s: there is none of that name", name.c_str());
        return;
    }
    shown.reset(StoryContent::makeSlideshow(*slides));
    // Set before the scene is replaced, so that the end of this slideshow is logged under its own
    // name.
    observer.name = name;
    eng::Director::getInstance()->replaceScene(SlideshowScreen::scene(shown.get(), &observer));
    eng::log("Host: the slideshow %s is shown", name.c_str());
}

void closeSlideshowView() {
    // With no slideshow open the director is not reset, so a call at that time leaves the current
    // scene alone.
    if (!shown) return;
    // The screen leaves the stage while its slideshow is still there.
    eng::Director::getInstance()->reset();
    shown.reset();
}
