// Image menu items: which look shows in which state.
#include "engine/widgets/MenuItemSprite.h"

#include "engine/widgets/Sprite.h"
#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

// Shows one of up to three child images according to the enabled and selected flags. Changes of
// state or image end in updateImagesVisibility, which works out the visible image afresh, so the
// order of calls does not matter to the look. MenuItemImage adds nothing but loading the images
// from files.
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       MenuHandler selector) {
    return createWith<MenuItemSprite>([&](MenuItemSprite* m) {
        m->setTarget(target, selector);
        return m->initWithImages(normal, selected, disabled);
    });
}
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return createWith<MenuItemSprite>([&](MenuItemSprite* m) {
        m->setCallback(std::move(callback));
        return m->initWithImages(normal, selected, disabled);
    });
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled) {
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same image again must not reach removeChild, which could free the node about to
    // be added back.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    // The slot is a reference to the member, so this updates the item's own pointer before
    // visibility is worked out.
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normal, image);
    // The normal image alone sets the size, so the touch area stays the same when another look is
    // shown. A null image leaves the size as it was.
    if (image) setContentSize(image->getContentSize());
}
void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(_disabled, image); }

void MenuItemSprite::updateImagesVisibility() {
    // The normal image is the fallback for a missing look. A disabled item without a disabled
    // image shows it even while selected, since the selected look also requires the item to be
    // enabled.
    Node* shown = _normal;
    if (!_enabled && _disabled) shown = _disabled;
    else if (_enabled && _selected && _selectedImage) shown = _selectedImage;
    for (Node* image : {_normal, _selectedImage, _disabled})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    // The flag has to change first, because updateImagesVisibility reads it.
    MenuItem::selected();
    updateImagesVisibility();
}
void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}
void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

namespace {
// An empty name means the item has no image for that state, and the slot stays null.
Node* spriteOrNull(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Ref* target, MenuHandler selector) {
    return createWith<MenuItemImage>([&](MenuItemImage* m) {
        m->setTarget(target, selector);
        return m->initWithFiles(normalFile, selectedFile, disabledFile);
    });
}
MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    return createWith<MenuItemImage>([&](MenuItemImage* m) {
        m->setCallback(std::move(callback));
        return m->initWithFiles(normalFile, selectedFile, disabledFile);
    });
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile) {
    return initWithImages(spriteOrNull(normalFile), spriteOrNull(selectedFile), spriteOrNull(disabledFile));
}

}  // namespace eng
