// What the events load: a conversation by its script's name and a slideshow by its slides,
// with the music every slideshow of the story plays.
#pragma once

#include <string>
#include <vector>

class Conversation;
class Slideshow;

class StoryContent {
public:
    static constexpr const char* SLIDESHOW_MUSIC = "event:/MX/MX_HalfIntense";

    // The story's slideshows by name: "intro" (event 0), "eidolon-female" and "eidolon-male"
    // (event 1, by the player's gender), "sanctuary" (events 26 and 35).
    struct NamedSlideshow {
        const char* name;
        std::vector<std::string> slides;
    };
    static const std::vector<NamedSlideshow>& slideshows();
    // The slides of the slideshow of that name, or null.
    static const std::vector<std::string>* slidesNamed(const std::string& name);

    // A new conversation playing the script of that name (owned by the caller).
    static Conversation* makeConversation(const std::string& scriptName);
    // A new slideshow of these slides with the story's slideshow music (none without sound).
    static Slideshow* makeSlideshow(std::vector<std::string> slides);
};
