// The end overlay's XP bar: the climbs through each level-up, the level-up popup and its OK
// button, and the end of the climbs.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioStatic.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "puzzlescene/EndPuzzleOverlay.h"
#include "hub/popups/OverlaySupport.h"

namespace {
constexpr const char* LEVEL_UP_KEY = "EndPuzzleOverlay.levelUpPopup";
constexpr const char* GOLD_KEY = "EndPuzzleOverlay.nextPhase";
constexpr const char* TAP_TO_SKIP = "Tap to Skip";
}  // namespace

// The label shows whole points while the fill keeps the fraction: a value of 37.5 with 50 needed
// reads "37 / 50" and scales the fill to 0.75 of _fullFillScale. When needed is 0 or less the fill
// is left as it was, which avoids a division by zero.
void EndPuzzleOverlay::setBar(float value, int needed) {
    const int whole = static_cast<int>(value);
    const std::string amount = ZelbarUtilities::toString(whole) + " / " + ZelbarUtilities::toString(needed);
    overlay::setText(_xpAmtLbl, amount);
    overlay::setText(_xpAmtLblShadow, amount);
    if (_xpFill && needed > 0) _xpFill->setScaleX(value / static_cast<float>(needed) * _fullFillScale);
    // The player's own level is not raised during the climbs, so the levels gained so far are
    // added here. A negative count is treated as 0.
    const int level = (player() ? player()->getLevel() : 0) + std::max(_levelsGained, 0);
    overlay::setText(_lvlLbl, "Lvl " + ZelbarUtilities::toString(level));
}

// Reaching the threshold exactly is enough: 80 points plus 20 from the puzzle, with 100 needed,
// gives true. Without a player the answer is false.
bool EndPuzzleOverlay::willLevelUp() const {
    Player* p = player();
    return p && p->getXp() + p->lastPuzzleXp >= Player::getXpToLevel(p->getLevel());
}

bool EndPuzzleOverlay::isLevelUpPopupShowing() const { return _lvlUpPopup && _lvlUpPopup->isVisible(); }

void EndPuzzleOverlay::startClimbs() {
    _levelsGained = 0;
    _pointsGained = 0;
    climb(0);
}

// Starts the climb at this index, and advanceClimb carries it on from the start value and time
// stored here. An index past the last climb ends the sequence, which is how continueAfterLevelUp
// can ask for the next one without checking that it exists.
void EndPuzzleOverlay::climb(size_t index) {
    if (_climbs.empty()) {
        eng::assertFailed("ERROR: CLIMBS IN SEQUENCE CANNOT HAVE A SIZE OF ZERO IF WE HAVE MADE IT HERE!",
                          eng::baseName(__FILE__), __func__, __LINE__);
        return;
    }
    if (index >= _climbs.size()) {
        climbsComplete();
        return;
    }
    _climbIndex = static_cast<int>(index);
    _climbing = true;
    AudioStatic::startEvent(AudioManager::FX_XPMeter);
    // The first climb starts from the points the player already has. Each later one follows a
    // level-up, so its bar starts empty.
    _climbStartValue = index == 0 && player() ? static_cast<float>(player()->getXp()) : 0.0f;
    _climbStartTime = _totalTime;
}

// Sets the bar by linear interpolation over the elapsed time: from 30 towards 100, half a second
// in, it shows 65. The threshold is that of the level reached so far, so after one level-up the
// bar is measured against the next level's need.
void EndPuzzleOverlay::advanceClimb() {
    if (_climbIndex < 0 || _climbIndex >= static_cast<int>(_climbs.size()) || !player()) return;
    const int target = _climbs[_climbIndex];
    const int needed = Player::getXpToLevel(player()->getLevel() + _levelsGained);
    // A climb lasts one second of frame time.
    float value = _climbStartValue + (static_cast<float>(target) - _climbStartValue) *
                                         static_cast<float>(_totalTime - _climbStartTime);
    if (value < static_cast<float>(target)) {
        setBar(value, needed);
        return;
    }
    // A long frame can overshoot: at 1.1 seconds the climb from 30 to 100 would give 107. The bar
    // is put exactly on the target before the outcome is decided.
    value = static_cast<float>(target);
    setBar(value, needed);
    if (target >= needed) {
        levelUp();
    } else {
        climbsComplete();
    }
}

