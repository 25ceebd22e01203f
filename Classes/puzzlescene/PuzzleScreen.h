// The scene that shows the hub's current puzzle and lets the player play it. It owns the
// controller (by value), the board input of the toolbox's kind, the tutorial while one runs,
// the sidebar in puzzle mode, the time or turns display, the storm of the stormy puzzle and the
// start and end overlays. It hands the single active touch to the board input or the sidebar,
// answers the back key, picks the music, reacts to the turn and path notifications, confirms
// retreat and restart, and hands the end of the puzzle to the controller.
//
// Files: PuzzleScreen.cpp (scene, life, bindings, each frame), PuzzleScreenStart.cpp (the show
// sequence, the skip rule, the begin steps, music), PuzzleScreenGraphics.cpp (board, frames,
// exits, border, vignette), PuzzleScreenInput.cpp (touches, double tap, back key, retreat,
// restart), PuzzleScreenPlay.cpp (turns, phases, exit markers, the end of the puzzle).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "frame/kit/RefHolder.h"
#include "frame/layout/LayoutBindings.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/PuzzleType.h"
#include "puzzlescene/PuzzleLogic.h"

namespace eng {
class Scene;
class Sprite;
class Touch;
}  // namespace eng
class Draw;
class EndPuzzleOverlay;
class GameManager;
class Item;
class Puzzle;
class PuzzleSidebar;
class PuzzleTimer;
class StartPuzzleOverlay;
class StormGraphics;
class TutorialManager;

class PuzzleScreen : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    // Who the active touch belongs to.
    enum TouchOwner { OWNER_DRAW = 0, OWNER_LOCKED = 1, OWNER_SIDEBAR = 2, OWNER_NONE = 3 };

    static GameManager* _manager;  // set by scene()
    static int numRestarts;

    static constexpr int TOUCH_PRIORITY = -20000;
    static constexpr float TIMER_DISPLAY_DELAY = 1.0f;
    static constexpr float BEGIN_STEP_DELAY = 0.25f;
    static constexpr float END_OVERLAY_DELAY = 0.25f;
    static constexpr float DEFEAT_POPUP_DELAY = 0.25f;
    static constexpr int DOUBLE_TAP_TAPS = 2;
    static constexpr int COUNTDOWN_SECONDS = 10;
    static constexpr int OVERLAY_Z = 6;
    static constexpr int TIMER_Z = 8;
    static constexpr int STORM_Z = 9;
    static constexpr int SECOND_BOARD_NODE_Z = 7;
    static constexpr int TOOLBOX_Z = 2;
    static constexpr int SIDEBAR_Z = 1;
    static constexpr float SIDEBAR_FRAME_WIDTH = 480;
    static constexpr int RING_Z = 4;
    static constexpr int FRAME_TOP_BOTTOM_Z = 2;
    static constexpr int FRAME_LEFT_COVER_Z = 5;
    static constexpr int FRAME_LEFT_Z = 25;
    static constexpr int FRAME_LEFT_HACK_Z = 100;
    static constexpr int FRAME_ENTRANCE_Z = 26;
    static constexpr int EXIT_FRAME_Z = 2;
    static constexpr int EXIT_FRAME_BACK_Z = 24;
    static constexpr int EXIT_FRAME_FRONT_Z = 41;
    static constexpr float EXIT_FRAME_RAISE = 20;
    static constexpr int EXIT_COLUMN = 8;
    static constexpr int ENTRANCE_COLUMN = -1;
    static constexpr int BORDER_Z = 6;
    static constexpr float FRAME_COVER_FADE_OUT = 0.15f;
    static constexpr float FRAME_COVER_FADE_IN = 0.5f;
    static constexpr float VIGNETTE_FADE = 0.25f;
    static constexpr uint8_t VIGNETTE_OPACITY = 150;
    static constexpr int VIGNETTE_PARTS = 4;
    static constexpr float BORDER_MOVE_SECONDS = 0.25f;
    static constexpr float BORDER_MOVE_EASE_RATE = 0.3f;
    static constexpr int BORDER_CHARACTERS = 3;
    static constexpr int LAST_PIECE_POPIN = 18;
    static constexpr int LAST_PIECE_MILLISECONDS = 5000;
    static constexpr int NO_ELEMENT_PAGE = 3;

    // A new scene holding one PuzzleScreen read from its layout file (autoreleased; an empty
    // scene, logged, when the layout cannot be read).
    static eng::Scene* scene(GameManager* hub);
    // Offers scene() to ZelbarUtilities::replaceScene under the puzzle's scene name.
    static void registerScene();

    PuzzleScreen();
    ~PuzzleScreen() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Of the touches of one event, the first is taken.
    void handleTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void handleTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void handleTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void handleTouchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onBackKey() override;
    void onDoubleTap();

    // The start overlay may be skipped only for a kind already seen, outside the tutorial, with
    // no turn countdown, and never for the tower vortex or the stormy puzzle.
    static bool mayStartOverlayBeSkipped(Puzzle* puzzle);
    // The retreat question for the puzzle: the tutorial, the sanctuary, any other puzzle.
    static std::string retreatQuestion(PuzzleType::Type type);

    // --- what the tests read ---
    int getTouchOwner() const { return _touchOwner; }
    Puzzle* getPuzzle() const { return _puzzle.get(); }
    PuzzleLogic& getLogic() { return _logic; }
    Draw* getDrawInterface() const { return _draw.get(); }
    PuzzleSidebar* getSidebar() const { return _sidebar.get(); }
    PuzzleTimer* getTimer() const { return _timer.get(); }
    StormGraphics* getStorm() const { return _storm.get(); }
    StartPuzzleOverlay* getStartOverlay() const { return _startOverlay.get(); }
    EndPuzzleOverlay* getEndOverlay() const { return _endOverlay.get(); }
    eng::Node* getBorder() const { return _border.get(); }
    const std::vector<kit::RefHolder<eng::Node>>& getExitMarkerGroups() const { return _exitMarkerGroups; }
    bool isStartOverlayShowing() const { return _startOverlayShowing; }
    bool isStartOverlayPending() const { return _startOverlayPending; }
    bool isEndOverlayShowing() const { return _endOverlayShowing; }
    bool isEndSequenceStarted() const { return _endSequenceStarted; }
    bool isPathToExitShown() const { return _pathToExitShown; }
    bool hasPlayerEnteredGrid() const { return _playerEnteredGrid; }
    bool isTutorialRunning() const { return _tutorialRunning; }
    int getTimeLeft() const { return _timeLeft; }
    int getElementPage() const { return _elementPage; }
    eng::Node* getCharacter(int index) const;
    Item* getItemInUse() const { return _itemInUse.get(); }
    eng::Node* getBalanceCrystalFrame() const { return _balanceCrystalFrame.get(); }

    // --- items used from the sidebar (PuzzleScreenItems.cpp) ---
    // Whether the board meets one of the item's usage requirements (an empty list is met).
    bool doesItemMeetUsageRequirements(const Item* item) const;
    void onAttemptToUseItem(eng::Ref* item);

    static const layoutbind::Table<PuzzleScreen> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;

    eng::Node* _puzzleRoot = nullptr;
    eng::Node* _rotationRing = nullptr;
    eng::Node* _frameTop = nullptr;
    eng::Node* _frameBottom = nullptr;
    eng::Node* _frameLeft = nullptr;
    eng::Node* _frameEntrance = nullptr;
    eng::Node* _frameExit = nullptr;
    eng::Sprite* _frameLeftCover = nullptr;
    eng::Node* _notYourTurnVignetteParent = nullptr;
    eng::Node* _notYourTurnVignette0 = nullptr;
    eng::Node* _notYourTurnVignette1 = nullptr;
    eng::Node* _notYourTurnVignette2 = nullptr;
    eng::Node* _notYourTurnVignette3 = nullptr;
    eng::Node* _puzzleTimerAnchor = nullptr;
    eng::Node* _bgSocket = nullptr;

