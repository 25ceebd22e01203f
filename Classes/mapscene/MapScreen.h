// The layer of the world-map scene. It shows the world map framed by the screen-edge art, the
// sidebar in its map mode, the zoom widget, the scavenge and teleport buttons and the quest
// markers; it turns touches into hover previews, walks, border crossings and button taps;
// it plays the enter sequence that places the player and the exit sequence that leaves the
// map; it shows the map's popups and saves the game each time it has finished entering. The
// game hub decides what a tap means and why the map is left (its exit reason); this scene
// only plays the matching sequence.
//
// Files: MapScreen.cpp (scene, entering and leaving, each frame, listeners, bindings),
// MapScreenTouches.cpp (touch routing and hit tests), MapScreenHover.cpp (hover look and path
// preview), MapScreenSequences.cpp (enter and exit sequences, iris), MapScreenWidgets.cpp
// (zoom widget, buttons, access arrows), MapScreenPopups.cpp (popups, confirmations, leaving
// the game).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "frame/kit/RefHolder.h"
#include "frame/layout/LayoutBindings.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "game/save/GameSaves.h"

namespace eng {
class MenuItemImage;
class Touch;
}  // namespace eng
namespace gfgesture {
class PinchGestureRecognizer;
class TapGestureRecognizer;
}  // namespace gfgesture
class GameManager;
class MapQuestIndicator;
class PuzzleDifficulty;
class PuzzleSidebar;
class WorldMap;
class WorldTile;
class ZelbarTile;

