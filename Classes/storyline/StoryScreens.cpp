// The registered story screens and the stand-in used until they exist.
#include "storyline/StoryScreens.h"

#include "engine/base/Log.h"
#include "frame/kit/SingleInstance.h"
#include "storyline/StandInStoryScreen.h"

namespace {
// An empty std::function tests false, and that test is how the methods below tell whether a screen
// is registered.
StoryScreens::DialogueFactory dialogueFactory;
StoryScreens::SlideshowFactory slideshowFactory;
StoryScreens::StoryDebugFactory storyDebugFactory;
// The bool exists so that its initialiser runs the registration during static initialisation. The
// reset empties all three factories together, so no screen registered earlier survives it.
const bool resetRegistered = kit::registerInstanceReset("StoryScreens", [] {
    dialogueFactory = nullptr;
    slideshowFactory = nullptr;
    storyDebugFactory = nullptr;
});
}  // namespace

void StoryScreens::setDialogueFactory(DialogueFactory factory) { dialogueFactory = std::move(factory); }

void StoryScreens::setSlideshowFactory(SlideshowFactory factory) { slideshowFactory = std::move(factory); }

void StoryScreens::setStoryDebugFactory(StoryDebugFactory factory) { storyDebugFactory = std::move(factory); }

eng::Scene* StoryScreens::storyDebugScene() {
    if (storyDebugFactory) return storyDebugFactory();
    eng::log("No story debug screen is registered");
    return nullptr;
}

eng::Scene* StoryScreens::dialogueScene(Conversation* conversation, StoryScreenObserver* observer,
                                        bool playPoseVoices, int index, int event) {
    if (dialogueFactory) return dialogueFactory(conversation, observer, playPoseVoices);
    return StandInStoryScreen::scene("conversation", index, event, observer);
}

eng::Scene* StoryScreens::slideshowScene(Slideshow* slideshow, StoryScreenObserver* observer, int index, int event) {
    if (slideshowFactory) return slideshowFactory(slideshow, observer);
    return StandInStoryScreen::scene("slideshow", index, event, observer);
}
