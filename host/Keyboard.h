// The desktop keyboard: text and the return key go to the edit box that has the focus.
#pragma once

#include <string>

// Both log a line and do nothing when no edit box has the focus.
void typeIntoFocusedBox(const std::string& text);
void pressReturnInFocusedBox();
// Deletes the focused box's text character by character, as the backspace key would.
void clearFocusedBox();
