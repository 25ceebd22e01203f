// The overlay after a won puzzle: the reward sequence in six phases (the XP pop, the difficulty
// multiplier, the XP bar climbing through any level-ups, the gold, the collected items flying
// into the sidebar, the end tiles). A tap jumps to the next phase, a double tap to the end.
// Like every narrative slide it ends when the player swipes through its end tiles; it then
// posts "Closed End Puzzle Overlay". It only shows values: the rewards are credited elsewhere.
//
// Files: EndPuzzleOverlay.cpp (set-up, phases, taps), EndPuzzleOverlayXpBar.cpp (the climbs
// and the level-up popup), EndPuzzleOverlayWrapUp.cpp (the end state of each phase).
#pragma once

#include <string>
#include <vector>

#include "engine/widgets/Control.h"
#include "frame/kit/RefHolder.h"
#include "frame/widgets/NarrativeSlide.h"
#include "puzzle/PuzzleOutcome.h"

namespace eng {
class LabelTTF;
class Sprite;
}  // namespace eng
class GameManager;
class Item;
class Player;
class PlayerInventory;
class Puzzle;
class PuzzleSidebar;

class EndPuzzleOverlay : public NarrativeSlide {
public:
    enum Phase { XP_POP = 0, MULTIPLIER = 1, XP_BAR = 2, GOLD = 3, ITEMS = 4, END_TILES = 5 };

    static constexpr float PHASES_START_DELAY = 2.0f;
    static constexpr float INTRO_SHIMMER_DELAY = 0.15f;
    static constexpr float CLIMB_START_DELAY = 0.5f;
    static constexpr float LEVEL_UP_POPUP_DELAY = 0.5f;
    static constexpr float AFTER_CLIMBS_WOOSH_DELAY = 0.7f;
    static constexpr float AFTER_CLIMBS_GOLD_DELAY = 0.5f;
    static constexpr float GOLD_WOOSH_DELAY = 1.5f;
    static constexpr float GOLD_COUNT_DELAY = 2.8f;
    static constexpr float AFTER_GOLD_DELAY = 0.5f;
    static constexpr float ITEMS_SPECIAL_SOUND_DELAY = 0.45f;
    static constexpr float ITEMS_LAYOUT_DELAY = 0.5f;
    static constexpr float ITEMS_DELIVERY_DELAY = 1.0f;
    static constexpr float ITEMS_HIDE_DELAY = 0.3f;
    static constexpr float ITEMS_HIDE_WOOSH_DELAY = 0.1f;
    static constexpr float ITEMS_TO_END_TILES_DELAY = 1.5f;
    static constexpr int ATTRIBUTE_POINTS_PER_LEVEL = 2;
    static constexpr size_t MAX_ITEMS_SHOWN = 16;
    static constexpr int ITEMS_PER_ROW = 8;
    static constexpr float ITEM_SCALE = 0.5f;
    static constexpr float ITEMS_LEFT = 95, ITEMS_TOP = 92, ITEM_PITCH = 30;
    static constexpr float ITEMS_REWARD_X = 300, ITEMS_REWARD_Y = 75;
    static constexpr float VORTEX_REWARD_SCALE = 0.5f;
    static constexpr float VORTEX_REWARD_X = 180, VORTEX_REWARD_Y = -10;

    // The overlay shows its end tiles itself, never on the slide's own delay.
    // Read from its layout file; the puzzle scene then sets it up and adds it.
    static EndPuzzleOverlay* createFromLayout();

    EndPuzzleOverlay();
    ~EndPuzzleOverlay() override;
    void setup(GameManager* hub, PuzzleSidebar* sidebar);
    void onDoubleTapToSkip();
    void onTap();
    void onLvlUpOkBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    static const layoutbind::Table<EndPuzzleOverlay> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    // One full bar per level-up, then the final amount, from experience x at level L gaining g.
    static std::vector<int> buildClimbs(int xp, int level, int gained);

    int getPhase() const { return _phase; }
    const std::vector<int>& getClimbs() const { return _climbs; }
    int getLevelsGained() const { return _levelsGained; }
    int getPointsGained() const { return _pointsGained; }
    bool isClimbing() const { return _climbing; }
    bool isMultiplierShown() const { return _multiplierShown; }

