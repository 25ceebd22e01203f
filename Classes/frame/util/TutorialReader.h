// The tutorial text file "TutorialText.xml": read once at launch, it answers the texts of the
// authored boards' intros and of the tutorial's messages during play (by condition name and,
// for the messages, by the interface that shows them).
#pragma once

#include <string>
#include <vector>

class TutorialReader {
public:
    static constexpr const char* FILE_NAME = "TutorialText.xml";
    static constexpr const char* INTRO_NOT_FOUND = "Puzzle Intro condition not found";
    static constexpr const char* POPIN_NOT_FOUND = "Puzzle PopIn condition not found";

    enum PuzzleIntroConditions {
        TUTORIAL_0 = 0, TUTORIAL_1, TUTORIAL_2, TUTORIAL_3, TUTORIAL_4, TUTORIAL_5, FIRST_VILLAGE, YOUR_VILLAGE,
        INTRO_CONDITION_COUNT
    };
    // The tutorial's message steps (the same list as TutorialManager::PopupType).
    enum PuzzlePopInDuringPlayConditions {
        MOVEMENT = 0, MOVEMENT_2, MOVEMENT_3, EXIT, PIECE_PLACEMENT, POWER, ROTATION, ROCKS, ROCKS_2, EXPERIENCE,
        GOOD_ALVERTIST, ITEMS, KEEPING_ITEMS, OTHER_ELEMENTS, OTHER_ELEMENTS_2, OTHER_ELEMENTS_3, USING_ITEMS,
        USING_ITEMS_2, VALID_PIECE, REMINDER_TO_USE_ON_WATER, REMINDER_TO_REACH_EXIT, OPENING_ITEM_BAR_VERY_EARLY,
        OPENING_ITEM_BAR_EARLY, USING_BALANCE_BEFORE_TUTORIAL, POPIN_CONDITION_COUNT
    };

    // Reads the packaged file (a missing or damaged one is logged; what was parsed is kept).
    static void readTutorialTextFromXml();
    // The same from a text already read.
    static void readTutorialText(const std::string& xml);

    static std::string getTutorialTextForPuzzleIntro(PuzzleIntroConditions condition);
    static std::string getTutorialTextForPuzzlePopInDuringPlay(PuzzlePopInDuringPlayConditions condition,
                                                               int interface);

    // The condition names, in enum order.
    static const std::vector<std::string>& introConditionNames();
    static const std::vector<std::string>& popInConditionNames();

private:
    struct Intro {
        std::string condition;
        std::string text;
    };
    struct PopIn {
        std::string condition;
        std::vector<int> interfaces;
        std::string text;
    };
    static std::vector<Intro>& intros();
    static std::vector<PopIn>& popIns();
};
