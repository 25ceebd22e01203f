// ZelbarEditBox: creation on its backgrounds.
#include "frame/ZelbarEditBox.h"

#include "engine/widgets/Scale9Sprite.h"

// Returns an autoreleased box, or nullptr when the base initialisation fails, so a caller that
// wants to keep it must retain it or add it to a parent. The pressed and disabled backgrounds are
// optional.
ZelbarEditBox* ZelbarEditBox::create(const eng::Size& size, eng::Scale9Sprite* normalBackground,
                                     eng::Scale9Sprite* pressedBackground, eng::Scale9Sprite* disabledBackground) {
    auto* box = new ZelbarEditBox;
    if (!box->initWithSizeAndBackgroundSprite(size, normalBackground)) {
        box->release();
        return nullptr;
    }
    box->autorelease();
    if (pressedBackground) box->setBackgroundSpriteForState(pressedBackground, State::HIGHLIGHTED);
    if (disabledBackground) box->setBackgroundSpriteForState(disabledBackground, State::DISABLED);
    return box;
}
