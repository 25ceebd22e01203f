// The end overlay: set-up, the phase sequence and the taps that jump through it.
#include "puzzlescene/EndPuzzleOverlay.h"

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "hub/GameManager.h"
#include "game/PlayerInventory.h"
#include "game/items/Item.h"
#include "game/player/Player.h"
#include "puzzle/Puzzle.h"
#include "frame/values/PuzzleDifficulty.h"
#include "hub/popups/OverlaySupport.h"
#include "hub/PuzzleSidebar.h"

namespace {

using A = AudioManager;
using ZU = ZelbarUtilities;

// Timers go through after() under one of these keys. The step that starts the next phase uses
// PHASE_KEY, while steps that run beside it have their own keys: startXpPop, for instance, can
// have a bonus step due at 2.5 s and a phase step due at 3.0 s together.
constexpr const char* PHASE_KEY = "EndPuzzleOverlay.nextPhase";
constexpr const char* BONUS_KEY = "EndPuzzleOverlay.bonus";
constexpr const char* GOLD_COUNT_KEY = "EndPuzzleOverlay.goldCount";
constexpr const char* ITEMS_KEY = "EndPuzzleOverlay.items";

struct DelayedSound {
    A::Event event;
    float delay;
};
// Each delay counts from the start of the XP pop. The last sound falls at 2.6 s, before the
// multiplier takes over at 3.0 s.
constexpr DelayedSound XP_POP_SOUNDS[] = {
    {A::FX_TileBtnAppearSingle, 0.5f}, {A::FX_EndOverlayWoosh2, 1.5f},
    {A::FX_EndOverlayWoosh3, 2.2f},    {A::FX_TileBtnAppearSingle, 2.6f}};
constexpr DelayedSound XP_POP_NO_DIFFICULTY_SOUNDS[] = {{A::FX_EndOverlayWoosh2, 1.0f}, {A::FX_EndOverlayWoosh3, 1.7f}};
constexpr DelayedSound VILLAGE_SOUND = {A::FX_TileBtnAppearSingle, 2.1f};
// Delays count from deliverItems, which starts the end tiles 0.3 + 1.5 = 1.8 s later, so the last
// sound at 1.1667 s still belongs to the items phase.
constexpr DelayedSound DELIVERY_SOUNDS[] = {
    {A::FX_EndOverlayBrick1, 0.0f}, {A::FX_EndOverlayShimmer2, 0.6f}, {A::FX_EndOverlayBrick1, 1.1667f}};

constexpr float XP_POP_TO_MULTIPLIER = 3.0f;
constexpr float XP_POP_BONUS_DELAY = 2.5f;
constexpr float XP_POP_TO_BAR_WITH_BONUS = 3.0f;
constexpr float XP_POP_TO_BAR = 2.5f;
constexpr float MULTIPLIER_WOOSH_DELAY = 0.25f;
constexpr float MULTIPLIER_WOOSH5_DELAY = 0.8f;
// The ruin bonus appears 1.5 s into the multiplier, so ruin puzzles wait 2.0 s rather than 1.2 s
// before the XP bar, leaving the bonus half a second on its own.
constexpr float RUIN_BONUS_DELAY = 1.5f;
constexpr float MULTIPLIER_TO_BAR_RUIN = 2.0f;
constexpr float MULTIPLIER_TO_BAR = 1.2f;

// The array is taken by reference so that N is deduced from it; a table can grow without a
// separate count to keep in step.
template <size_t N>
void playDelayed(const DelayedSound (&sounds)[N]) {
    for (const DelayedSound& sound : sounds) AudioStatic::playDelayedSound(sound.event, sound.delay);
}

const char* multiplierTimeline() {
    switch (ZU::getAspectRatio()) {
        case ZU::ASPECT_3_2: return "MultiplierSwoop";
        case ZU::ASPECT_4_3: return "MultiplierSwoop4x3";
        // Any ratio other than 3:2 and 4:3 uses the 16:9 timeline.
        default: return "MultiplierSwoop16x9";
    }
}

}  // namespace

