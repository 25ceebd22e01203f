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
