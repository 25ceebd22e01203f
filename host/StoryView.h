// --story N: a new blue game whose story starts at event N; --slideshow NAME: one of the
// story's slideshows alone on the slideshow screen. Both let a script reach a part of the story
// (and screenshot it) without playing up to it.
#pragma once

#include <string>

// False with a message unless the text is an event number 0..35.
bool parseStoryEvent(const std::string& text, int& event, std::string& error);
// A new blue game (saved into slot 0, as --map) on its map; events 0..3 are triggered at once
// and play their screens first; for 4..35 the active list becomes that event alone.
void showStoryAt(int event);
// False with a message when no slideshow has the name.
bool checkSlideshowName(const std::string& name, std::string& error);
// The slideshow on its screen; its end is logged as "Host: the slideshow NAME has ended".
void showSlideshow(const std::string& name);
void closeSlideshowView();