// Both lookups below read this one table. The bound pointers start as null, so code that calls a
// method on one directly checks it first. A new layout member needs its pointer in the class and
// its entry here.
const layoutbind::Table<EndPuzzleOverlay> EndPuzzleOverlay::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _lvlUpPopup),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _xpBar),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _xpPop),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _xpPopNameLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _xpPopDifficultyLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _items),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _gold),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _endTiles),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _swipeToContinueLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _xpOverflowGlow),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _xpAmtLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _xpAmtLblShadow),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _lvlLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _xpFill),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _popupStatsLvlLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _popupStatsPlusNumLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _outcomeLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _difficultyMultiplierDynamicLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _newXpNumLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _newXpLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _numCurrentGoldLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _numGoldObtainedLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _itemsObtainedNumLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _ruinBonusNumLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _ruinBonusLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _housesSavedLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _autoLevelUpLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _goldIcon),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _tapToSkipLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _xpLbl),
            GF_LAYOUT_MEMBER(EndPuzzleOverlay, _itemsObtainedLbl),
        },
    .controls = {{"onLvlUpOkBtnTapped", GF_CONTROL_HANDLER(EndPuzzleOverlay::onLvlUpOkBtnTapped)}},
};
GF_REGISTER_LAYOUT_BINDINGS(EndPuzzleOverlay);

bool EndPuzzleOverlay::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler EndPuzzleOverlay::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

// --- what it reads ---

Player* EndPuzzleOverlay::player() const { return _hub ? _hub->getPlayer() : nullptr; }

// Null when there is no hub, no player or no inventory. The queries below build on these getters
// and answer false in that case, so the phases can run without a player or puzzle.
PlayerInventory* EndPuzzleOverlay::inventory() const { return player() ? player()->getInventory() : nullptr; }

Puzzle* EndPuzzleOverlay::puzzle() const { return _hub ? _hub->getCurrentPuzzle() : nullptr; }

Item* EndPuzzleOverlay::specialReward() const { return puzzle() ? puzzle()->getSpecialReward() : nullptr; }

bool EndPuzzleOverlay::isKind(int kind) const { return puzzle() && puzzle()->getPuzzleType() == kind; }

bool EndPuzzleOverlay::isAuthored() const {
    return puzzle() && puzzle()->getAuthoredPuzzleType() != AuthoredPuzzle::RANDOM;
}

bool EndPuzzleOverlay::hasCollectedGold() const { return inventory() && inventory()->getCollectedGold() > 0; }

bool EndPuzzleOverlay::hasCollectedItems() const { return inventory() && !inventory()->getCollectedItems().empty(); }

// A free level doesn't count as a special item. When this is true, startItems blanks the skip
// hint, layOutItems adds the reward popup and canMoveOn refuses taps during ITEMS.
bool EndPuzzleOverlay::showsSpecialItemReward() const {
    Item* reward = specialReward();
    return reward && reward->getType() != Item::FreeLevel;
}

// The steps passed in capture this, so they must not outlive the overlay's time on screen; onExit
// clears the timers for that reason.
void EndPuzzleOverlay::after(float delay, const char* key, std::function<void()> step) {
    screenkit::runOnce(this, delay, key, std::move(step));
}

// --- set-up ---

EndPuzzleOverlay* EndPuzzleOverlay::createFromLayout() { return readLayout<EndPuzzleOverlay>(); }

EndPuzzleOverlay::EndPuzzleOverlay() { delayToShowEndTiles = -1; }

EndPuzzleOverlay::~EndPuzzleOverlay() = default;

