// Reading a slideshow's slides.
#include "storyline/Slideshow.h"

#include "engine/base/Log.h"
#include "frame/widgets/NarrativeSlide.h"

// Adds the ".layout" ending itself, so "Intro1" is read from "Intro1.layout". After a failed read,
// later slides move up, so positions here and in slideNames can differ.
std::vector<NarrativeSlide*> Slideshow::loadSlides() const {
    std::vector<NarrativeSlide*> slides;
    for (const std::string& name : slideNames) {
        NarrativeSlide* slide = NarrativeSlide::createFromLayout(name + ".layout");
        if (slide) slides.push_back(slide);
        else eng::log("Slideshow: the slide \"%s\" could not be read; it is left out", name.c_str());
    }
    return slides;
}
