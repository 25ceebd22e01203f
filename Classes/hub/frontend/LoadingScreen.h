// The loading screen between the front end and the game, and between two regions. In one of
// three modes it builds a new game, loads a saved one from a slot, or moves the running game into
// another region; meanwhile it shows a random pro tip, then the splash and the name of the region
// the player enters, waits for a tap and hands over to the map, the haven or the tutorial puzzle.
// Its phases follow one another on one-shot timers.
//
// Files: LoadingScreen.cpp (scenes, bindings, entering and leaving, the tips, the welcome table),
// LoadingScreenPhases.cpp (the timed phases, the touch and the routing).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "frame/layout/LayoutBindings.h"
#include "frame/util/Rand48.h"
#include "frame/values/Element.h"
#include "world/RegionType.h"

namespace eng {
class LabelTTF;
}  // namespace eng
class GameManager;

class LoadingScreen : public eng::Layer, public eng::MemberBinder {
public:
    enum Mode { NEW_GAME = 0, LOAD_SAVED_GAME = 1, SWITCH_REGION = 2 };

    static constexpr int PRO_TIP_COUNT = 28;
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr float TIP_FADE_SECONDS = 0.25f;
    static constexpr float TIP_STEP_SECONDS = 0.35f;
    static constexpr float MAP_FADE_SECONDS = 1.0f;
    static constexpr float WHITE_FADE_SECONDS = 0.3f;
    static constexpr float TUTORIAL_FADE_SECONDS = 0.3f;
    static constexpr float TAP_LABEL_DELAY = 1.0f;
    // A touch that ends this close to where it began (squared points) is a tap.
    static constexpr float TAP_DISTANCE_SQUARED = 125.0f;
    static constexpr float WIDE_SCREEN_TIP_DROP = 6.0f;
    static const eng::Color3B TELEPORT_TRANSITION_COLOR;

    // A new game of the name, element and gender (1 male, 0 female).
    static eng::Scene* sceneAndStartNewGame(std::string name, Element element, int gender);
    // The game saved in the slot (0 to 2).
    static eng::Scene* sceneAndLoadSavedGame(int slot);
    // The running hub into the region it is about to enter.
    static eng::Scene* sceneAndSwitchBetweenRegions(GameManager* manager);
    static void setGameManager(GameManager* manager) { _manager = manager; }

    // The 28 pro-tip layout names, in order.
    static const std::vector<std::string>& proTipNames();
    // The splash layout shown for a region kind.
    static const char* splashLayoutFor(RegionType::Type type);
    // The region kind a new game of this element starts in.
    static RegionType::Type startingRegionFor(const Element& element);
    // The tips' own generator: drawing a tip never moves the game's generator, so the world
    // generated behind the screen is the same whatever the tips did.
    static Rand48& tipGenerator();

    static int _mode;
    static RegionType::Type _regionType;
    static GameManager* _manager;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool handleTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void handleTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // Replaces the shown tip with a random one (hidden when asked).
    void displayRandomProTip(bool hidden);
    // "onUpdateLoadingScreen": another tip, drawn at once.
    void onUpdateLoadingScreen(eng::Ref* sender);

    static const layoutbind::Table<LoadingScreen> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;

    // What the screen shows (the tests read them).
    eng::Node* getProTip() const { return _proTip; }
    const std::string& getProTipName() const { return _proTipName; }
    eng::Node* getChosenRegionNameLabel() const { return _chosenRegionNameLbl; }
    bool isWaitingForTap() const { return _waitingForTap; }

    std::string _name = "error";
    Element _element;  // none until a new game sets it
    int _gender = -1;
    int _slot = -1;
    float _loadStartTime = -1;

    eng::Node* _loadingIcon = nullptr;
    eng::LabelTTF* _loadingLbl = nullptr;
    eng::Node* _regionSplash = nullptr;
    eng::Node* _tapAnywhereLbl = nullptr;
    eng::Node* _tapAnywhereLblShadow = nullptr;
    eng::Node* _nowEnteringLblBg = nullptr;
    eng::Node* _nowEnteringLbl = nullptr;
    eng::Node* _fraustNameLbl = nullptr;
    eng::Node* _kabuzanNameLbl = nullptr;
    eng::Node* _everflectNameLbl = nullptr;
    eng::Node* _longFlameNameLbl = nullptr;
    eng::Node* _kuuNameLbl = nullptr;
    eng::Node* _fogsNameLbl = nullptr;
    eng::Node* _greatSeaNameLbl = nullptr;
    eng::Node* _dekkuNameLbl = nullptr;
    eng::Node* _nongShahNameLbl = nullptr;
    eng::Node* _cascaidesNameLbl = nullptr;
    eng::Node* _endwildeNameLbl = nullptr;
    eng::Node* _blackCover = nullptr;
    eng::Node* _nowEnteringRegionParent = nullptr;
    eng::Node* _proTipBg = nullptr;
    eng::Node* _zOrderRefForProTip = nullptr;
    eng::Node* _centerRoot = nullptr;
    eng::Node* _tapAnywhereLblParent = nullptr;
    eng::Node* _logo = nullptr;

private:
    static LoadingScreen* makeScene(eng::Scene*& scene);
    // The name label shown for a region kind (null for none).
    eng::Node* nameLabelFor(RegionType::Type type) const;
    void after(float seconds, const char* key, void (LoadingScreen::*step)());
    void fadeCover(float seconds, uint8_t opacity);
    std::vector<eng::Node*> regionNameLabels() const;

    // The phases, in order.
    void fadeIn();
    void fadeInTipBackground();
    void showFirstTip();
    void load();
    void fadeOut();
    void showRegionSplash();
    void welcome();
    void announceRegion();
    void showRegionName();
    void showTapLabels();
    void routeOn();
    void backToSaveSlots();
    void startTutorial(bool alwaysTriggerTutorial);
    void showGameScene(int sceneName, float fadeSeconds, bool white);

    eng::Node* _chosenRegionNameLbl = nullptr;
    eng::Node* _proTip = nullptr;
    std::string _proTipName;
    std::vector<std::string> _proTipNames;
    bool _waitingForTap = false;
};