// Must run before the overlay enters the scene: onEnter reads the puzzle, and the first phase
// relies on _multiplierShown, which setUpTexts sets. Without a player _climbs stays empty.
void EndPuzzleOverlay::setup(GameManager* hub, PuzzleSidebar* sidebar) {
    _hub = hub;
    _sidebar.reset(sidebar);
    if (!puzzle() || !player()) GF_LOG("The end overlay has no puzzle or player: it shows no rewards");
    if (puzzle()) _outcome = puzzle()->getOutcome();
    const int sting = _outcome.endSting;
    // Stings 0 and 3 sound a victory, 1 and 2 a defeat; any other value plays neither.
    if (sting == 0 || sting == 3) AudioStatic::startEvent(A::FX_Victory);
    if (sting == 1 || sting == 2) AudioStatic::startEvent(A::FX_Defeat);
    if (sting >= 0) scheduleUpdate();
    setUpTexts();
    // The player's experience and level must still be those from before the reward, because
    // buildClimbs adds lastPuzzleXp itself. Crediting it earlier would count it twice in the bar.
    if (Player* p = player()) _climbs = buildClimbs(p->getXp(), p->getLevel(), p->lastPuzzleXp);
    overlay::addTapRecognizer(this, [this] { onTap(); });
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(EndPuzzleOverlay::onAllTilesSwitched),
                                                        Notifications::ON_ALL_TILES_SWITCHED);
}

// The shadows need only the labels and are added first. Without a puzzle or player the method then
// stops, leaving the layout's own texts and _multiplierShown at false.
void EndPuzzleOverlay::setUpTexts() {
    for (eng::LabelTTF* label :
         {_outcomeLbl, _xpLbl, _lvlLbl, _itemsObtainedLbl, _itemsObtainedNumLbl, _numCurrentGoldLbl, _numGoldObtainedLbl,
          _xpPopNameLbl, _xpPopDifficultyLbl, _difficultyMultiplierDynamicLbl, _newXpLbl, _newXpNumLbl, _ruinBonusNumLbl,
          _ruinBonusLbl, _housesSavedLbl, _autoLevelUpLbl})
        overlay::addShadow(label);
    Puzzle* current = puzzle();
    Player* p = player();
    if (!current || !p) return;
    overlay::setText(_xpPopNameLbl, isAuthored() ? ZU::getAuthoredPuzzleToString(current->getAuthoredPuzzleType())
                                                 : ZU::puzzleTypeToString(current->getPuzzleType()));
    // Kept as a member because startXpPop, nextPhase and the wrap-ups all choose their path by it.
    _multiplierShown = current->doesDifficultyMatterForXp();
    if (!_multiplierShown || isAuthored()) {
        overlay::setVisible(_xpPopDifficultyLbl, false);
        overlay::setText(_xpPopDifficultyLbl, "");
        // With no multiplier to follow, the pop shows the whole gain at once. The other branch
        // shows the gain per piece, which the multiplier label then completes: 5 per piece over 12
        // pieces reads "5" and later "x12".
        overlay::setText(_newXpNumLbl, ZU::toString(p->lastPuzzleXp));
    } else {
        overlay::setText(_xpPopDifficultyLbl, current->getDifficulty()->toStringSimple());
        if (_xpPopDifficultyLbl) _xpPopDifficultyLbl->setColor(current->getDifficulty()->toColorSimple());
        overlay::setText(_newXpNumLbl, ZU::toString(p->lastPuzzleXpPerPiece));
    }
    // With 10 houses at the start and 3 lost this reads "[7/10]". Only the text is set here;
    // showVillageOrVortexBonus makes the label visible.
    if (isKind(PuzzleType::VILLAGE_ATTACK)) {
        const int total = current->getHousesAtStart();
        const int saved = total - current->getHousesLost();
        overlay::setText(_housesSavedLbl, "[" + ZU::toString(saved) + "/" + ZU::toString(total) + "]");
    }
    overlay::setText(_difficultyMultiplierDynamicLbl, "x" + ZU::toString(p->lastPuzzlePieceCount));
    // canMoveOn refuses taps for this kind until the XP bar phase is over, so the hint to skip is
    // blanked.
    if (isKind(PuzzleType::TOWER_VORTEX)) overlay::setText(_tapToSkipLbl, "");
}

