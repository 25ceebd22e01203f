// The scene of a haven: the town's picture with four buildings to enter (the spire, the inn,
// the market and the memorial), a sign with the haven's name and a back button to the map. Each
// building bobs gently while its glow pulses; the sign and the buttons fade and scale in and
// out; the picture and glows are chosen by the haven. The map opens it on a haven tile or a
// journey to the last haven; the inn's conversation and the screens the buildings lead to come
// back to it through scene().
//
// Files: HavenScreen.cpp (scene, entering, art, sign, buttons and their loops, leaving),
// HavenScreenTouches.cpp (touches, hit tests, the buildings' exits).
#pragma once

#include <string>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "frame/layout/LayoutBindings.h"
#include "world/WorldTile.h"

namespace eng {
class LabelTTF;
class Sprite;
}  // namespace eng
class GameManager;

class HavenScreen : public eng::Layer, public eng::MemberBinder {
public:
    enum ExitChoice { EXIT_SPIRE = 0, EXIT_MEMORIAL = 1, EXIT_INN = 2, EXIT_MAP = 3, EXIT_MARKET = 4 };
    // A button's children by tag: the pressed look, the normal look, and (market and inn) the
    // part that fades with the sign.
    enum ButtonLook { PRESSED_LOOK = 0, NORMAL_LOOK = 1, SIGN_PART = 3 };

    // One haven's pictures: the background and the set of glows and memorial signs.
    struct Art {
        WorldTile::HavenTypes haven;
        const char* background;
        const char* set;  // the prefix of the set's six images
    };
    // The havens with art; the others (reached only with every starting colour unlocked) show
    // the first haven's.
    static const Art& artFor(WorldTile::HavenTypes haven);
    // The set's image of a part: "spire_glow", "market_glow", "memorial_glow", "inn_glow",
    // "memorial_sign_up", "memorial_sign_dn".
    static std::string setImage(const Art& art, const char* part);

    static constexpr float BOB_DISTANCE = 4;           // points above and below the base height
    static constexpr float BOB_SECONDS = 2.5f;         // per four points
    static constexpr float BOB_EASE_RATE = 2;
    static constexpr float MARKET_START_OFFSET = -2.6666667f;
    static constexpr float MEMORIAL_GLOW_START = 170;
    static constexpr float MEMORIAL_GLOW_SECONDS = 1.6666667f;
    static constexpr float BACK_GLOW_SECONDS = 1.372549f;
    static constexpr float GLOW_HALF = 127;
    static constexpr float SHADOW_OPACITY = 0.9f;
    static constexpr float SHADOW_BLUR = 2;
    static constexpr float CAZMIR_SIGN_SCALE = 0.85f;
    static constexpr float TRANSITION_IN_DELAY = 0.4f;
    static constexpr float UI_TRANSITION_SECONDS = 0.2f;
    static constexpr float UI_SMALL_SCALE = 0.8f;
    static constexpr float UI_EASE_RATE = 2;
    static constexpr float SIGN_DROP = 18;
    static constexpr float SIGN_DELAY = 0.1f;
    static constexpr float BACK_IN_DELAY = 0.1f;
    static constexpr float BACK_SLIDE_SECONDS = 0.3f;
    static constexpr float SPIRE_FADE_SECONDS = 0.35f;
    static constexpr float SCENE_FADE_SECONDS = 0.3f;

    // The hub the scene shows; set by scene().
    static GameManager* _manager;

    // A new scene holding one HavenScreen read from its layout (an empty scene, logged, when the
    // layout cannot be read).
    static eng::Scene* scene(GameManager* hub);
    // Offers scene() to ZelbarUtilities::replaceScene under the haven's scene name.
    static void registerScene();

    HavenScreen();
    ~HavenScreen() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    bool handleTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void handleTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void handleTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void handleTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    // --- tap handlers ---
    void onSpireBtnTapped();
    void onInnBtnTapped();
    void onMarketBtnTapped();
    void onMemorialBtnTapped();
    void onBackBtnTapped();

    // --- steps ---
    void initHavenTextures();
    void initHavenSign();
    void initButtons();
    void transitionIn();
    void transitionInStep2();
    void onTransitionInComplete();
    void playUITransitionAnim(bool in, float duration);
    void setUIVisibility(bool visible);
    void transitionOut();
    void onTransitionOutComplete();
    void transitionToSpire();
    void transitionToInn();
    void transitionToMarket();
    void transitionToMemorial();
    void exitHaven();
    void loopMarketBtn();
    void loopSpireBtn();
    void loopInnBtn();
    void loopMemorialBtn();
    void loopBackGlow();
    void touchBtns(eng::Touch* touch);
    void touchBtnsEnded(eng::Touch* touch);
    bool isTouchingBtnOrCollider(eng::Node* button, eng::Node* collider, eng::Touch* touch) const;
    void touchBtn(eng::Node* button, bool pressed);
    void untouchAllBtns();
    void enableTouch(bool enabled) { _touchEnabledFlag = enabled; }
    void uncacheTextures() {}

    bool isTransitioning() const { return _transitioning; }
    int getExitChoice() const { return _exitChoice; }

    // MemberBinder: the layout's named nodes.
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    static const layoutbind::Table<HavenScreen> LAYOUT_BINDINGS;

private:
    void runAfter(float seconds, const char* key, void (HavenScreen::*step)());
    // The first building (market, spire, inn, back, memorial) the touch hits, or -1.
    int buttonHit(eng::Touch* touch) const;
    void tapButton(int index);
    // A glide from `from` to `to` (points above the base), then the endless bob.
    void startGlide(eng::Node* button, float base, float from, float to, eng::Sprite* glow);
    void startBob(eng::Node* button, float base, eng::Sprite* glow);
    static void startPulse(eng::Sprite* glow);
    // Replaces the layout's glow placeholder with the image, in its place.
    static void replaceGlow(eng::Sprite*& glow, const std::string& image);
    static void replaceLook(eng::Node* button, int tag, const std::string& image);
    void stopRegionAmbience() const;

public:
    eng::Node* _marketBtn = nullptr;
    eng::Node* _marketCollider = nullptr;
    eng::Node* _innBtn = nullptr;
    eng::Node* _innCollider = nullptr;
    eng::Node* _spireBtn = nullptr;
    eng::Node* _spireCollider = nullptr;
    eng::Node* _memorialBtn = nullptr;
    eng::Node* _memorialCollider = nullptr;
    eng::Node* _backBtn = nullptr;
    eng::Node* _backCollider = nullptr;
    eng::LabelTTF* _havenNameLbl = nullptr;
    eng::Sprite* _spireGlow = nullptr;
    eng::Sprite* _memorialGlow = nullptr;
    eng::Sprite* _marketGlow = nullptr;
    eng::Sprite* _innGlow = nullptr;
    eng::Sprite* _backGlow = nullptr;
    eng::Node* _havenNameBox = nullptr;
    eng::Sprite* _havenNameBoxBg = nullptr;
    eng::LabelTTF* _havenNameLbl2 = nullptr;
    eng::Node* _havenBgAnchor = nullptr;

private:
    float _marketBaseY = -1;
    float _spireBaseY = -1;
    float _innBaseY = -1;
    bool _touchEnabledFlag = true;
    bool _transitioning = true;
    int _exitChoice = EXIT_MAP;
};
