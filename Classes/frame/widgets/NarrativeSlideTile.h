// One glowing tile of a narrative slide: off or on (its glow fades in), with a pop-in.
#pragma once

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Node.h"
#include "frame/layout/LayoutBindings.h"

class NarrativeSlideTile : public eng::Node, public eng::MemberBinder {
public:
    enum Mode { ON = 0, OFF = 1 };
    static constexpr int GLOW_TAG = 1;
    static constexpr int PICTURE_TAG = 2;
    static constexpr float GLOW_FADE_SECONDS = 0.15f;
    static constexpr float POP_IN_START_SCALE = 1.4f;

    // Read from the tile's own layout file.
    static NarrativeSlideTile* createNew();

    void onEnter() override;
    void switchOn();
    void switchOff();
    int getCurrentMode() const { return currentMode; }
    // Pops the picture in from a larger, transparent start after `delay`, over `duration`.
    void transitionIn(float delay, float duration);

    // Its layout binds nothing: the glow and the picture are found by tag.
    static const layoutbind::Table<NarrativeSlideTile> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override { return false; }

private:
    eng::Node* glow = nullptr;
    eng::Node* picture = nullptr;
    int currentMode = OFF;
};