// Say level 3 needs 100, level 4 needs 150 and level 5 needs 200. With 80 held and 200 gained, 280
// passes 100 and leaves 180, which passes 150 and leaves 30, giving {100, 150, 30}. The result is
// never empty, and its size less one is the number of level-ups. Landing exactly on a threshold
// counts as a level-up and ends with a 0.
std::vector<int> EndPuzzleOverlay::buildClimbs(int xp, int level, int gained) {
    std::vector<int> climbs;
    for (int needed = Player::getXpToLevel(level); xp + gained >= needed; needed = Player::getXpToLevel(++level)) {
        // A level that needs nothing (a damaged save's level 0) would climb for ever.
        if (needed <= 0) {
            GF_LOG("The end overlay's XP bar climbs no levels from level %d: it needs no experience", level);
            break;
        }
        climbs.push_back(needed);
        // The carry-over must be worked out before xp is cleared. From here on the remainder lives
        // in gained alone, since each new level starts from zero.
        gained = xp + gained - needed;
        xp = 0;
    }
    climbs.push_back(xp + gained);
    return climbs;
}

// Hides what the later phases reveal one by one, then starts the timed chain. From there each
// phase schedules its successor, unless a tap gets there first.
void EndPuzzleOverlay::onEnter() {
    NarrativeSlide::onEnter();
    for (eng::Node* node : {_lvlUpPopup, _xpBar, _xpPop, static_cast<eng::Node*>(_swipeToContinueLbl), _endTiles, _items,
                            static_cast<eng::Node*>(_difficultyMultiplierDynamicLbl)})
        overlay::setVisible(node, false);
    // Taken before startXpBarPhase first calls setBar, so it holds the scale the layout gave the
    // fill.
    if (_xpFill) _fullFillScale = _xpFill->getScaleX();
    if (Puzzle* current = puzzle(); current && isKind(PuzzleType::VILLAGE_ATTACK)) {
        const int total = current->getHousesAtStart();
        overlay::setText(_outcomeLbl, ZU::toString(total - current->getHousesLost()) + "/" + ZU::toString(total) +
                                          " HOUSES SAVED");
    } else {
        overlay::setText(_outcomeLbl, "SUCCESS");
    }
    eng::playTimeline(this, "IntroAnim");
    // _phase is already XP_POP during these 2 seconds, so a tap in the intro counts as a tap on
    // the XP pop and moves on to the phase after it.
    after(PHASES_START_DELAY, PHASE_KEY, [this] { startPhase(XP_POP); });
    if (AudioManager* audio = AudioStatic::manager()) {
        audio->selectMusic(A::STANDARD, 0);
        audio->selectMusic(A::SILENCE, 0);
    }
    AudioStatic::playDelayedSound(A::FX_EndOverlayShimmer1, INTRO_SHIMMER_DELAY);
}

// Timers and observers both lead back into this object, so they are dropped before the base class
// finishes the exit. Otherwise a pending step could still run on an overlay that has left the
// screen.
void EndPuzzleOverlay::onExit() {
    unscheduleUpdate();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    unscheduleAllTimers();
    _vortexRewardPopup.reset();
    NarrativeSlide::onExit();
}

// _totalTime adds up the frame times and so advances only while update is scheduled. The hub is
// ticked from here too, and the bar moves only while _climbing is set.
void EndPuzzleOverlay::update(float dt) {
    _totalTime += dt;
    if (_hub) _hub->update(dt);
    if (_climbing) advanceClimb();
}

// --- the phases ---

