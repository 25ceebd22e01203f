// The events' conversations and slideshows.
#include "storyline/StoryContent.h"

#include "frame/audio/AudioStatic.h"
#include "storyline/ScriptedConversation.h"
#include "storyline/Slideshow.h"

// A name with no script still makes a conversation (logged, it plays only its opening pause), so
// the indices the events queue keep their places.
Conversation* StoryContent::makeConversation(const std::string& scriptName) {
    return new ScriptedConversation(scriptName);
}

Slideshow* StoryContent::makeSlideshow(std::vector<std::string> slides) {
    AudioManager* audio = AudioStatic::manager();
    return new Slideshow(audio ? audio->instanceForPath(SLIDESHOW_MUSIC) : nullptr, std::move(slides));
}

const std::vector<StoryContent::NamedSlideshow>& StoryContent::slideshows() {
    static const std::vector<NamedSlideshow> all = {
        {"intro",
         {"Intro1", "Intro2", "Intro3", "Intro14", "Intro4", "Intro5", "Intro6", "Intro7", "Intro8", "Intro9",
          "Intro10", "Intro11", "Intro12", "Intro13"}},
        {"eidolon-female", {"EidolonSlide_Female"}},
        {"eidolon-male", {"EidolonSlide_Male"}},
        {"sanctuary", {"GameIntroOne"}},
    };
    return all;
}

const std::vector<std::string>* StoryContent::slidesNamed(const std::string& name) {
    for (const NamedSlideshow& slideshow : slideshows())
        if (name == slideshow.name) return &slideshow.slides;
    return nullptr;
}
