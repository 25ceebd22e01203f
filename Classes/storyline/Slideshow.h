// A short picture story: the layout names of its slides in playing order and the music it
// starts. Owned by the story event that plays it.
#pragma once

#include <string>
#include <vector>

namespace snd {
class EventInstance;
}

class Slideshow {
public:
    Slideshow(snd::EventInstance* music, std::vector<std::string> slides)
        : slideNames(std::move(slides)), music(music) {}
    virtual ~Slideshow() = default;

    std::vector<std::string> slideNames;
    snd::EventInstance* music = nullptr;  // the sound manager's; null: no music change
};
