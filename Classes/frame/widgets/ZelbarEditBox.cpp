// ZelbarEditBox: creation on its backgrounds.
#include "frame/widgets/ZelbarEditBox.h"

#include "engine/widgets/NineSliceSprite.h"

ZelbarEditBox* ZelbarEditBox::create(const eng::Size& size, eng::NineSliceSprite* normalBackground,
                                     eng::NineSliceSprite* pressedBackground, eng::NineSliceSprite* disabledBackground) {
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
