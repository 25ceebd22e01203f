// The end overlay's wrap-ups: the state each phase would have ended in, put in place at once
// when a tap jumps past it.
#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioStatic.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/GameManager.h"
#include "game/PlayerInventory.h"
#include "game/player/Player.h"
#include "puzzlescene/EndPuzzleOverlay.h"
#include "hub/popups/OverlaySupport.h"
#include "hub/PuzzleSidebar.h"

namespace {

using A = AudioManager;

// Sounds set with playDelayedSound are cancelled by event here, apart from the timers
// moveToNextPhase clears; left alone, they could play over the next phase.
template <size_t N>
void cancelPending(const A::Event (&events)[N]) {
    for (A::Event event : events) AudioStatic::cancelDelayedSound(event, false);
}

// These lists mirror the delayed sounds of each phase, so a sound added to a phase belongs here
// too. Shimmer1 comes from onEnter, since a tap during the intro also wraps up the XP pop.
constexpr A::Event XP_POP_PENDING[] = {A::FX_EndOverlayShimmer1, A::FX_TileBtnAppearSingle, A::FX_EndOverlayWoosh2,
                                       A::FX_EndOverlayWoosh3};
constexpr A::Event MULTIPLIER_PENDING[] = {A::FX_EndOverlayWoosh4, A::FX_EndOverlayWoosh5};
constexpr A::Event GOLD_PENDING[] = {A::FX_EndOverlayWoosh6, A::FX_EndOverlayWoosh7};
constexpr A::Event ITEMS_PENDING[] = {A::FX_EndOverlaySpecialItem, A::FX_EndOverlayBrick1, A::FX_EndOverlayWoosh6,
                                      A::FX_EndOverlayShimmer2};

constexpr unsigned char FULL_OPACITY = 255;

}  // namespace

// moveToNextPhase calls this for every phase below the next one on each accepted tap, so a case
// may run several times.
void EndPuzzleOverlay::wrapUpPhase(int phase) {
    switch (phase) {
        case XP_POP:
            for (eng::Node* node : {_xpPop, static_cast<eng::Node*>(_newXpNumLbl), static_cast<eng::Node*>(_newXpLbl)})
                overlay::setVisible(node, true);
            overlay::setVisible(_outcomeLbl, false);
            if (isKind(PuzzleType::TOWER_VORTEX) || isKind(PuzzleType::VILLAGE_ATTACK)) showVillageOrVortexBonus();
            cancelPending(XP_POP_PENDING);
            break;
        case MULTIPLIER:
            // The loop passes through MULTIPLIER even when the sequence left it out, hence the
            // check.
            if (_multiplierShown) overlay::setVisible(_difficultyMultiplierDynamicLbl, true);
            if (_sidebar) _sidebar->wrapUpXpMultiplierAnimation();
            if (isKind(PuzzleType::RUIN_ESCAPE) || isKind(PuzzleType::GATED_RUIN_ESCAPE)) showRuinBonus();
            cancelPending(MULTIPLIER_PENDING);
            break;
        case XP_BAR:
            // Stops update from advancing the climb, which would otherwise overwrite the final
            // bar.
            _climbing = false;
            _skippedToFinalBar = true;
            // Once the popup has been shown, later wrap-ups must not open it again.
            if (!_lastLevelUpShown) jumpBarToFinalState();
            AudioStatic::triggerCue(A::FX_XPMeter);
            break;
        case GOLD:
            if (hasCollectedGold()) {
                // Needs no null check, as hasCollectedGold is true only with an inventory.
                PlayerInventory* held = inventory();
                overlay::setText(_numCurrentGoldLbl,
                                 "x " + ZelbarUtilities::toString(held->getGold() + held->getCollectedGold()));
                if (_numCurrentGoldLbl) _numCurrentGoldLbl->setOpacity(FULL_OPACITY);
                // The total now includes the collected gold, so 40 and 15 read "x 55" and the "+
                // 15 obtained" label goes.
                overlay::setVisible(_numGoldObtainedLbl, false);
                overlay::setVisible(_goldIcon, true);
                if (_goldIcon) _goldIcon->setOpacity(FULL_OPACITY);
            }
            // The XP_POP and MULTIPLIER cases have just shown these again in the same loop, so
            // they are hidden here once more.
            for (eng::Node* node : {static_cast<eng::Node*>(_newXpLbl), static_cast<eng::Node*>(_newXpNumLbl),
                                    static_cast<eng::Node*>(_difficultyMultiplierDynamicLbl), _xpPop})
                overlay::setVisible(node, false);
            cancelPending(GOLD_PENDING);
            break;
        case ITEMS:
            overlay::setVisible(_items, false);
            overlay::setVisible(_itemsObtainedNumLbl, false);
            cancelPending(ITEMS_PENDING);
            // ITEMS is wrapped up even when nothing was collected and no delivery took place.
            if (hasCollectedItems() && _sidebar) _sidebar->wrapUpItemDeliveryAnimation();
            break;
        default:
            eng::assertFailed("INVALID PHASE NUMBER. SHOULD NOT GET HERE!", eng::baseName(__FILE__), __func__, __LINE__);
            break;
    }
}

void EndPuzzleOverlay::jumpBarToFinalState() {
    // _climbs is empty only when setup found no player.
    if (_climbs.empty()) {
        eng::assertFailed("THERE MUST BE AT LEAST ONE CLIMB!", eng::baseName(__FILE__), __func__, __LINE__);
        return;
    }
    Player* p = player();
    // Every entry but the last is a level-up: {100, 150, 30} gives 2. The bar then shows 30
    // against the need of the level two above the player's, whose own level must not have been
    // raised yet.
    _levelsGained = static_cast<int>(_climbs.size()) - 1;
    const int level = p ? p->getLevel() : 0;
    setBar(static_cast<float>(_climbs.back()), Player::getXpToLevel(level + _levelsGained));
    for (eng::Node* node : {_xpPop, static_cast<eng::Node*>(_difficultyMultiplierDynamicLbl),
                            static_cast<eng::Node*>(_newXpLbl), static_cast<eng::Node*>(_newXpNumLbl),
                            static_cast<eng::Node*>(_ruinBonusNumLbl), static_cast<eng::Node*>(_ruinBonusLbl),
                            static_cast<eng::Node*>(_housesSavedLbl), static_cast<eng::Node*>(_autoLevelUpLbl)})
        overlay::setVisible(node, false);
    // Two levels give 2 * 2 = 4 points. Without a level-up no popup opens and the flag stays
    // false, so a later tap just sets the same bar again.
    if (_levelsGained >= 1) {
        _pointsGained = ATTRIBUTE_POINTS_PER_LEVEL * _levelsGained;
        showLevelUpPopup();
        _lastLevelUpShown = true;
    }
}
