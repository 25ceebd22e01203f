// The timer display: its banner, the swoop into the counter, the clock and turns texts.
#include "puzzlescene/PuzzleTimer.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/bridge/GFNative.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/screenkit/ScreenKit.h"
#include "hub/popups/OverlaySupport.h"

namespace {
constexpr const char* SWOOP_KEY = "PuzzleTimer.swoop";
constexpr int SECONDS_PER_MINUTE = 60;
constexpr int LAST_SINGLE_DIGIT = 9;
}  // namespace

// Only stores the values; onEnter applies them, so they have to be in place before the display is
// added to a scene.
PuzzleTimer* PuzzleTimer::createNew(const std::string& text, bool vibrate, eng::Node* anchor, bool turnsMode) {
    PuzzleTimer* timer = readLayout<PuzzleTimer>();
    if (!timer) return nullptr;
    timer->_text = text;
    timer->_vibrate = vibrate;
    timer->_anchor = anchor;
    timer->_turnsMode = turnsMode;
    return timer;
}

void PuzzleTimer::onEnter() {
    eng::Layer::onEnter();
    overlay::setText(_warningLbl, _text);
    if (_vibrate) GFNative::vibrate(VIBRATE_MILLISECONDS);
    // The turns text is longer than a clock text such as 1:05, so it gets its own font size.
    if (_turnsMode && _timerLbl) _timerLbl->setFontSize(TURNS_FONT_SIZE);
    overlay::addShadow(_warningLbl);
    overlay::addShadow(_timerLbl);
    // Goes through world space because the anchor and the background can have different parents.
    if (_timerBg && _anchor && _timerBg->getParent())
        _timerBg->setPosition(_timerBg->getParent()->convertToNodeSpace(_anchor->convertToWorldSpace(eng::Vec2())));
    AudioStatic::startEvent(AudioManager::FX_StormApproachingPopup);
    // The swoop works out its target when it fires, so an anchor that moves during the delay is
    // still hit.
    screenkit::runOnce(this, SWOOP_DELAY, SWOOP_KEY, [this] { swoop(); });
}

void PuzzleTimer::onExit() {
    eng::Layer::onExit();
    // Drops a swoop that has not fired yet; entering again schedules a new one.
    unscheduleAllTimers();
    stopAllActions();
}

void PuzzleTimer::swoop() {
    if (!_timerLbl || !_anchor || !_timerLbl->getParent()) return;
    eng::Vec2 target = _timerLbl->getParent()->convertToNodeSpace(_anchor->convertToWorldSpace(eng::Vec2()));
    // A label 50 high ends 4 + 0.1 * 50 = 9 units below the anchor.
    target.y -= SWOOP_DROP + SWOOP_DROP_SHARE * _timerLbl->getContentSize().height;
    // Move and shrink are separate actions of equal length, so they run side by side and end
    // together.
    _timerLbl->runAction(eng::EaseInOut::create(eng::MoveTo::create(SWOOP_SECONDS, target), SWOOP_EASE_RATE));
    _timerLbl->runAction(eng::ScaleTo::create(SWOOP_SECONDS, SWOOP_SCALE));
}

// 65 gives 1:05, as the remainder 5 gets a leading zero. Minutes are not capped or padded, so 600
// gives 10:00. Expects seconds of zero or more.
std::string PuzzleTimer::clockText(int seconds) {
    const int rest = seconds % SECONDS_PER_MINUTE;
    return std::to_string(seconds / SECONDS_PER_MINUTE) + ":" + (rest <= LAST_SINGLE_DIGIT ? "0" : "") +
           std::to_string(rest);
}

// Only exactly 1 is singular, so zero reads 0 TURNS LEFT.
std::string PuzzleTimer::turnsText(int turns) {
    return std::to_string(turns) + (turns == 1 ? " TURN LEFT" : " TURNS LEFT");
}

void PuzzleTimer::setTimerLbl(int seconds) {
    overlay::setText(_timerLbl, clockText(seconds));
    // The flag is not cleared here when the time rises again: after an alert at 10, a clock that
    // goes to 20 and back to 10 stays quiet.
    if (seconds <= ALERT_SECONDS && !_alerted) {
        _alerted = true;
        eng::playTimeline(this, FLASH_ALERT_TIMELINE);
    }
}

void PuzzleTimer::updateTurnsLeft(int turns, bool flash) {
    overlay::setText(_timerLbl, turnsText(turns));
    // Unlike the clock alert this has no latch, so each call with flash plays again: the plain
    // flash at 2 turns, the alert at 1 or 0.
    if (flash) eng::playTimeline(this, turns < FLASH_ALERT_TURNS ? FLASH_ALERT_TIMELINE : FLASH_TIMELINE);
}

void PuzzleTimer::onPuzzleStart() { eng::playTimeline(this, FLASH_TIMELINE); }

const layoutbind::Table<PuzzleTimer> PuzzleTimer::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(PuzzleTimer, _warningBg),
            GF_LAYOUT_MEMBER(PuzzleTimer, _warningLbl),
            GF_LAYOUT_MEMBER(PuzzleTimer, _timerBg),
            GF_LAYOUT_MEMBER(PuzzleTimer, _timerLbl),
        },
};
GF_REGISTER_LAYOUT_BINDINGS(PuzzleTimer);

bool PuzzleTimer::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}
