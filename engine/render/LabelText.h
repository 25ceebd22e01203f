// System-font labels and their fonts: which file a font name means, and the real size of a
// label's text for LabelTTF's measurer (instead of its estimate).
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace eng {

class LabelTTF;

// A TrueType or OpenType file found through the search paths, or "" (the default font) for
// system font names such as "Arial" and for files we do not have.
const std::string& labelFontPath(const std::string& fontName);

// The text's size in points: lines and wrap (at the label's dimension width, when set) as the
// renderer draws them.
Size measureLabelText(const LabelTTF& label);
// Makes every later LabelTTF size itself with measureLabelText. The host installs it before
// the game starts, so windowed and headless runs lay out alike.
void installLabelTextMeasurer();

}  // namespace eng
