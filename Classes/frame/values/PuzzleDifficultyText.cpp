// PuzzleDifficulty as text: the overlays' rating, the descriptive phrase, and the save text the
// world tiles keep (written and read from one table of fields, so the two cannot drift apart).
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/PuzzleDifficulty.h"

namespace {

using Fraction = float PuzzleDifficulty::*;

// --- rating ---
struct Rating {
    int fromBonus;  // the sum of red, yellow and blue bonus levels at least this
    const char* text;
    eng::Color3B color;
};
constexpr std::array<Rating, 3> RATINGS = {{
    {2, "[HARD]", {255, 0, 0}},
    {1, "[MEDIUM]", {255, 255, 0}},
    {0, "[EASY]", {0, 255, 0}},
}};

const Rating& ratingOf(const PuzzleDifficulty& d) {
    const int bonus = PuzzleDifficulty::getDifficultyBonusXp(d.red) + PuzzleDifficulty::getDifficultyBonusXp(d.yellow) +
                      PuzzleDifficulty::getDifficultyBonusXp(d.blue);
    for (const Rating& rating : RATINGS)
        if (bonus >= rating.fromBonus) return rating;
    return RATINGS.back();
}

// --- phrase ---
struct ColourWords {
    Fraction field;
    std::array<const char*, 3> byLevel;  // levels 1, 2, 3
};
constexpr std::array<ColourWords, 3> PHRASE_WORDS = {{
    {&PuzzleDifficulty::red, {"Lightly Volcanic", "Volcanic", "Raging Volcanic"}},
    {&PuzzleDifficulty::yellow, {"Sun-stroke", "Sun-blasted", "Blinding"}},
    {&PuzzleDifficulty::blue, {"Thawed", "Melted", "Flooded"}},
}};
constexpr float MOUNTAINOUS_FROM = 0.4f;
constexpr float ROCKY_FROM = 0.2f;
constexpr const char* PHRASE_SEPARATOR = ", ";

// --- save text: the nine values in their written order (not the constructor's) ---
constexpr std::array<Fraction, 9> TEXT_FIELDS = {
    &PuzzleDifficulty::red,    &PuzzleDifficulty::yellow, &PuzzleDifficulty::blue,
    &PuzzleDifficulty::green,  &PuzzleDifficulty::purple, &PuzzleDifficulty::orange,
    &PuzzleDifficulty::voidEl, &PuzzleDifficulty::rocks,  &PuzzleDifficulty::danger};
enum TextIndex { T_RED, T_YELLOW, T_BLUE, T_GREEN, T_PURPLE, T_ORANGE, T_VOID, T_ROCKS, T_DANGER };
constexpr const char* NO_DIFFICULTY_TEXT = "NULL";

std::string writeValue(float value) {
    if (value == 0) return "0,";
    char text[64];
    // The same digits as printf's "%f" (both round the exact value to six places), without
    // printf's cost: a region writes thousands of these.
    if (std::isfinite(value)) {
        const auto [end, error] = std::to_chars(text, text + sizeof text - 1, double(value), std::chars_format::fixed, 6);
        if (error == std::errc()) {
            *end = ',';
            return std::string(text, end + 1);
        }
    }
    std::snprintf(text, sizeof text, "%f,", value);
    return text;
}

// The numbers between the brackets, in order; empty pieces are not numbers.
std::vector<float> readNumbers(const std::string& text) {
    std::vector<float> numbers;
    const std::vector<std::string> byOpen = ZelbarUtilities::parseStringWithDelimiter(text, "(");
    if (byOpen.size() < 2) return numbers;
    for (const std::string& piece : ZelbarUtilities::parseStringWithDelimiter(byOpen[1], ")"))
        for (const std::string& number : ZelbarUtilities::parseStringWithDelimiter(piece, ","))
            if (!number.empty()) numbers.push_back(float(std::strtod(number.c_str(), nullptr)));
    return numbers;
}

// A value that is no finite number would spread through the normalisation into every colour.
bool allFinite(const std::vector<float>& numbers) {
    for (float number : numbers)
        if (!std::isfinite(number)) return false;
    return true;
}

}  // namespace

std::string PuzzleDifficulty::toStringSimple() const { return ratingOf(*this).text; }

eng::Color3B PuzzleDifficulty::toColorSimple() const { return ratingOf(*this).color; }

std::string PuzzleDifficulty::toString() const {
    std::string phrase;
    for (const ColourWords& words : PHRASE_WORDS) {
        const int level = toLevel(this->*words.field);
        if (level < 1) continue;
        if (!phrase.empty()) phrase += PHRASE_SEPARATOR;
        phrase += words.byLevel[level - 1];
    }
    if (rocks >= MOUNTAINOUS_FROM) return "Mountainous, " + phrase;
    if (rocks >= ROCKY_FROM) return "Rocky, " + phrase;
    return phrase;
}

std::string PuzzleDifficulty::stateToString() const { return stateTextOf(stateValues()); }

PuzzleDifficulty::StateValues PuzzleDifficulty::stateValues() const {
    StateValues values{};
    for (size_t i = 0; i < TEXT_FIELDS.size(); ++i) values[i] = this->*TEXT_FIELDS[i];
    return values;
}

std::string PuzzleDifficulty::stateTextOf(const StateValues& values) {
    std::string text = "(";
    for (float value : values) text += writeValue(value);
    text.pop_back();  // the last comma
    return text + ")";
}

PuzzleDifficulty* PuzzleDifficulty::makeDifficultyFromString(const std::string& text) {
    if (text == NO_DIFFICULTY_TEXT) return nullptr;
    std::vector<float> n = readNumbers(text);
    if (n.size() < TEXT_FIELDS.size()) {
        GF_LOG("Damaged difficulty text \"%s\" (%d of %d values): read as no difficulty", text.c_str(),
               int(n.size()), int(TEXT_FIELDS.size()));
        return nullptr;
    }
    n.resize(TEXT_FIELDS.size());
    if (!allFinite(n)) {
        GF_LOG("Damaged difficulty text \"%s\" (a value out of range): read as no difficulty", text.c_str());
        return nullptr;
    }
    return new PuzzleDifficulty(n[T_RED], n[T_YELLOW], n[T_BLUE], n[T_DANGER], n[T_GREEN], n[T_PURPLE], n[T_ORANGE],
                                n[T_ROCKS], n[T_VOID]);
}