class MapScreen : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    enum TouchTarget { TARGET_SIDEBAR = 0, TARGET_MAP = 1, TARGET_NONE = 2 };
    // The glow's three looks and the path icon's three parts, by child tag.
    enum GlowLook { GLOW_WALK = 0, GLOW_ENTER = 1, GLOW_BLOCKED = 2 };
    enum PathIconPart { PATH_DOT = 0, PATH_ARROW_INTO_TARGET = 1, PATH_ARROW_OUT_OF_PLAYER = 2 };

    static constexpr const char* SCENE_LAYOUT_NAME = "MapScreen";
    static constexpr const char* SPOTLIGHT_LAYOUT = "MapToPuzzle_Spotlight.layout";
    static constexpr const char* GLOW_LAYOUT = "MapGlow.layout";
    static constexpr const char* PATH_ICON_LAYOUT = "MapPathIcon.layout";
    static constexpr const char* ACCESS_ICON_LAYOUT = "AccessGlow.layout";
    static constexpr const char* TAP_ASSIST_LAYOUT = "TutorialTapAssist.layout";
    static constexpr const char* GAME_SAVED_TIMELINE = "GameSavedNotification";
    static constexpr const char* SHOW_SCAVENGE_TIMELINE = "ShowScavengeBtn";
    static constexpr const char* HIDE_SCAVENGE_TIMELINE = "HideScavengeBtn";
    static constexpr const char* DEFAULT_TIMELINE = "Default Timeline";
    static constexpr const char* IRIS_CLOSE_TIMELINE = "Fade Out";
    static constexpr const char* IRIS_OPEN_TIMELINE = "Fade In";

    static constexpr int MAP_Z = -2;
    static constexpr int SIDEBAR_Z = 2;
    static constexpr int FRAME_UI_Z = 1;
    static constexpr int ZOOM_WIDGET_Z = 2;
    static constexpr int SPOTLIGHT_Z = 2000;
    static constexpr int IRIS_Z = 1001;
    static constexpr int PATH_Z = 0;
    static constexpr int TAP_ASSIST_Z = 100;
    static constexpr int POPUP_Z = 500;  // above the frame and its controls
    static constexpr int FADE_CHILD_TAG = 1;
    static constexpr int FADE_Z = 1000;
    static constexpr float SIDEBAR_RIGHT_INSET = 480;
    static constexpr float SIDEBAR_HEIGHT = 320;
    static constexpr float ZOOM_BUTTON_MARGIN = 10;
    static constexpr float ZOOM_BUTTON_GROWTH = 1.5f;  // of the margin, added to the size
    static constexpr float FAR_ZOOM = 0.43f;
    static constexpr float NEAR_ZOOM = 1.0f;
    static constexpr float GLOW_HIDDEN_BELOW_ZOOM_FRACTION = 0.5f;
    static constexpr int MAX_PREVIEW_CELLS = 999;
    static constexpr float PATH_ICON_SCALE = 0.7f;
    static constexpr int BORDER_TILES_TRIED = 3;
    static constexpr float DRAG_LEFT_MIN = 5;     // points a drag toward the sidebar moves left
    static constexpr float DRAG_VERTICAL_MAX = 5;  // and at most this much up or down
    static constexpr int NO_TAB_TO_THE_RIGHT = 4;
    // The player's own tile keeps a tap this near its centre (the half cell less these).
    static constexpr float OWN_TILE_KEEP = 15;

    // Sequence delays (seconds).
    static constexpr float REGION_ENTER_DELAY = 1.0f;
    static constexpr float REGION_SLIDE_DISTANCE = 250;
    static constexpr float REGION_SLIDE_SECONDS = 0.35f;
    static constexpr float REGION_SLIDE_WAIT = 0.45f;
    static constexpr float IRIS_CLOSE_SECONDS = 0.6f;
    static constexpr float IRIS_OPEN_SECONDS = 0.5666667f;
    static constexpr float STEP_OFF_SECONDS = 0.1f;
    // The entry's save is written on the save writer's thread; its outcome (and the banner when
    // it saved) is taken this long after, on the frame clock, so a replay shows the banner on
    // the same frame however fast the disk is. Only a disk slower than this makes that frame wait.
    static constexpr float ENTRY_SAVE_ANNOUNCE_SECONDS = 0.25f;
    static constexpr float SCENE_FADE_SECONDS = 0.3f;
    static constexpr float QUIT_FADE_SECONDS = 0.5f;
    static constexpr float TELEPORT_SLIDE_OFFSET = 50;
    static constexpr float TELEPORT_SLIDE_DELAY = 0.6333333f;
    static constexpr float TELEPORT_SLIDE_SECONDS = 0.36666667f;
    static constexpr float TELEPORT_SLIDE_EASE_RATE = 2;
    static constexpr float SCAVENGE_SHOWN_Y = 29;
    static constexpr float SCAVENGE_HIDDEN_Y = -31;
    static constexpr float TAP_ASSIST_OFFSET = 20;
    static constexpr int SCAVENGE_POPUP_MIN_SOLVED = 5;
    // Only regions whose key row is 0 or below can be entered across a border.
    static constexpr int HIGHEST_ENTERABLE_REGION_ROW = 0;

    // The store page of the rate confirmation: one fixed address, never one built from input.
    static constexpr const char* STORE_PAGE_URL = "market://details?id=com.ZelbarWorks.GlimmerfoldR";

    // The hub the scene shows; set by scene().
    static GameManager* _manager;
    static bool _hasShownTutorial1, _hasShownTutorial2, _hasShownTutorial3, _hasShownObjectivePopup;
    static bool _firstTimeLoadingMap;
    static void resetStaticVariables();

    // A new scene holding one MapScreen read from its layout (an empty scene, logged, when the
    // layout cannot be read).
    static eng::Scene* scene(GameManager* hub);
    // Offers scene() to ZelbarUtilities::replaceScene under the map's scene name.
    static void registerScene();

    MapScreen();
    ~MapScreen() override;

    void onEnter() override;
    void onEnterFinished() override;
    void onExit() override;
    void update(float dt) override;
    void onBackKey() override;

    // --- touches ---
    bool handleTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void handleTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void handleTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void handleTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    bool isTouchingSidebar(eng::Touch* touch) const;
    bool isDraggingNearSidebar(eng::Touch* touch) const;
    bool canTouchMap(const eng::Vec2& screenPoint) const;
    WorldTile* getTileHitFromTouchPoint(const eng::Vec2& screenPoint) const;
    bool isPlayerStandingNextToMapBorder(int direction) const;
    void touchMap(eng::Touch* touch);
    void touchMapEnded(eng::Touch* touch);
    void touchMapZoomWidget(eng::Touch* touch);
    void touchMapZoomWidgetEnded(eng::Touch* touch);

    // --- hover and path preview ---
    void updateTileHoverVisuals(WorldTile* tile);
    void displayPathToDesiredDestination(ZelbarTile* target);
    void removePathToDesiredDestination();
    // The tint of the enter look for a hovered tile's puzzle difficulty, by its majority
    // colour; void (past the table) and a tile without a difficulty read as no colour (white).
    static eng::Color3B enterTint(const PuzzleDifficulty* difficulty);
    // The turn of an arrow toward `to` from `from`, clockwise degrees with 0 pointing east.
    static float arrowDegrees(const ZelbarGridPosition& from, const ZelbarGridPosition& to);

    // --- sequences ---
    void startEnterMapSequence();
    void finishEnterMapSequence();
    void startExitMapSequence(eng::Ref* = nullptr);
    void finishExitMapSequence();
    void playIrisEffect(bool out);

    // --- zoom, buttons, access arrows ---
    void onZoomButtonPressed(eng::Ref* sender = nullptr);
    void refreshZoomWidget();
    void rolloverZoomWidget(bool pressed);
    void onTeleportToHavenButtonPressed(eng::Ref* sender = nullptr);
    void onScavengeButtonPressed(eng::Ref* sender = nullptr);
    bool canPlayerScavenge() const;
    void refreshScavengeBtn(bool instant);
    void transitionInTeleportToHavenBtn();
    void refreshAccessibilityIcons();
    std::vector<ZelbarEnums::directions> getAccessibleMapTilesAroundPlayer() const;
    void clearTileAccessIcons();
    void onPlayerReachedEndOfMovement(eng::Ref* = nullptr);

    // --- popups ---
    void checkPopupDisplayConditions();
    bool showPopup(const std::string& title, const std::string& message);
    bool showTutorialPopup1();
    bool showTutorialPopup2();
    bool showTutorialPopup3();
    bool showQuestDescriptionPopup();
    // The sidebar's objective button.
    void onQuestDescriptionBtnTapped(eng::Ref* = nullptr) { showQuestDescriptionPopup(); }
    bool showInaccessibleRegionPopup();
    bool showRedUnlockedPopup();
    bool showYellowUnlockedPopup();
    bool showScavengePopup();
    bool showStoryFinishedPopup();
    static std::string questDescriptionText();
    static std::string storyFinishedText(bool redUnlocked);

    // --- confirmations and leaving the game ---
    void showQuitConfirmation(eng::Ref* = nullptr);
    void showExitConfirmation(eng::Ref* = nullptr);
    void onExitApplicationConfirmation();
    void onExitApplicationCancel();
    void onQuitGameConfirmation();
    void onRateAppConfirmed();
    void onConfirmTeleportBackFromHaven();
    void onCancelTeleportBackFromHaven();
    void onDebugMenuBtnTapped(eng::Ref* = nullptr);
    void onStoryDebugBtnTapped(eng::Ref* = nullptr);
    void fadeIn();
    void fadeOut();

    // --- what the tests read ---
    bool isInputEnabled() const { return _inputEnabled; }
    bool isPopupShown() const { return _popupGuard && _popupGuard->isShown(); }
    bool isScavengeButtonHidden() const { return _scavengeButtonHidden; }
    bool isZoomButtonPressed() const { return _zoomButtonPressed; }
    int getTouchTarget() const { return _touchTarget; }
    WorldTile* getHoveredTile() const { return _hoveredTile; }
    eng::Node* getGlow() const { return _glow.get(); }
    eng::Node* getPathNode() const { return _pathNode.get(); }
    eng::Node* getSpotlight() const { return _spotlight.get(); }
    eng::Node* getTapAssist() const { return _tapAssist.get(); }
    PuzzleSidebar* getSidebar() const { return _sidebar.get(); }
    const std::vector<kit::RefHolder<eng::Node>>& getAccessIcons() const { return _accessIcons; }
    const eng::Rect& getZoomButtonRect() const { return _zoomButtonRect; }
    size_t getQuestMarkerCount() const { return _questMarkers.size(); }

    static const layoutbind::Table<MapScreen> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::MenuHandler resolveMenuHandler(eng::Ref* target, const char* name) override;

    eng::MenuItemImage* _scavengeButton = nullptr;
    eng::MenuItemImage* _teleportToHavenButton = nullptr;
    eng::Node* _mapZoomWidget = nullptr;
    eng::Node* _frameUI = nullptr;
    eng::Node* _framePieces = nullptr;

