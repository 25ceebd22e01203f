// The story screens an event plays: the dialogue screen for a conversation and the slideshow
// screen for a slideshow. They stand above the story, so each registers the factory of its
// scene here when the game launches; until one is registered, a logged stand-in shows what
// would play and reports back on a tap.
#pragma once

#include <functional>

namespace eng {
class Scene;
}
class Conversation;
class Slideshow;
class StoryScreenObserver;

class StoryScreens {
public:
    // The fade into each kind of story screen and, as the next scene change's fade, out of it
    // (DialogueScreen::FADE_DURATION and SlideshowScreen::FADE_DURATION).
    static constexpr float DIALOGUE_FADE_DURATION = 0.3f;
    static constexpr float SLIDESHOW_FADE_DURATION = 2.0f;
    // The build switch that lets a tap in the top-right corner skip a conversation or a
    // slideshow; off in the game. Both screens read this one.
    static constexpr bool ALLOW_SKIPPING = false;

    // Each builds an autoreleased scene that calls the observer's onStoryScreenComplete once it
    // has closed.
    using DialogueFactory = std::function<eng::Scene*(Conversation*, StoryScreenObserver*, bool playPoseVoices)>;
    using SlideshowFactory = std::function<eng::Scene*(Slideshow*, StoryScreenObserver*)>;

    // The story debug screen (build switch MAP_DEBUG), which the map opens.
    using StoryDebugFactory = std::function<eng::Scene*()>;

    static void setDialogueFactory(DialogueFactory factory);  // empty: the stand-in again
    static void setSlideshowFactory(SlideshowFactory factory);
    static void setStoryDebugFactory(StoryDebugFactory factory);
    // The registered story debug scene, or null (logged) when none is.
    static eng::Scene* storyDebugScene();

    // The registered screen's scene, or the stand-in's; `index` and `event` only name what the
    // stand-in shows.
    static eng::Scene* dialogueScene(Conversation* conversation, StoryScreenObserver* observer,
                                     bool playPoseVoices, int index, int event);
    static eng::Scene* slideshowScene(Slideshow* slideshow, StoryScreenObserver* observer, int index, int event);
};
