// The in-puzzle tutorial of the six first boards: it walks the board's flow of messages, shows
// each as a narrative pop-in with its text from the tutorial file, places pointers on board
// cells or the sidebar's tabs, and advances on the player's actions.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "frame/kit/RefHolder.h"
#include "frame/util/TutorialReader.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/AuthoredPuzzle.h"
#include "puzzle/popins/PuzzleNarrativePopIn.h"

class GameManager;
class PuzzlePopInManager;

class TutorialManager : public eng::Ref {
public:
    // The message steps; NO_POPUP (24) shows nothing.
    enum PopupType : int {
        MOVEMENT = 0, MOVEMENT_2, MOVEMENT_3, EXIT, PIECE_PLACEMENT, POWER, ROTATION, ROCKS, ROCKS_2, EXPERIENCE,
        GOOD_ALVERTIST, ITEMS, KEEPING_ITEMS, OTHER_ELEMENTS, OTHER_ELEMENTS_2, OTHER_ELEMENTS_3, USING_ITEMS,
        USING_ITEMS_2, VALID_PIECE, REMINDER_TO_USE_ON_WATER, REMINDER_TO_REACH_EXIT, OPENING_ITEM_BAR_VERY_EARLY,
        OPENING_ITEM_BAR_EARLY, USING_BALANCE_BEFORE_TUTORIAL, NO_POPUP
    };

    static constexpr int TEXT_INTERFACE = 2;
    static constexpr int MESSAGE_MILLISECONDS = 7000;
    static constexpr int BALANCE_MESSAGE_MILLISECONDS = 8000;
    static constexpr int DRAWN_MILLISECONDS = 5000;
    static constexpr int PIECES_LEFT_FOR_SECOND_HINT = 8;

    // Moves made on the current tutorial board (reset by the puzzle scene, raised by the board input).
    static int numMoves;

    // The steps of a board's flow in the order shown (empty for a board with no flow).
    static std::vector<PopupType> flowFor(AuthoredPuzzle::Type board);
    // Whether a step moves on by itself once its pop-in starts hiding.
    bool advancesByItself(PopupType step) const;

    explicit TutorialManager(GameManager* hub);
    ~TutorialManager() override;

    void chooseTutorialFlow(AuthoredPuzzle::Type board);
    // The board's set-up with the given steps in the order shown (chooseTutorialFlow gives the
    // board's own); a flow may end on a step that advances by itself.
    void chooseTutorialFlow(AuthoredPuzzle::Type board, const std::vector<PopupType>& steps);
    void triggerNextTutorialMessage();
    void update(float dt);

    PopupType getCurrentStep() const { return _current; }
    const std::vector<PopupType>& getRemainingSteps() const { return _flow; }  // taken from the back
    int getTriggerCount() const { return _triggers; }
    PuzzleNarrativePopIn* getPointer() const { return _pointer.get(); }

private:
    void onValidPieceDrawn(eng::Ref*);
    void onBalanceCrystalUsed(eng::Ref*);
    void onOpenedItemSidebar(eng::Ref*);
    void onClosedItemSidebar(eng::Ref*);
    void onDrawingCancelled(eng::Ref*);
    void onPathCleared(eng::Ref*);

    PuzzlePopInManager* popIns() const;
    void showStepText(PopupType step, int milliseconds);
    void hideNarratives();
    void hidePointer();
    void showPointer(PuzzleNarrativePopIn::PopInType type, const ZelbarGridPosition& cell);
    bool onBoards(std::initializer_list<int> boards) const;

    GameManager* _hub;  // not owned
    AuthoredPuzzle::Type _board = AuthoredPuzzle::RANDOM;
    PopupType _current = NO_POPUP;
    std::vector<PopupType> _flow;
    int _triggers = -1;
    kit::RefHolder<PuzzleNarrativePopIn> _pointer;
    bool _itemsTabOpen = false;
    bool _veryEarlyRemarkShown = false;
    bool _earlyRemarkShown = false;
    bool _pathCleared = false;
};
