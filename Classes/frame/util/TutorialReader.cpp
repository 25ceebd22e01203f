// Reading "TutorialText.xml" and its look-ups, first match in file order.
#include "frame/util/TutorialReader.h"

#include <algorithm>
#include <sstream>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "frame/bridge/FileReader.h"

namespace {

// Indexed by PuzzleIntroConditions, so order and count must follow that enum, and each name must
// equal the file's condition text exactly.
const std::vector<std::string> INTRO_NAMES = {"TUTORIAL_0", "TUTORIAL_1", "TUTORIAL_2", "TUTORIAL_3",
                                              "TUTORIAL_4", "TUTORIAL_5", "FIRST_VILLAGE", "YOUR_VILLAGE"};
// Indexed by PuzzlePopInDuringPlayConditions in the same way; a name added, moved or dropped on
// one side alone would shift the look-ups.
const std::vector<std::string> POPIN_NAMES = {
    "MOVEMENT",         "MOVEMENT_2",       "MOVEMENT_3",     "EXIT",
    "PIECE_PLACEMENT",  "POWER",            "ROTATION",       "ROCKS",
    "ROCKS_2",          "EXPERIENCE",       "GOOD_ALVERTIST", "ITEMS",
    "KEEPING_ITEMS",    "OTHER_ELEMENTS",   "OTHER_ELEMENTS_2", "OTHER_ELEMENTS_3",
    "USING_ITEMS",      "USING_ITEMS_2",    "VALID_PIECE",    "REMINDER_TO_USE_ON_WATER",
    "REMINDER_TO_REACH_EXIT", "OPENING_ITEM_BAR_VERY_EARLY", "OPENING_ITEM_BAR_EARLY",
    "USING_BALANCE_BEFORE_TUTORIAL"};

// "1, 2,3" -> {1, 2, 3}; a piece that is no number is skipped.
std::vector<int> parseInterfaces(const std::string& list) {
    std::vector<int> numbers;
    std::stringstream in(list);
    std::string piece;
    while (std::getline(in, piece, ',')) {
        try {
            size_t used = 0;
            // std::stoi skips leading spaces, so " 2" gives 2. It throws both when no digits are
            // found and when the number exceeds an int; either way the piece is dropped and the
            // loop goes on.
            const int value = std::stoi(piece, &used);
            numbers.push_back(value);
        } catch (...) {
        }
    }
    return numbers;
}

}  // namespace

const std::vector<std::string>& TutorialReader::introConditionNames() { return INTRO_NAMES; }
const std::vector<std::string>& TutorialReader::popInConditionNames() { return POPIN_NAMES; }

std::vector<TutorialReader::Intro>& TutorialReader::intros() {
    static std::vector<Intro> list;
    return list;
}

std::vector<TutorialReader::PopIn>& TutorialReader::popIns() {
    static std::vector<PopIn> list;
    return list;
}

void TutorialReader::readTutorialTextFromXml() {
    const std::string text = FileReader::ReadFileInProject(FILE_NAME);
    if (text.empty()) eng::log("TutorialReader: %s not found; the tutorial shows no texts", FILE_NAME);
    // Runs for an empty text too, which leaves both lists empty, so each later look-up answers
    // with its not-found text.
    readTutorialText(text);
}

void TutorialReader::readTutorialText(const std::string& xml) {
    // Emptied before parsing, so a second read replaces the entries instead of appending behind
    // older ones, which would win as first matches.
    intros().clear();
    popIns().clear();
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result && !xml.empty()) {
        // Held between 0 and the text's length, so the pointer logged below stays inside the
        // string.
        const size_t offset = std::min(size_t(result.offset < 0 ? 0 : result.offset), xml.size());
        eng::log("XML [%s] parsed with errors, attr value: [%s]", xml.c_str(),
                 document.child("node").attribute("attr").value());
        eng::log("Error description: %s", result.description());
        eng::log("Error offset: %lld (error at [...%s]", (long long)result.offset, xml.c_str() + offset);
    }
    // Runs after a parse error too, taking the elements that were read. A missing parent gives no
    // iterations, and a missing child an empty string.
    for (pugi::xml_node intro : document.child("puzzleIntros").children("intro"))
        intros().push_back({intro.child_value("condition"), intro.child_value("text")});
    for (pugi::xml_node popIn : document.child("puzzlePopinsDuringPlay").children("popin"))
        popIns().push_back(
            {popIn.child_value("condition"), parseInterfaces(popIn.child_value("interfaces")), popIn.child_value("text")});
}

std::string TutorialReader::getTutorialTextForPuzzleIntro(PuzzleIntroConditions condition) {
    // Checked before the condition is used as an index; the count enumerator itself is rejected
    // too.
    if (condition < 0 || condition >= INTRO_CONDITION_COUNT) return INTRO_NOT_FOUND;
    for (const Intro& intro : intros())
        if (intro.condition == INTRO_NAMES[size_t(condition)]) return intro.text;
    return INTRO_NOT_FOUND;
}

std::string TutorialReader::getTutorialTextForPuzzlePopInDuringPlay(PuzzlePopInDuringPlayConditions condition,
                                                                    int interface) {
    if (condition < 0 || condition >= POPIN_CONDITION_COUNT) return POPIN_NOT_FOUND;
    for (const PopIn& popIn : popIns()) {
        if (popIn.condition != POPIN_NAMES[size_t(condition)]) continue;
        // One condition may have several entries for different interfaces, so a mismatch moves on
        // to the next entry. With MOVEMENT listed for "1, 2" and again for "3", interface 3 gets
        // the second text. An entry without numbers never matches.
        if (std::find(popIn.interfaces.begin(), popIn.interfaces.end(), interface) != popIn.interfaces.end())
            return popIn.text;
    }
    return POPIN_NOT_FOUND;
}