// Ends this climb and leaves the next one to the popup's answer. The counters are raised before
// the delayed popup, which builds its texts from them.
void EndPuzzleOverlay::levelUp() {
    _climbing = false;
    ++_levelsGained;
    _pointsGained += ATTRIBUTE_POINTS_PER_LEVEL;
    overlay::setVisible(_xpOverflowGlow, true);
    eng::playTimeline(this, "XpOverflowEffect");
    AudioStatic::triggerCue(AudioManager::FX_XPMeter);
    after(LEVEL_UP_POPUP_DELAY, LEVEL_UP_KEY, [this] { showLevelUpPopup(); });
}

void EndPuzzleOverlay::showLevelUpPopup() {
    // True for the climb before the last: with three climbs, index 1. The size is cast before the
    // subtraction, so a single climb gives -1 and not a huge unsigned number.
    if (_climbIndex == static_cast<int>(_climbs.size()) - 2) _lastLevelUpShown = true;
    if (!_lvlUpPopup) {
        // Nothing could wait for its button: the climbs go on as if it had been tapped.
        GF_LOG("The end overlay's layout has no level-up popup: the climb goes on");
        overlay::setVisible(_xpOverflowGlow, false);
        AudioStatic::startEvent(AudioManager::FX_LevelUp);
        continueAfterLevelUp();
        return;
    }
    overlay::setVisible(_xpOverflowGlow, false);
    const int level = (player() ? player()->getLevel() : 0) + _levelsGained;
    overlay::setText(_popupStatsLvlLbl, "new level: " + ZelbarUtilities::toString(level));
    // The points add up over the sequence, so a second popup shows the gain of both level-ups
    // together.
    overlay::setText(_popupStatsPlusNumLbl, "+" + ZelbarUtilities::toString(_pointsGained));
    overlay::setVisible(_lvlUpPopup, true);
    eng::playTimeline(this, "ShowLvlUpPopup");
    AudioStatic::startEvent(AudioManager::FX_LevelUp);
}

void EndPuzzleOverlay::onLvlUpOkBtnTapped(eng::Ref*, eng::Control::EventType) {
    if (!isLevelUpPopupShowing()) return;  // one answer per popup
    // Visibility is what marks the popup as unanswered, so it is cleared before the next climb can
    // begin.
    overlay::setVisible(_lvlUpPopup, false);
    continueAfterLevelUp();
}

void EndPuzzleOverlay::continueAfterLevelUp() {
    if (_skippedToFinalBar) {
        climbsComplete();
    } else {
        climb(static_cast<size_t>(_climbIndex + 1));
    }
}

// Reached from a climb that stops short of the threshold, from an index past the last climb, and
// from a level-up after the bar was skipped to its end. It moves the phase to GOLD at once, while
// showGold itself waits for the delay.
void EndPuzzleOverlay::climbsComplete() {
    _climbing = false;
    if (_vortexRewardPopup) {
        _vortexRewardPopup->removeFromParent();
        _vortexRewardPopup.reset();
    }
    overlay::setText(_tapToSkipLbl, TAP_TO_SKIP);
    _phase = GOLD;
    AudioStatic::triggerCue(AudioManager::FX_XPMeter);
    AudioStatic::playDelayedSound(AudioManager::FX_EndOverlayWoosh6, AFTER_CLIMBS_WOOSH_DELAY);
    after(AFTER_CLIMBS_GOLD_DELAY, GOLD_KEY, [this] { showGold(); });
}