void EndPuzzleOverlay::startPhase(int phase) {
    // Set before the phase starts, because a phase can run on into later code within the same
    // call, as startMultiplier does without a sidebar, and taps are judged by this value.
    _phase = phase;
    switch (phase) {
        case XP_POP: startXpPop(); break;
        case MULTIPLIER: startMultiplier(); break;
        case XP_BAR: startXpBarPhase(); break;
        case GOLD: showGold(); break;
        case ITEMS: startItems(); break;
        // END_TILES lands here, as would any value outside the other five phases.
        default: startEndTiles(); break;
    }
}

void EndPuzzleOverlay::startXpPop() {
    overlay::setVisible(_outcomeLbl, false);
    overlay::setVisible(_xpPop, true);
    AudioStatic::startEvent(A::FX_EndOverlayWoosh1);
    // Authored puzzles take the plain route even if difficulty counts for XP, in line with
    // setUpTexts, which has already given them the whole gain and no difficulty label.
    if (_multiplierShown && !isAuthored()) {
        eng::playTimeline(this, "ShowXpPop");
        playDelayed(XP_POP_SOUNDS);
        after(XP_POP_TO_MULTIPLIER, PHASE_KEY, [this] { startPhase(MULTIPLIER); });
        return;
    }
    eng::playTimeline(this, "ShowXpPopNoDifficulty");
    playDelayed(XP_POP_NO_DIFFICULTY_SOUNDS);
    if (isKind(PuzzleType::VILLAGE_ATTACK)) AudioStatic::playDelayedSound(VILLAGE_SOUND.event, VILLAGE_SOUND.delay);
    // These two kinds show their bonus at 2.5 s and reach the bar at 3.0 s; the rest go to the bar
    // at 2.5 s.
    if (isKind(PuzzleType::TOWER_VORTEX) || isKind(PuzzleType::VILLAGE_ATTACK)) {
        after(XP_POP_BONUS_DELAY, BONUS_KEY, [this] { showVillageOrVortexBonus(); });
        after(XP_POP_TO_BAR_WITH_BONUS, PHASE_KEY, [this] { startPhase(XP_BAR); });
    } else {
        after(XP_POP_TO_BAR, PHASE_KEY, [this] { startPhase(XP_BAR); });
    }
}

// Called by the timer and again by wrapUpPhase(XP_POP), which runs on every accepted tap, so it
// has to bear repeating. That is why an earlier reward popup is taken off its parent before a new
// one is made.
void EndPuzzleOverlay::showVillageOrVortexBonus() {
    if (isKind(PuzzleType::TOWER_VORTEX)) {
        AudioStatic::startEvent(A::FX_EndOverlaySpecialItem);
        if (_vortexRewardPopup) _vortexRewardPopup->removeFromParent();
        eng::Node* popup = ZU::createSpecialRewardPopup(specialReward(), _xpPopNameLbl, false);
        popup->setScale(VORTEX_REWARD_SCALE);
        popup->setPosition(VORTEX_REWARD_X, VORTEX_REWARD_Y);
        _vortexRewardPopup.reset(popup);
    } else if (isKind(PuzzleType::VILLAGE_ATTACK)) {
        overlay::setVisible(_housesSavedLbl, true);
    }
}

void EndPuzzleOverlay::startMultiplier() {
    // The observer is added before the animation is asked for, so that a completion posted
    // straight away is not missed.
    eng::NotificationCenter::getInstance()->addObserver(
        this, GF_OBSERVER(EndPuzzleOverlay::onXpMultiplierAnimationComplete), Notifications::XP_MULTIPLIER_ANIMATION_COMPLETE);
    AudioStatic::playDelayedSound(A::FX_EndOverlayWoosh4, MULTIPLIER_WOOSH_DELAY);
    // The sequence goes on only once the completion handler has run. With no sidebar nothing would
    // post the notification, so the handler is called directly.
    if (_sidebar) {
        _sidebar->performXpMultiplierAnimation();
    } else {
        GF_LOG("The end overlay has no sidebar to collapse the pieces: the multiplier shows at once");
        onXpMultiplierAnimationComplete(nullptr);
    }
}

