// The overlay before a puzzle: its name, description, difficulty and the element symbols on the
// board, the new-kind marks, a special reward, and in a path-finding puzzle the endurance
// counting up while pieces fly one by one into the sidebar. Like every narrative slide it ends
// when the player swipes through its end tiles; it then posts "Begin Puzzle".
#pragma once

#include <string>

#include "frame/kit/RefHolder.h"
#include "frame/vocabulary/AuthoredPuzzle.h"
#include "frame/vocabulary/PuzzleType.h"
#include "frame/widgets/NarrativeSlide.h"

namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
}  // namespace eng
class GameManager;
class Item;
class Puzzle;
class PuzzleSidebar;
class PuzzleToolbox;
class TetrisPiece;

class StartPuzzleOverlay : public NarrativeSlide {
public:
    static constexpr float COUNTDOWN_DELAY = 1.5f;     // seconds before the endurance count-up
    static constexpr float COUNTDOWN_INTERVAL = 0.8f;  // seconds between count-up steps
    static constexpr float END_TILES_DELAY = 3.0f;     // without a count-up
    static constexpr float SPECIAL_REWARD_DELAY = 1.0f;
    static constexpr float NEW_KIND_MARKS_DELAY = 1.0f;
    static constexpr float NEW_KIND_FADE_STEP = 0.5f;
    static constexpr unsigned char NEW_KIND_LOW_OPACITY = 100;
    static constexpr float SYMBOLS_FIRST_DELAY = 0.5f;
    static constexpr float SYMBOL_STAGGER = 0.1f;
    static constexpr float SYMBOL_SPACING = 40;
    static constexpr float SYMBOL_MOVE_SECONDS = 0.15f;
    static constexpr float SYMBOL_EASE_RATE = 0.25f;
    static constexpr float PIECE_FLIGHT_SECONDS = 0.5f;
    static constexpr float PIECE_FLIGHT_EASE_RATE = 0.5f;
    static constexpr float PIECE_EFFECT_SCALE = 0.75f;
    static constexpr float PIECE_EFFECT_SECONDS = 1.5f;
    static constexpr int SIDEBAR_PIECE_LABELS = 4;
    static constexpr const char* PIECE_EFFECT_LAYOUT = "AddPieceEffect2.layout";
    static constexpr const char* INTRO_TIMELINE = "IntroAnim";
    static constexpr const char* INTRO_WITH_REWARD_TIMELINE = "IntroAnimForSpecialReward";
    static constexpr const char* STORMY_TITLE = "PATHFINDING";

    // The overlay shows its end tiles itself, never on the slide's own delay.
    // Read from its layout file; the puzzle scene then sets it up and adds it.
    static StartPuzzleOverlay* createFromLayout();

    StartPuzzleOverlay();
    ~StartPuzzleOverlay() override;
    void setup(GameManager* hub, PuzzleSidebar* sidebar);
    // Past the end tiles at once (the puzzle scene's double tap, where the start may be skipped).
    void onDoubleTapToSkip() { bypassTiles(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    static const layoutbind::Table<StartPuzzleOverlay> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;

    // --- what the screen shows, for its owner and tests ---
    const std::string& getTitle() const { return _title; }
    const std::string& getDescription() const { return _description; }
    bool isNewPuzzleKind() const { return _newPuzzleKind; }
    bool areEndTilesShown() const { return _endTilesShown; }
    bool isCountUpWanted() const { return _countUpWanted; }
    bool isCountUpFinished() const { return _countUpFinished; }
    int getCount() const { return _count; }
    int getEnduranceTotal() const { return _enduranceTotal; }
    bool isPieceFlying() const { return static_cast<bool>(_flyingPiece); }

    eng::Sprite* _elementSymblOrange = nullptr;
    eng::Sprite* _elementSymblBlue = nullptr;
    eng::Sprite* _elementSymblRed = nullptr;
    eng::Sprite* _elementSymblYellow = nullptr;
    eng::Sprite* _elementSymblGreen = nullptr;
    eng::Sprite* _elementSymblPurple = nullptr;
    eng::Sprite* _elementSymblVoid = nullptr;
    eng::LabelTTF* _difficultyLbl = nullptr;
    eng::LabelTTF* _typeLbl = nullptr;
    eng::LabelTTF* _enduranceNumLbl = nullptr;
    eng::LabelTTF* _enduranceLbl = nullptr;
    eng::LabelTTF* _tapToSkipLbl = nullptr;
    eng::LabelTTF* _swipeToContinueLbl = nullptr;
    eng::LabelTTF* _newPuzzleIcon = nullptr;
    eng::LabelBMFont* _descriptionLbl = nullptr;
    eng::Sprite* _newPuzzleDottedLine = nullptr;
    eng::Sprite* _enduranceIcon = nullptr;
    eng::Node* _specialRewardPopupAnchor = nullptr;

private:
    Puzzle* puzzle() const;
    PuzzleToolbox* toolbox() const;
    void setUpContent();
    void setUpTexts();
    void setUpEndurance();
    void setUpNewKindMarks();
    void showNewKindMarks();
    void showElementSymbols();
    void showSpecialReward();
    void chooseStoryMusic();
    void startCountUp();
    void countUpStep();
    void playPieceSound();
    void flyNextPiece();
    void launchPiece();
    void landPiece();
    void cancelPieceFlight();
    void addPieceEffect(const eng::Vec2& worldPoint);
    void revealEndTiles();
    void onTap();
    void onAllTilesSwitched(eng::Ref*);

    GameManager* _hub = nullptr;  // outlives every screen of the game
    kit::RefHolder<PuzzleSidebar> _sidebar;
    AuthoredPuzzle::Type _authoredType = AuthoredPuzzle::RANDOM;
    PuzzleType::Type _kind = PuzzleType::NO_PUZZLE;
    std::string _title;
    std::string _description = "error";
    kit::RefHolder<Item> _specialReward;
    int _enduranceTotal = 0;
    int _count = 0;
    int _slot = -1;
    int _pieceIndex = -1;
    kit::RefHolder<TetrisPiece> _flyingPiece;
    eng::Vec2 _flightTarget;
    double _countUpClock = 0;  // frame time since the count-up started
    double _lastStepTime = 0;
    bool _newPuzzleKind = false;
    bool _endTilesShown = false;
    bool _countUpWanted = false;
    bool _countUpRunning = false;
    bool _countUpFinished = false;
    int _pieceSounds = 0;
};
