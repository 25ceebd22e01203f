// Scenes and layers. A layer can take touches (standard by default, targeted when its
// touch mode says so) and the back key; it registers while it is running. Turned off while it
// holds a touch (touches off, or a change of mode, priority or swallowing) it hears its cancel.
#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();  // autoreleased, sized to the design resolution
    Scene();
    bool init() override;
};

class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();  // autoreleased, sized to the design resolution
    Layer();
    ~Layer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return _touchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return _touchPriority; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    // Registers with the director's touch dispatcher according to the mode; override to choose yourself.
    virtual void registerTouchHandler();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return _keypadEnabled; }

    bool handleTouchBegan(Touch* touch, Event* event) override { return false; }
    Node* copyAlone() const override;

protected:
    void unregisterTouch();
    void unregisterTouchWithCancel();
    // The node's properties and the touch and keypad settings (registration comes on entering).
    void copyLayerFrom(const Layer& other);
    bool _touchEnabled = false;
    bool _keypadEnabled = false;
    TouchMode _touchMode = TouchMode::AllAtOnce;
    int _touchPriority = 0;
    bool _swallowsTouches = true;
};

}  // namespace eng