private:
    // Entering, in order.
    void initGestures();
    void initVisualElements();
    void initFrameArt();
    void initListeners();
    void initAudio();
    void initButtons();
    void initZoomButtonRect();
    void initQuestMarkers();
    void releaseBorderButtons();
    void releaseScene();
    // The entry save's outcome: the log lines, and the banner when it saved and may be announced.
    void finishEntrySave();

    // Sequence steps.
    void playEnterRegionAnimation();
    void playExitRegionAnimation();
    void onIrisOutComplete();
    void onIrisInComplete();
    void playExitTileAnimation();
    // A one-shot step on the frame clock that unschedules itself before it runs.
    void runAfter(float seconds, const char* key, void (MapScreen::*step)());
    void stepPlayerTo(const ZelbarGridPosition& cell);
    void placePlayer(const ZelbarGridPosition& cell);
    void shakePlayer();
    void leaveGame();

    void showGlowLook(GlowLook look);
    void hideGlow();
    void markTileAsBeingOnPathToExit(const std::vector<ZelbarGridPosition>& path, size_t index);
    eng::Node* regionButtonsOwner() const;

    WorldMap* _worldMap = nullptr;  // the hub's
    GameSaves::PendingSave _entrySave;
    bool _entrySavePending = false;
    bool _announceEntrySave = false;
    std::vector<std::unique_ptr<MapQuestIndicator>> _questMarkers;
    kit::RefHolder<PuzzleSidebar> _sidebar;
    kit::RefHolder<eng::Node> _spotlight;
    kit::RefHolder<eng::Node> _glow;
    kit::RefHolder<eng::Node> _pathNode;
    kit::RefHolder<eng::Node> _tapAssist;
    WorldTile* _hoveredTile = nullptr;  // the region's
    int _touchTarget = TARGET_NONE;
    bool _inputEnabled = false;
    bool _draggingTowardSidebar = false;
    kit::RefHolder<screenkit::PopupGuard> _popupGuard;  // the map's touches are off while its popup shows
    bool _scavengeButtonHidden = true;
    bool _zoomButtonPressed = false;
    gfgesture::PinchGestureRecognizer* _pinch = nullptr;       // a child of this layer
    gfgesture::TapGestureRecognizer* _doubleTap = nullptr;     // a child of this layer
    eng::Rect _zoomButtonRect;
    eng::Vec2 _teleportButtonHome;
    std::vector<kit::RefHolder<eng::Node>> _accessIcons;
};
