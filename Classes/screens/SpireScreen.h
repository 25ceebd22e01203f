// The spire of a haven: where the player spends attribute points on one more point of
// endurance or of knowledge. Three boxes: the player's stats (portrait, name, attribute points),
// the endurance panel with its cost and add button, and twenty knowledge buttons, one per piece
// shape 0 to 19, in rows of 2, 5, 5, 5 and 3; the button of the next shape to learn carries the
// knowledge cost and is the one that can be tapped. A purchase is asked with the confirmation
// popup; the first visit of a game explains the screen in two popups. The haven screen opens it
// and the back button returns there.
//
// Files: SpireScreen.cpp (scene, entering, stats, knowledge buttons, transitions, leaving,
// bindings), SpireScreenTouches.cpp (touches, the explanation popups, the purchase questions).
#pragma once

#include <string>
#include <vector>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "frame/kit/RefHolder.h"
#include "frame/layout/LayoutBindings.h"
#include "frame/screenkit/ScreenKit.h"
#include "game/player/Spire.h"

namespace eng {
class ControlButton;
class LabelTTF;
class Sprite;
class Touch;
}  // namespace eng
class GameManager;
class TetrisPiece;

class SpireScreen : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    static constexpr int SHAPE_COUNT = 20;  // knowledge buttons, shapes 0..19
    static constexpr float BUTTON_PITCH = 49;
    static constexpr float BUTTON_SCALE = 0.82f;
    static constexpr int BUTTON_TOP_Z = 100;  // button j at 100 - j
    static constexpr float PIECE_SCALE = 0.2f;
    static constexpr uint8_t ACTIVE_PIECE_OPACITY = 110;
    // The tap group's shadowed label: offset (1, 1), blur 1; its opacity asked for as 10, which
    // is out of a shadow's 0..1 and held to 1.
    static constexpr float SHADOW_OFFSET = 1;
    static constexpr float SHADOW_OPACITY_ASKED = 10;
    static constexpr float SHADOW_BLUR = 1;
    static constexpr float TRANSITION_IN_DELAY = 0.4f;
    static constexpr float TRANSITION_SECONDS = 0.3333333f;
    static constexpr float BACK_IN_DELAY = 0.1f;
    static constexpr float BACK_SLIDE_SECONDS = 0.3f;
    static constexpr float HAVEN_FADE_SECONDS = 0.3f;
    static constexpr float ARROW_DRIFT = 3.5f;
    static constexpr float ARROW_OUT_SECONDS = 0.8f;
    static constexpr float ARROW_BACK_SECONDS = 1.0f;
    static constexpr float ARROW_EASE_RATE = 2;
    static constexpr int POPUP_Z = 500;
    // The frame holding the three boxes is this wide; a narrower screen (3:2, 4:3, 16:10) shows
    // it smaller so every box stays whole.
    static constexpr const char* FRAME_NODE = "frame";
    static constexpr float FRAME_WIDTH = 556;
    static constexpr const char* BACKGROUND = "spire-research_bg.png";
    static constexpr const char* TRANSITION_IN_TIMELINE = "Transition In";
    static constexpr const char* TRANSITION_OUT_TIMELINE = "Transition Out";
    static constexpr const char* GLOW_TIMELINE = "Default Timeline";
    static constexpr const char* BUTTON_LAYOUT = "KnowledgeBtn.layout";

    // A knowledge button's children by tag; the tap group's labels by tag (0 pressed, 1 normal,
    // 2 the shadowed one); the cost group's label 0 shows the cost.
    enum ButtonPart { GLOW = 1, TAP_GROUP = 2, COST_GROUP = 3 };
    enum TapLabel { PRESSED_LABEL = 0, NORMAL_LABEL = 1, SHADOW_LABEL = 2 };
    enum CostLabel { COST_LABEL = 0 };

    // Button j's place: (column, row) of the grid under the anchor.
    struct GridPlace {
        int column, row;
    };
    static GridPlace gridPlace(int button);
    // The popup questions (with the icon marks and colour keys of the popup's font).
    static std::string purchaseQuestion(Spire::SpireGoods goods, int cost);
    static constexpr const char* TOO_POOR = "You don't have enough * [a]attribute points[/a]!";

    // The hub the scene shows; set by scene().
    static GameManager* _manager;
    // A new scene holding one SpireScreen read from its layout (an empty scene, logged, when the
    // layout cannot be read).
    static eng::Scene* scene(GameManager* hub);

    SpireScreen();
    ~SpireScreen() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    bool handleTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void handleTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void handleTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void handleTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    // --- handlers ---
    void onBackBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void onIncreaseEnduranceBtnTapped(eng::Ref* sender = nullptr,
                                      eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    // No button leads from the spire to the library or the meditation room.
    void toLibrary() {}
    void toMeditation() {}

    // --- steps ---
    void refreshStatsBar();
    void createKnowledgeBtns();
    void refreshEnduranceCost();
    void transitionIn();
    void transitionInStep2();
    void onTransitionInComplete();
    void transitionOut();
    void onTransitionOutComplete();
    void startArrows();
    void showFirstExplanation();
    void onClosedExplanation();
    void askToBuy(Spire::SpireGoods goods);
    void onPurchaseConfirmed();
    void onPurchaseDeclined() {}
    void onTooPoorClosed() {}

    bool isBusy() const { return _busy; }
    // The knowledge buttons, shapes 0..19, and the active one (null at knowledge 20).
    const std::vector<eng::Node*>& getKnowledgeBtns() const { return _knowledgeBtns; }
    eng::Node* getActiveKnowledgeBtn() const { return _activeBtn; }
    // The piece shown on button j, or null for a shape not learnt yet.
    TetrisPiece* getPieceOn(int button) const;
    Spire* getSpire() { return &_spire; }

    // MemberBinder and HandlerResolver: the layout's named nodes and handlers.
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;
    static const layoutbind::Table<SpireScreen> LAYOUT_BINDINGS;

    eng::LabelTTF* _nameLbl = nullptr;
    eng::LabelTTF* _casteLbl = nullptr;
    eng::LabelTTF* _enduranceNumLbl = nullptr;
    eng::LabelTTF* _knowledgeNumLbl = nullptr;
    eng::LabelTTF* _attributesNumLbl = nullptr;
    eng::LabelTTF* _enduranceCostLbl = nullptr;
    eng::Sprite* _knowledgeBtnAnchor = nullptr;
    eng::Sprite* _profilePicBlueFemale = nullptr;
    eng::Sprite* _profilePicBlueMale = nullptr;
    eng::Node* _backBtn = nullptr;
    eng::Node* _enduranceBox = nullptr;
    eng::Node* _arrows = nullptr;
    eng::Node* _knowledgeBox = nullptr;
    eng::Node* _statsBox = nullptr;
    eng::Node* _enduranceBtnGlow = nullptr;
    eng::ControlButton* _addEnduranceBtn = nullptr;
    eng::Node* _bgSocket = nullptr;

private:
    void fitFrameToScreen();
    // Neither busy nor under an explanation.
    bool buttonsAnswer() const;
    void removeKnowledgeBtns();
    void setKnowledgeBtnsVisible(bool visible);
    // The active button shows pressed while a touch that began in it is in it.
    void pressActiveBtn(bool pressed);
    bool isInActiveBtn(const eng::Vec2& point) const;
    Player* player() const;
    void releaseTextures() const;

    Spire _spire{nullptr};
    std::vector<eng::Node*> _knowledgeBtns;
    std::vector<kit::RefHolder<TetrisPiece>> _pieces;  // by button; empty where none shows
    eng::Node* _activeBtn = nullptr;
    Spire::SpireGoods _asking = Spire::KNOWLEDGE;
    kit::RefHolder<screenkit::PopupGuard> _popupGuard;
    bool _busy = true;
    bool _pressStartedInActive = false;
};
