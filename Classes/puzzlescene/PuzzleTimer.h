// The time or turns left in the puzzle scene: a warning banner with the puzzle's text that
// swoops into a small counter at its anchor, the clock as minutes and seconds or the turns
// left, and a flash when time or turns run short.
#pragma once

#include <string>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "frame/layout/LayoutBindings.h"

namespace eng {
class LabelTTF;
class Sprite;
}  // namespace eng

class PuzzleTimer : public eng::Layer, public eng::MemberBinder {
public:
    static constexpr int VIBRATE_MILLISECONDS = 1000;
    static constexpr float TURNS_FONT_SIZE = 50;
    static constexpr float SWOOP_DELAY = 2.2f;
    static constexpr float SWOOP_SECONDS = 0.25f;
    static constexpr float SWOOP_EASE_RATE = 1.0f;
    static constexpr float SWOOP_SCALE = 0.2f;
    // The counter sits this far below its anchor, plus a tenth of its height.
    static constexpr float SWOOP_DROP = 4;
    static constexpr float SWOOP_DROP_SHARE = 0.1f;
    static constexpr int ALERT_SECONDS = 10;
    static constexpr int FLASH_ALERT_TURNS = 2;
    static constexpr const char* FLASH_TIMELINE = "Flash";
    static constexpr const char* FLASH_ALERT_TIMELINE = "Flash Alert";

    // Read from its layout file; null (logged) when it cannot be read. The anchor is not retained:
    // it lives in the scene that shows the timer.
    static PuzzleTimer* createNew(const std::string& text, bool vibrate, eng::Node* anchor, bool turnsMode);

    void onEnter() override;
    void onExit() override;

    // "M:SS"; the first time it is ALERT_SECONDS or less the alert flash plays (once).
    void setTimerLbl(int seconds);
    // "1 TURN LEFT" / "N TURNS LEFT"; with flash, the alert flash below two turns, else the flash.
    void updateTurnsLeft(int turns, bool flash);
    void onPuzzleStart();

    static std::string clockText(int seconds);
    static std::string turnsText(int turns);

    bool isTurnsMode() const { return _turnsMode; }
    bool hasAlerted() const { return _alerted; }
    const std::string& getText() const { return _text; }

    static const layoutbind::Table<PuzzleTimer> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;

    eng::Sprite* _warningBg = nullptr;
    eng::LabelTTF* _warningLbl = nullptr;
    eng::Sprite* _timerBg = nullptr;
    eng::LabelTTF* _timerLbl = nullptr;

private:
    void swoop();

    std::string _text = "error";
    eng::Node* _anchor = nullptr;
    bool _vibrate = false;
    bool _turnsMode = false;
    bool _alerted = false;
};