void EndPuzzleOverlay::onXpMultiplierAnimationComplete(eng::Ref*) {
    // Removed first, so that a later post of the same notification cannot replay the multiplier
    // and schedule the XP bar again.
    eng::NotificationCenter::getInstance()->removeObserver(this, Notifications::XP_MULTIPLIER_ANIMATION_COMPLETE);
    AudioStatic::startEvent(A::FX_EndOverlayShimmer2);
    AudioStatic::playDelayedSound(A::FX_EndOverlayWoosh5, MULTIPLIER_WOOSH5_DELAY);
    overlay::setVisible(_difficultyMultiplierDynamicLbl, true);
    eng::playTimeline(this, multiplierTimeline());
    if (isKind(PuzzleType::RUIN_ESCAPE) || isKind(PuzzleType::GATED_RUIN_ESCAPE)) {
        after(RUIN_BONUS_DELAY, BONUS_KEY, [this] { showRuinBonus(); });
        after(MULTIPLIER_TO_BAR_RUIN, PHASE_KEY, [this] { startPhase(XP_BAR); });
    } else {
        after(MULTIPLIER_TO_BAR, PHASE_KEY, [this] { startPhase(XP_BAR); });
    }
}

void EndPuzzleOverlay::showRuinBonus() {
    if (Player* p = player()) overlay::setText(_ruinBonusNumLbl, "+" + ZU::toString(p->lastPuzzleFlatXp));
    overlay::setVisible(_ruinBonusNumLbl, true);
    overlay::setVisible(_ruinBonusLbl, true);
}

// The bar opens at the experience held before the gain, which is where the first climb begins. The
// climbs wait another 0.5 s on the phase key.
void EndPuzzleOverlay::startXpBarPhase() {
    overlay::setVisible(_xpBar, true);
    overlay::setVisible(_xpOverflowGlow, false);
    if (Player* p = player()) setBar(static_cast<float>(p->getXp()), p->getXpToNextLevel());
    eng::playTimeline(this, "ShowXPBar");
    after(CLIMB_START_DELAY, PHASE_KEY, [this] { startClimbs(); });
}

// getGold must not yet include the collected gold, as the two are added here. Holding 40 with 15
// collected shows "x 40" and "+ 15 obtained", and after 2.8 s "x 55".
void EndPuzzleOverlay::showGold() {
    PlayerInventory* held = inventory();
    const int gold = held ? held->getGold() : 0;
    const int collected = held ? held->getCollectedGold() : 0;
    eng::playTimeline(this, "ShowGold");
    AudioStatic::playDelayedSound(A::FX_EndOverlayWoosh7, GOLD_WOOSH_DELAY);
    // Nothing to count up, so the gold nodes are hidden and the phase ends 0.5 s later instead of
    // 2.8 + 0.5 = 3.3 s.
    if (collected <= 0) {
        for (eng::Node* node : {_goldIcon, static_cast<eng::Node*>(_numCurrentGoldLbl),
                                static_cast<eng::Node*>(_numGoldObtainedLbl)})
            overlay::setVisible(node, false);
        afterGold();
        return;
    }
    overlay::setText(_numCurrentGoldLbl, "x " + ZU::toString(gold));
    overlay::setText(_numGoldObtainedLbl, "+ " + ZU::toString(collected) + " obtained");
    // Both amounts are captured by value, so the total matches the two figures already on screen
    // even if the inventory changes during the wait.
    after(GOLD_COUNT_DELAY, GOLD_COUNT_KEY, [this, gold, collected] {
        AudioStatic::startEvent(A::FX_EndOverlayShimmer3);
        overlay::setText(_numCurrentGoldLbl, "x " + ZU::toString(gold + collected));
        afterGold();
    });
}

// The next phase is chosen when the timer fires, not when it is set; without collected items ITEMS
// is left out.
void EndPuzzleOverlay::afterGold() {
    after(AFTER_GOLD_DELAY, PHASE_KEY, [this] { startPhase(hasCollectedItems() ? ITEMS : END_TILES); });
}

