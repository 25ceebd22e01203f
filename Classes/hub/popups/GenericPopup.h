// A title and a message over the map scene or the spire screen. It pops in, accepts its
// tap-to-continue button after a second (or the swipe through its tiles), pops out, posts
// "onClosedGenericPopup" and removes itself. The caller adds it to its own layer.
#pragma once

#include <string>

#include "engine/widgets/Control.h"
#include "hub/popups/TapToContinuePopup.h"

namespace eng {
class LabelBMFont;
class LabelTTF;
}  // namespace eng

class GenericPopup : public TapToContinuePopup {
public:
    static constexpr float MESSAGE_WIDTH = 255;
    static constexpr unsigned char MESSAGE_OPACITY = 200;
    static constexpr const char* POP_IN_TIMELINE = "Popin";

    static GenericPopup* createNew(std::string title, std::string message);

    void onEnter() override;
    void onExit() override;
    void onTapToContinueBtnTapped(eng::Ref* sender = nullptr,
                                  eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);

    static const layoutbind::Table<GenericPopup> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    const std::string& getTitle() const { return _title; }
    const std::string& getMessage() const { return _message; }

    eng::LabelBMFont* _messageLbl = nullptr;
    eng::LabelTTF* _titleLbl = nullptr;
    eng::Node* _tapToContinueGraphic = nullptr;

private:
    void close();
    void onAllTilesSwitched(eng::Ref*);

    std::string _title;
    std::string _message;
};
