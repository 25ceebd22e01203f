// A short picture story: the layout names of its slides in playing order and the music it
// starts. Owned by the story event that plays it.
#pragma once

#include <string>
#include <vector>

namespace snd {
class EventInstance;
}
class NarrativeSlide;

class Slideshow {
public:
    Slideshow(snd::EventInstance* music, std::vector<std::string> slides)
        : slideNames(std::move(slides)), music(music) {}
    virtual ~Slideshow() = default;

    // Each slide read from its layout file, in order (autoreleased); a slide that cannot be
    // read is logged and left out.
    std::vector<NarrativeSlide*> loadSlides() const;

    std::vector<std::string> slideNames;
    snd::EventInstance* music = nullptr;  // the sound manager's; null: no music change
};
