// A menu: a layer holding menu items that takes touches as a swallowing targeted handler
// (priority HANDLER_PRIORITY). A touch that starts on an enabled, visible item selects it; moving
// selects the item under the finger; releasing on an item activates it.
#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/widgets/MenuItem.h"

namespace eng {

class Menu : public Layer {
public:
    static constexpr int HANDLER_PRIORITY = -128;

    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    // Any number of items; null entries (such as a trailing terminator) are skipped.
    template <class... I>
    static Menu* create(I*... items) {
        return createWithArray(std::vector<MenuItem*>{static_cast<MenuItem*>(items)...});
    }
    Menu();
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    MenuItem* getSelectedItem() const { return _selectedItem; }

    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    bool handleTouchBegan(Touch* touch, Event* event) override;
    void handleTouchMoved(Touch* touch, Event* event) override;
    void handleTouchEnded(Touch* touch, Event* event) override;
    void handleTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    // The enabled, visible item under a touch, or null.
    MenuItem* itemForTouch(Touch* touch) const;

private:
    bool _enabled = true;
    MenuItem* _selectedItem = nullptr;
    bool _tracking = false;
};

}  // namespace eng
