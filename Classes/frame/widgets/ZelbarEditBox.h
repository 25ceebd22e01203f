// An edit box whose keyboard can be opened by code (the name entry of character selection).
#pragma once

#include "engine/widgets/EditBox.h"

class ZelbarEditBox : public eng::EditBox {
public:
    // On the normal nine-slice background, with the pressed and disabled ones when given;
    // null when the box cannot be initialised (no normal background). Autoreleased.
    static ZelbarEditBox* create(const eng::Size& size, eng::NineSliceSprite* normalBackground,
                                 eng::NineSliceSprite* pressedBackground = nullptr,
                                 eng::NineSliceSprite* disabledBackground = nullptr);
    // Opens the device keyboard for this box without a touch.
    void openKeyboard() { eng::EditBox::openKeyboard(); }
};
