// The registered story screens and the stand-in used until they exist.
#include "storyline/StoryScreens.h"

#include "frame/kit/SingleInstance.h"
#include "storyline/StandInStoryScreen.h"

namespace {
StoryScreens::DialogueFactory dialogueFactory;
StoryScreens::SlideshowFactory slideshowFactory;
const bool resetRegistered = kit::registerInstanceReset("StoryScreens", [] {
    dialogueFactory = nullptr;
    slideshowFactory = nullptr;
});
}  // namespace

void StoryScreens::setDialogueFactory(DialogueFactory factory) { dialogueFactory = std::move(factory); }

void StoryScreens::setSlideshowFactory(SlideshowFactory factory) { slideshowFactory = std::move(factory); }

eng::Scene* StoryScreens::dialogueScene(Conversation* conversation, StoryScreenObserver* observer,
                                        bool playPoseVoices, int index, int event) {
    if (dialogueFactory) return dialogueFactory(conversation, observer, playPoseVoices);
    return StandInStoryScreen::scene("conversation", index, event, observer);
}

eng::Scene* StoryScreens::slideshowScene(Slideshow* slideshow, StoryScreenObserver* observer, int index, int event) {
    if (slideshowFactory) return slideshowFactory(slideshow, observer);
    return StandInStoryScreen::scene("slideshow", index, event, observer);
}