    eng::Node* _lvlUpPopup = nullptr;
    eng::Node* _xpBar = nullptr;
    eng::Node* _xpPop = nullptr;
    eng::LabelTTF* _xpPopNameLbl = nullptr;
    eng::LabelTTF* _xpPopDifficultyLbl = nullptr;
    eng::Node* _items = nullptr;
    eng::Node* _gold = nullptr;
    eng::Node* _endTiles = nullptr;
    eng::LabelTTF* _swipeToContinueLbl = nullptr;
    eng::Node* _xpOverflowGlow = nullptr;
    eng::LabelTTF* _xpAmtLbl = nullptr;
    eng::LabelTTF* _xpAmtLblShadow = nullptr;
    eng::LabelTTF* _lvlLbl = nullptr;
    eng::Node* _xpFill = nullptr;
    eng::LabelTTF* _popupStatsLvlLbl = nullptr;
    eng::LabelTTF* _popupStatsPlusNumLbl = nullptr;
    eng::LabelTTF* _outcomeLbl = nullptr;
    eng::LabelTTF* _difficultyMultiplierDynamicLbl = nullptr;
    eng::LabelTTF* _newXpNumLbl = nullptr;
    eng::LabelTTF* _newXpLbl = nullptr;
    eng::LabelTTF* _numCurrentGoldLbl = nullptr;
    eng::LabelTTF* _numGoldObtainedLbl = nullptr;
    eng::LabelTTF* _itemsObtainedNumLbl = nullptr;
    eng::LabelTTF* _ruinBonusNumLbl = nullptr;
    eng::LabelTTF* _ruinBonusLbl = nullptr;
    eng::LabelTTF* _housesSavedLbl = nullptr;
    eng::LabelTTF* _autoLevelUpLbl = nullptr;
    eng::Node* _goldIcon = nullptr;
    eng::LabelTTF* _tapToSkipLbl = nullptr;
    eng::LabelTTF* _xpLbl = nullptr;
    eng::LabelTTF* _itemsObtainedLbl = nullptr;

private:
    // --- EndPuzzleOverlay.cpp ---
    Player* player() const;
    PlayerInventory* inventory() const;
    Puzzle* puzzle() const;
    Item* specialReward() const;
    bool isKind(int kind) const;
    bool isAuthored() const;
    bool hasCollectedGold() const;
    bool hasCollectedItems() const;
    bool showsSpecialItemReward() const;  // a special reward other than a free level
    void setUpTexts();
    void startPhase(int phase);
    void startXpPop();
    void showVillageOrVortexBonus();
    void startMultiplier();
    void onXpMultiplierAnimationComplete(eng::Ref*);
    void showRuinBonus();
    void startXpBarPhase();
    void showGold();
    void afterGold();
    void startItems();
    void layOutItems();
    void deliverItems();
    void startEndTiles();
    bool moveToNextPhase();
    bool canMoveOn() const;
    int nextPhase() const;
    void onAllTilesSwitched(eng::Ref*);
    void after(float delay, const char* key, std::function<void()> step);

    // --- EndPuzzleOverlayXpBar.cpp ---
    void setBar(float value, int needed);
    void startClimbs();
    void climb(size_t index);
    void advanceClimb();
    void levelUp();
    void showLevelUpPopup();
    void continueAfterLevelUp();  // the next climb, or the end of the climbs
    void climbsComplete();
    bool willLevelUp() const;
    bool isLevelUpPopupShowing() const;

    // --- EndPuzzleOverlayWrapUp.cpp ---
    void wrapUpPhase(int phase);
    void jumpBarToFinalState();

    GameManager* _hub = nullptr;  // outlives every screen of the game
    kit::RefHolder<PuzzleSidebar> _sidebar;
    PuzzleOutcome _outcome;
    int _phase = XP_POP;
    std::vector<int> _climbs;
    int _climbIndex = -1;
    int _levelsGained = -1;
    int _pointsGained = -1;
    float _climbStartValue = 0;
    double _climbStartTime = 0;
    double _totalTime = 0;
    float _fullFillScale = 1;
    bool _multiplierShown = false;
    bool _climbing = false;
    bool _skippedToFinalBar = false;
    bool _lastLevelUpShown = false;
    kit::RefHolder<eng::Node> _vortexRewardPopup;
};