// Untouched, the phase lasts 0.5 s to the layout, 1.0 s to the delivery, 0.3 s to the hiding and
// 1.5 s to the end tiles, 3.3 s in all.
void EndPuzzleOverlay::startItems() {
    AudioStatic::startEvent(A::FX_EndOverlayWoosh3);
    if (showsSpecialItemReward()) {
        overlay::setText(_tapToSkipLbl, "");
        AudioStatic::playDelayedSound(A::FX_EndOverlaySpecialItem, ITEMS_SPECIAL_SOUND_DELAY);
    }
    // This counts the whole list, while layOutItems draws from the first 16 entries only and
    // passes over some of them.
    const size_t count = inventory() ? inventory()->getCollectedItems().size() : 0;
    overlay::setText(_itemsObtainedNumLbl, ZU::toString(static_cast<int>(count)));
    overlay::setVisible(_items, true);
    eng::playTimeline(this, "ShowItemsObtained");
    after(ITEMS_LAYOUT_DELAY, ITEMS_KEY, [this] { layOutItems(); });
}

void EndPuzzleOverlay::layOutItems() {
    // The shelf hangs under _items when that is bound, so hiding _items hides the drawn items with
    // it.
    eng::Node* shelf = eng::Node::create();
    (_items ? _items : this)->addChild(shelf);
    Item* reward = specialReward();
    if (PlayerInventory* held = inventory()) {
        const PlayerInventory::ItemList& collected = held->getCollectedItems();
        for (size_t i = 0; i < collected.size() && i < MAX_ITEMS_SHOWN; ++i) {
            Item* item = collected[i].get();
            // Gold has had its own phase, and the special reward is handled apart from the grid.
            // The index still advances, so a skipped entry leaves a gap and uses up one of the 16
            // places.
            if (!item || item->getType() == Item::Gold || item == reward) continue;
            eng::Node* node = item->getNewNode();
            if (!node) continue;
            node->setScale(ITEM_SCALE);
            // Eight columns by two rows. Entry 9 is in column 9 % 8 = 1 and row 9 / 8 = 1, so it
            // sits at x = 95 + 30 = 125 and y = 92 - 30 = 62. The row must be divided as a whole
            // number before the cast.
            node->setPosition(ITEMS_LEFT + ITEM_PITCH * static_cast<float>(i % ITEMS_PER_ROW),
                              ITEMS_TOP - ITEM_PITCH * static_cast<float>(i / ITEMS_PER_ROW));
            shelf->addChild(node);
        }
    }
    if (showsSpecialItemReward())
        ZU::createSpecialRewardPopup(reward, shelf, true)->setPosition(ITEMS_REWARD_X, ITEMS_REWARD_Y);
    after(ITEMS_DELIVERY_DELAY, ITEMS_KEY, [this] { deliverItems(); });
}

void EndPuzzleOverlay::deliverItems() {
    if (_sidebar) _sidebar->performItemDeliveryToItemsBar();
    playDelayed(DELIVERY_SOUNDS);
    // Hiding starts while the delivery is still under way; the end tiles wait a further 1.5 s.
    after(ITEMS_HIDE_DELAY, ITEMS_KEY, [this] {
        eng::playTimeline(this, "HideItemsObtained");
        AudioStatic::playDelayedSound(A::FX_EndOverlayWoosh6, ITEMS_HIDE_WOOSH_DELAY);
        after(ITEMS_TO_END_TILES_DELAY, PHASE_KEY, [this] { startPhase(END_TILES); });
    });
}

// The last phase sets no timer. The overlay now waits for the notification that onAllTilesSwitched
// handles.
void EndPuzzleOverlay::startEndTiles() {
    overlay::setVisible(_swipeToContinueLbl, true);
    eng::playTimeline(this, "ShowEndTiles");
    showEndTiles();
    allowShowingParticles();
}

