// ZelbarEditBox: creation on its backgrounds.
#include "frame/widgets/ZelbarEditBox.h"

#include "engine/widgets/NineSliceSprite.h"
#include "frame/kit/Create.h"

// Creates an edit box from its size and normal background, then adds the optional pressed and
// disabled backgrounds. They are set only after initialisation has succeeded, and a null one
// leaves that state as initialisation made it.
ZelbarEditBox* ZelbarEditBox::create(const eng::Size& size, eng::NineSliceSprite* normalBackground,
                                     eng::NineSliceSprite* pressedBackground, eng::NineSliceSprite* disabledBackground) {
    ZelbarEditBox* box =
        kit::createInitialised<ZelbarEditBox>(&ZelbarEditBox::initWithSizeAndBackgroundSprite, size, normalBackground);
    if (!box) return nullptr;
    if (pressedBackground) box->setBackgroundSpriteForState(pressedBackground, State::HIGHLIGHTED);
    if (disabledBackground) box->setBackgroundSpriteForState(disabledBackground, State::DISABLED);
    return box;
}
