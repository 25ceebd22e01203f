// The popup of a lost puzzle: why it was lost, as a title and a picture. It pops in over the
// running scene, accepts its tap-to-continue button after a second (or the swipe through its
// tiles), pops out and posts "Closed Defeat Overlay" so that the defeat can be resolved.
#pragma once

#include <string>

#include "engine/widgets/Control.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleOutcome.h"
#include "hub/popups/TapToContinuePopup.h"

namespace eng {
class LabelTTF;
class Sprite;
}  // namespace eng
class GameManager;

class DefeatPopup : public TapToContinuePopup {
public:
    static constexpr int Z_ORDER = 2000;
    static constexpr float PICTURE_FADE_SECONDS = 0.2f;

    // What the popup shows for a cause and its detail.
    struct Look {
        std::string title;
        std::string picture;
        bool coloured = false;
        eng::Color3B titleColor;
    };
    static Look lookFor(PuzzleOutcome::CauseOfDefeat cause, PuzzleTile::Type detail);

    // The detail is the covering tile (cause 2) or the creature's colour (cause 3), else 0.
    // The popup is added to the running scene.
    static DefeatPopup* createNew(PuzzleOutcome::CauseOfDefeat cause, GameManager* hub, PuzzleTile::Type detail);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onTapToContinueBtnTapped(eng::Ref* sender = nullptr,
                                  eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);

    static const layoutbind::Table<DefeatPopup> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    PuzzleOutcome::CauseOfDefeat getCause() const { return _cause; }
    eng::Sprite* getPicture() const { return _picture; }

    eng::LabelTTF* _titleLbl = nullptr;
    eng::Node* _tapToContinueGraphic = nullptr;
    eng::LabelTTF* _tapToContinueLbl = nullptr;
    eng::LabelTTF* _tapToContinueLblShadow = nullptr;
    eng::Node* _imageAnchor = nullptr;

private:
    void setUpGraphics();
    void close();
    void onAllTilesSwitched(eng::Ref*);

    PuzzleOutcome::CauseOfDefeat _cause = PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE;
    PuzzleTile::Type _detail = PuzzleTile::UNDEFINED;
    GameManager* _hub = nullptr;  // outlives every screen of the game
    eng::Sprite* _picture = nullptr;  // a child of the image anchor
};
