// ZelbarButton: the click sound after the action.
#include "frame/widgets/ZelbarButton.h"

#include "frame/audio/AudioStatic.h"
#include "frame/kit/Create.h"

// Builds an image button and attaches its callback only if initialisation succeeded; activate then
// adds a click sound to each activation.
ZelbarButton* ZelbarButton::create(const std::string& normalFile, const std::string& selectedFile,
                                   const std::string& disabledFile, Callback callback) {
    ZelbarButton* button =
        kit::createInitialised<ZelbarButton>(&ZelbarButton::initWithFiles, normalFile, selectedFile, disabledFile);
    if (button) button->setCallback(std::move(callback));
    return button;
}

void ZelbarButton::activate() {
    // The base call comes first, so the callback has run before the sound starts.
    eng::MenuItemImage::activate();
    AudioStatic::startEvent(std::string(CLICK_SOUND));
}
