// Menu items drawn by images: a normal, a selected and a disabled look; the one matching the
// item's state is shown (the normal one stands in for a missing look).
#pragma once

#include <string>

#include "engine/widgets/MenuItem.h"

namespace eng {

// Menu item that keeps up to three image nodes and switches between them as its state changes. The
// image setters fill the slots through replaceImage, while selected, unselected and setEnabled are
// the overrides through which state changes arrive. MenuItemImage builds on the same slots but
// starts from image file names.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Ref* target = nullptr,
                                  MenuHandler selector = nullptr);
    // No parameter has a default here, so a call with only two or three images resolves to the
    // target and selector form.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool initWithImages(Node* normal, Node* selected, Node* disabled);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    // The slot is a reference to the member pointer, so one routine can serve all three images.
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();
    // Each slot starts null, so the getters can return null until an image has been set.
    Node* _normal = nullptr;         // children
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = "", Ref* target = nullptr,
                                 MenuHandler selector = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback);
    // Three arguments fit only the target and selector overload, because the callback one requires
    // a fourth.
    static MenuItemImage* create() { return create("", "", ""); }
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile);
};

}  // namespace eng
