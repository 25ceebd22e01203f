// A push button: a title label and a nine-slice background per state, the control events of a
// touch (down, drag inside/outside/enter/exit, up inside/outside, cancel).
//
// A state without its own title, colour or background uses the normal state's. The content size
// is the preferred size when one is set, else the normal background's size, else the title's.
#pragma once

#include <map>
#include <string>

#include "engine/widgets/Control.h"
#include "engine/widgets/NineSliceSprite.h"

namespace eng {

class ControlButton : public Control {
public:
    static ControlButton* create();
    static ControlButton* create(Node* titleLabel, NineSliceSprite* background);
    // A title label of the font: a bitmap font when the name ends in ".fnt", else a system font.
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
    static ControlButton* create(NineSliceSprite* background);
    // A title label (autoreleased) of the font: a LabelBMFont for a ".fnt" name, else a LabelTTF.
    static Node* createTitleLabel(const std::string& title, const std::string& fontName, float fontSize);
    bool init() override;
    bool initWithLabelAndBackgroundSprite(Node* titleLabel, NineSliceSprite* background);

    void setTitleForState(const std::string& title, State state);
    std::string getTitleForState(State state) const;
    void setTitleColorForState(const Color3B& color, State state);
    Color3B getTitleColorForState(State state) const;
    void setTitleLabel(Node* label);  // LabelTTF, LabelBMFont or any node
    Node* getTitleLabel() const { return _titleLabel; }
    std::string getCurrentTitle() const { return getTitleForState(getState()); }
    Color3B getCurrentTitleColor() const { return getTitleColorForState(getState()); }

    void setBackgroundSpriteForState(NineSliceSprite* sprite, State state);
    NineSliceSprite* getBackgroundSpriteForState(State state) const;
    NineSliceSprite* getBackgroundSprite() const { return getBackgroundSpriteForState(getState()); }

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }
    // Grows the button by ZOOM_ON_TOUCH_DOWN while it is pressed (off by default).
    static constexpr float ZOOM_ON_TOUCH_DOWN = 1.1f;
    void setZoomOnTouchDown(bool zoom) { _zoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }
    bool isPushed() const { return _pushed; }

    bool handleTouchBegan(Touch* touch, Event* event) override;
    void handleTouchMoved(Touch* touch, Event* event) override;
    void handleTouchEnded(Touch* touch, Event* event) override;
    void handleTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;
    void setHighlighted(bool highlighted) override;

    std::string describe() const override;

protected:
    void needsLayout() override;

private:
    Node* _titleLabel = nullptr;  // a child
    std::map<State, std::string> _titles;
    std::map<State, Color3B> _titleColors;
    std::map<State, NineSliceSprite*> _backgrounds;  // children
    Size _preferredSize;
    bool _zoomOnTouchDown = false;
    bool _pushed = false;
    float _scaleBeforeZoom = 1;
};

}  // namespace eng
