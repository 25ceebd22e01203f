// The tutorial text file's look-ups. So far only the puzzle-intro texts that the authored
// boards' descriptions use; reading the file fills them.
#pragma once

#include <map>
#include <string>

class TutorialReader {
public:
    // Reads "TutorialText.xml" at launch (a stand-in that reads nothing until the tutorial is built).
    static void readTutorialTextFromXml();

    enum PuzzleIntroConditions {
        TUTORIAL_0 = 0, TUTORIAL_1, TUTORIAL_2, TUTORIAL_3, TUTORIAL_4, TUTORIAL_5, FIRST_VILLAGE, YOUR_VILLAGE
    };

    static std::string getTutorialTextForPuzzleIntro(PuzzleIntroConditions condition) {
        auto it = introTexts().find(condition);
        return it == introTexts().end() ? "Puzzle Intro condition not found" : it->second;
    }

    // The intro texts by condition, filled when the tutorial file is read.
    static std::map<PuzzleIntroConditions, std::string>& introTexts() {
        static std::map<PuzzleIntroConditions, std::string> texts;
        return texts;
    }
};