// --- taps ---

bool EndPuzzleOverlay::canMoveOn() const {
    if (_phase == END_TILES) return false;
    // A special item may not be skipped; its phase has to run out on its timers.
    if (_phase == ITEMS && showsSpecialItemReward()) return false;
    // The comparison covers every phase up to and including the XP bar, so a vortex puzzle can be
    // skipped from the gold onwards only.
    if (_phase <= XP_BAR && isKind(PuzzleType::TOWER_VORTEX)) return false;
    if (_phase == XP_BAR && willLevelUp()) return false;
    return true;
}

int EndPuzzleOverlay::nextPhase() const {
    switch (_phase) {
        case XP_POP: return _multiplierShown ? MULTIPLIER : XP_BAR;
        case MULTIPLIER: return XP_BAR;
        case XP_BAR: return GOLD;
        // The same test as in afterGold, so a tap and the timer agree on whether ITEMS is visited.
        case GOLD: return hasCollectedItems() ? ITEMS : END_TILES;
        default: return END_TILES;
    }
}

// Returns false, with nothing stopped, when the phase can't be left. Otherwise it halts the
// current phase, settles all earlier ones and starts the next.
bool EndPuzzleOverlay::moveToNextPhase() {
    if (!canMoveOn()) {
        if (_phase == ITEMS && showsSpecialItemReward()) overlay::setText(_tapToSkipLbl, "");
        return false;
    }
    // Everything under way stops; the rest of each earlier phase is put in place at once.
    stopAllActions();
    // Without this the old phase's pending step would still fire and start a phase a second time.
    unscheduleAllTimers();
    eng::playTimeline(this, "Default");
    // Scheduled anew after the clearing above, because advanceClimb is driven from update alone.
    scheduleUpdate();
    const int next = nextPhase();
    if (_phase == GOLD && !hasCollectedGold()) {
        for (eng::Node* node : {_goldIcon, static_cast<eng::Node*>(_numCurrentGoldLbl),
                                static_cast<eng::Node*>(_numGoldObtainedLbl)})
            overlay::setVisible(node, false);
    }
    // Runs from the first phase each time, not just the current one, so each wrap-up must be
    // repeatable and must cope with a phase that was never entered. Going from GOLD to END_TILES
    // wraps up phases 0 to 4. Rising order matters: XP_POP shows labels that XP_BAR and GOLD hide
    // again.
    for (int phase = XP_POP; phase < next; ++phase) wrapUpPhase(phase);
    // Wrapping up the XP bar may just have opened the level-up popup through jumpBarToFinalState.
    // The gold then has to wait for the popup.
    if (next == GOLD && isLevelUpPopupShowing()) {
        _phase = GOLD;  // its OK button completes the climbs, which shows the gold
        return true;
    }
    startPhase(next);
    return true;
}

void EndPuzzleOverlay::onTap() {
    // While the popup is open only its own button moves things on.
    if (isLevelUpPopupShowing()) return;
    moveToNextPhase();
}

void EndPuzzleOverlay::onDoubleTapToSkip() {
    if (isLevelUpPopupShowing()) return;
    // nextPhase is always above the current phase here, so the loop ends. Each phase on the way is
    // really started, then stopped and wrapped up by the following round. A refusal or a level-up
    // popup ends the run early, and the player must tap again.
    while (_phase < END_TILES) {
        if (!moveToNextPhase()) {
            GF_LOG("COULD NOT SKIP PHASE %d", _phase);
            return;
        }
        if (isLevelUpPopupShowing()) return;
    }
}

// Cuts off a victory sound that may still be playing, then tells the rest of the game that the
// overlay is done.
void EndPuzzleOverlay::onAllTilesSwitched(eng::Ref*) {
    AudioStatic::stopEventImmediate(A::FX_Victory);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::CLOSED_END_PUZZLE_OVERLAY);
}
