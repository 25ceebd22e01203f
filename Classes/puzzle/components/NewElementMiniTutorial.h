// Pop-ins that explain a newly met power (the red or the yellow one), or hint that the player's
// power cannot cross every ground. It acts on notifications, not in a turn: remarks at the start
// of chosen phases, a pointer at the power tab until the player switches colour. Its
// registrations end with it.
#pragma once

#include "frame/kit/RefHolder.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/components/PuzzleComponent.h"
#include "puzzle/popins/PuzzleNarrativePopIn.h"

class PuzzlePopInManager;

class NewElementMiniTutorial : public PuzzleComponent {
public:
    static constexpr int INTRODUCTION_PHASE = 0;
    static constexpr int SWITCH_PHASE = 1;
    static constexpr int ANOTHER_PATH_PHASE = 4;
    static constexpr int INTRODUCTION_MILLISECONDS = 3000;
    static constexpr int SWITCH_MILLISECONDS = 6000;
    static constexpr int ANOTHER_PATH_MILLISECONDS = 10000;
    // Beside the board, over the sidebar's power tab.
    static inline const ZelbarGridPosition POINTER_CELL{10, 2};

    // What it says (our wording of the remarks).
    static constexpr const char* RED_INTRODUCTION =
        "Let me handle those [r]unstable earth[/r] tiles. My power clears them right up!";
    static constexpr const char* YELLOW_INTRODUCTION =
        "Those [y]light[/y] tiles are mine to clear. Leave them to me!";
    static constexpr const char* OTHER_ELEMENTS_HINT = "My power does nothing to the other elements.";
    static constexpr const char* RED_SWITCH =
        "Swipe the power tab up or down to switch to my [r]red[/r] power.";
    static constexpr const char* YELLOW_SWITCH =
        "Swipe the power tab up or down and you can use my [y]yellow[/y] power.";
    static constexpr const char* ANOTHER_PATH_HINT =
        "Maybe this ground can't be crossed at all. There might be another way around.";

    // `taught` is Earth (red) or Light (yellow); `newPower` false gives the hint instead.
    NewElementMiniTutorial(PuzzleTile::Type taught, bool newPower, PuzzlePopInManager* popIns);
    ~NewElementMiniTutorial() override;

    void turnUpdate() override {}
    void update(float dt) override;

    void onPhaseStarted(eng::Ref* = nullptr);
    void onPathCleared(eng::Ref* = nullptr) { pathCleared = true; }
    PuzzleNarrativePopIn* getPointerPopIn() const { return pointerPopIn.get(); }

    PuzzleTile::Type element;
    bool isNewPower;
    bool pathCleared = false;
    PuzzlePopInManager* popInManager;  // the puzzle's

private:
    bool teachesRed() const { return element == PuzzleTile::EARTH; }
    PuzzleNarrativePopIn::PopInType companion() const;
    static PuzzleNarrativePopIn::PopInType playerPortrait();
    void say(PuzzleNarrativePopIn::PopInType speaker, const char* text, int milliseconds);

    kit::RefHolder<PuzzleNarrativePopIn> pointerPopIn;
};
