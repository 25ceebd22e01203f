// An image button that plays the click sound after its action. Nothing creates one yet.
#pragma once

#include <string>

#include "engine/widgets/MenuItemSprite.h"

class ZelbarButton : public eng::MenuItemImage {
public:
    static constexpr const char* CLICK_SOUND = "event:/FX_UI/FX_Button";

    // Autoreleased; null when the images cannot be set up.
    static ZelbarButton* create(const std::string& normalFile, const std::string& selectedFile,
                                const std::string& disabledFile, Callback callback);

    // Runs the item's action, then starts the click sound.
    void activate() override;
    // Deliberately does nothing, not even the base reaction.
    void onEnter() override {}
};