private:
    // --- the show sequence (PuzzleScreenStart.cpp) ---
    void registerNotifications();
    void createDrawInterface();
    void addDoubleTapRecognizer();
    void createTimerDisplay();
    void addTimerDisplay();
    void launchStartOverlay();
    void onBeginPuzzle(eng::Ref* = nullptr);
    void beginPuzzleStep2();
    void startTutorial();
    void chooseMusic();

    // --- graphics (PuzzleScreenGraphics.cpp) ---
    void buildGraphics();
    void addBackground();
    void addSidebar();
    void addDrawAssistTiles();
    void arrangeFrame();
    void replaceFrameForTablet();
    void buildExitFrames(float exitX);
    void buildBorder();
    void setBorderExperience();
    void setUpBorderCharacters();
    void placeBorderCharacters(bool animated);
    void setBorderNames();
    void showBorder();
    void arrangeVignette();
    void addBalanceCrystalFrame();

    // --- input (PuzzleScreenInput.cpp) ---
    bool touchesIgnored(const eng::Touch* touch, const char* logPrefix) const;
    void touchBegan(eng::Touch* touch);
    void touchMoved(eng::Touch* touch);
    void touchEnded(eng::Touch* touch);
    void touchCancelled(eng::Touch* touch);
    bool isInsideSidebar(const eng::Touch* touch) const;
    void endTouch(eng::Touch* touch);
    void enableInput(bool enabled);
    void askToRetreat();
    void onRunAwayBtnTapped(eng::Ref* = nullptr);
    void onRetreatConfirmed();
    void onRetreatDeclined();
    void onRestartBtnTapped(eng::Ref* = nullptr);
    void onRestartConfirmed();
    void restartPuzzle();

    // --- play (PuzzleScreenPlay.cpp) ---
    void onTurnStarted(eng::Ref* = nullptr);
    void onPlayerActionEnded(eng::Ref* = nullptr);
    void onPhaseStarted(eng::Ref* = nullptr);
    void onPathCleared(eng::Ref* = nullptr);
    void onPathClosed(eng::Ref* = nullptr);
    void onDrawingCreated(eng::Ref* = nullptr);
    void onDrawingCancelled(eng::Ref* = nullptr);
    void onAddOnePlayerTurn(eng::Ref* = nullptr);
    void registerItemNotifications();
    void startItemUse(Item* item);
    void runItemUse();
    void finishItemUse();
    void onSidebarItemSelected(eng::Ref* item);
    void onNoSidebarItemsSelected(eng::Ref*);
    void closeOpenSidebarTab();
    void spawnClearGolem(bool rusher);
    void onEndurancePotionUsed(eng::Ref*);
    void onLiquidLuckUsed(eng::Ref*);
    void onEmpoweredPotionUsed(eng::Ref*);
    void onStunCrystalUsed(eng::Ref*);
    void onCrystalOfBlizzardUsed(eng::Ref*);
    void onBalanceCrystalUsed(eng::Ref*);
    void onGolemsHeartUsed(eng::Ref*);
    void onRushersHeartUsed(eng::Ref*);
    void onTeleportationCrystalUsed(eng::Ref*);
    void onTsunamiWaveUsed(eng::Ref*);
    void onGoWithTheFlowUsed(eng::Ref*);
    void onChoseYourOwnLuckUsed(eng::Ref*);
    void onFreezeUsed(eng::Ref*);
    void onBlizzardUsed(eng::Ref*);
    void onGeyserUsed(eng::Ref*);
    void onAquaticLifeUsed(eng::Ref*);
    void onRainbowUsed(eng::Ref*);
    void onFreshWindsUsed(eng::Ref*);
    void onCasterCasting(eng::Ref* caster);
    void onLastPiece(eng::Ref* = nullptr);
    void onShowTutorialPopupIfNeeded(eng::Ref* = nullptr);
    void onElementSwitched(eng::Ref* page);
    void onEnterBackground(eng::Ref* = nullptr);
    void onEnterForeground(eng::Ref* = nullptr);
    void onLaunchEndPuzzleOverlay(eng::Ref* = nullptr);
    void onLaunchDefeatOverlay(eng::Ref* = nullptr);
    void onClosedEndPuzzleOverlay(eng::Ref* = nullptr);
    void onClosedDefeatOverlay(eng::Ref* = nullptr);
    void showEndOverlay();
    void showDefeatPopup();
    void prepareForEndOverlay();
    void collectSpecialReward();
    void buildPathToExit();
    void clearPathToExit();
    void addExitMarker(eng::Node* group, ZelbarGridPosition cell, const char* layout, float arrowRotation);
    void showVignette();
    void hideVignette();
    std::array<eng::Node*, VIGNETTE_PARTS> vignetteParts() const;

    PuzzleLogic _logic;
    kit::RefHolder<Puzzle> _puzzle;  // the hub's, kept until the scene is gone
    PuzzleType::Type _puzzleType = PuzzleType::NO_PUZZLE;
    int _touchOwner = OWNER_NONE;
    int _elementPage = NO_ELEMENT_PAGE;
    int _timeLeft = 0;
    bool _wasAtCountdownMark = false;  // the last frame's time left was the countdown's mark
    kit::RefHolder<Item> _itemInUse;  // the item being used on the board, held until its use is done
    kit::RefHolder<eng::Node> _itemInUseNode;  // its look flying above the player

    kit::RefHolder<PuzzleSidebar> _sidebar;
    TutorialManager* _tutorial = nullptr;  // owned
    kit::RefHolder<Draw> _draw;
    kit::RefHolder<StartPuzzleOverlay> _startOverlay;
    kit::RefHolder<EndPuzzleOverlay> _endOverlay;
    kit::RefHolder<PuzzleTimer> _timer;
    kit::RefHolder<StormGraphics> _storm;
    kit::RefHolder<eng::Node> _drawAssistTile1;
    kit::RefHolder<eng::Node> _drawAssistTile2;
    kit::RefHolder<eng::Node> _balanceCrystalFrame;

    std::vector<kit::RefHolder<eng::Node>> _exitMarkerGroups;
    std::array<std::array<bool, 7>, 9> _markedCells{};

    kit::RefHolder<eng::Node> _border;
    std::array<eng::Node*, BORDER_CHARACTERS> _characters{};  // in the border's tree
    std::array<eng::Vec2, BORDER_CHARACTERS> _characterHomes{};

    bool _pathToExitShown = false;
    bool _startOverlayPending = false;
    bool _tutorialRunning = false;
    bool _endSequenceStarted = false;
    bool _playerEnteredGrid = false;
    bool _startOverlayShowing = false;
    // The skip rule as it stood when the scene was shown: the start overlay marks a new kind
    // seen as it shows, which must not let a double tap skip that first overlay.
    bool _startSkippable = false;
    bool _endOverlayShowing = false;
};
