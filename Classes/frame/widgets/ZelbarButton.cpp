// ZelbarButton: the click sound after the action.
#include "frame/widgets/ZelbarButton.h"

#include "frame/audio/AudioStatic.h"

ZelbarButton* ZelbarButton::create(const std::string& normalFile, const std::string& selectedFile,
                                   const std::string& disabledFile, Callback callback) {
    auto* button = new ZelbarButton;
    if (!button->initWithFiles(normalFile, selectedFile, disabledFile)) {
        button->release();
        return nullptr;
    }
    button->setCallback(std::move(callback));
    button->autorelease();
    return button;
}

void ZelbarButton::activate() {
    eng::MenuItemImage::activate();
    AudioStatic::startEvent(std::string(CLICK_SOUND));
}
