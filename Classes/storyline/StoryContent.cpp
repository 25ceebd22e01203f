// The events' conversations and slideshows.
#include "storyline/StoryContent.h"

#include "frame/audio/AudioStatic.h"
#include "story/Conversation.h"
#include "storyline/Slideshow.h"

Conversation* StoryContent::makeConversation(const std::string&) { return new Conversation(); }

Slideshow* StoryContent::makeSlideshow(std::vector<std::string> slides) {
    AudioManager* audio = AudioStatic::manager();
    return new Slideshow(audio ? audio->instanceForPath(SLIDESHOW_MUSIC) : nullptr, std::move(slides));
}
