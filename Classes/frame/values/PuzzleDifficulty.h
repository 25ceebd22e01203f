// The element mix of one puzzle: how much of the board each of the six colours covers, how
// dangerous the puzzle is, how rocky and how much void it holds. A plain value kept per world
// tile in its save text (stateToString / makeDifficultyFromString).
//
// The colours are normalised on construction; danger, rocks and void are kept as given.
// Colour indexes (getElementOfID, setElementTo, getMaxElementIndex): 0 red, 1 yellow, 2 blue,
// 3 green, 4 purple, 5 orange.
#pragma once

#include <array>
#include <string>

#include "engine/base/Types.h"
#include "frame/vocabulary/PuzzleDifficultyColors.h"

class PuzzleDifficulty : public PuzzleDifficultyColors {
public:
    static constexpr int ELEMENT_COUNT = 6;
    enum ElementIndex { RED_INDEX = 0, YELLOW_INDEX, BLUE_INDEX, GREEN_INDEX, PURPLE_INDEX, ORANGE_INDEX };

    // The level above which a colour shows on the map, and the share the largest colour is
    // lifted to when no colour would show.
    static constexpr int VISIBLE_ON_MAP_LEVEL = 0;
    static constexpr float LIFTED_MAJORITY_SHARE = 0.3f;

    // Note the order: danger fourth, the other three colours after it.
    PuzzleDifficulty(float red, float yellow, float blue, float danger, float green, float purple, float orange,
                     float rocks, float voidEl);
    PuzzleDifficulty(const PuzzleDifficulty&) = delete;  // copies go through clone()
    PuzzleDifficulty& operator=(const PuzzleDifficulty&) = delete;
    ~PuzzleDifficulty();

    // A new difficulty (the caller owns it) built from this one's nine values.
    PuzzleDifficulty* clone() const;

    // 3 above 0.75, 2 above 0.5, 1 above 0.2, 0 above 0, else -1.
    static int toLevel(float value);
    // 2 at least 0.75, 1 at least 0.5, else 0.
    static int getDifficultyBonusXp(float value);

    float getTotalDifficulty() const;  // the six colours
    float getElementOfID(int id) const;  // 0 (and a failed check) outside 0..5
    void setElementTo(int id, float value);  // other ids change nothing
    int getMaxElementIndex() const;  // ties keep the earlier colour
    Color getMajorityColor() const;  // scans red, yellow, blue, green, orange, purple, void

    bool hasRed() const { return red > 0; }
    bool hasYellow() const { return yellow > 0; }
    bool hasBlue() const { return blue > 0; }
    bool hasGreen() const { return green > 0; }
    bool hasPurple() const { return purple > 0; }
    bool hasOrange() const { return orange > 0; }
    bool hasVoidEl() const { return voidEl > 0; }

    bool hasRedVisibleOnMap() const { return isVisibleOnMap(red); }
    bool hasYellowVisibleOnMap() const { return isVisibleOnMap(yellow); }
    bool hasBlueVisibleOnMap() const { return isVisibleOnMap(blue); }
    bool hasGreenVisibleOnMap() const { return isVisibleOnMap(green); }
    bool hasPurpleVisibleOnMap() const { return isVisibleOnMap(purple); }
    bool hasOrangeVisibleOnMap() const { return isVisibleOnMap(orange); }
    bool hasVoidElVisibleOnMap() const { return isVisibleOnMap(voidEl); }

    bool onlyRedVisibleOnMap() const;
    bool onlyYellowVisibleOnMap() const;
    bool onlyBlueVisibleOnMap() const;
    bool onlyGreenVisibleOnMap() const;
    bool onlyPurpleVisibleOnMap() const;
    bool onlyOrangeVisibleOnMap() const;
    bool onlyVoidElVisibleOnMap() const;
    bool appearsPureOnMap() const;
    bool areAnyElementsVisibleOnMap() const;

    bool isPureRed() const;
    bool isPureYellow() const;
    bool isPureBlue() const;
    bool isPureGreen() const;
    bool isPureOrange() const;
    bool isPurePurple() const;
    bool isPureVoidEl() const;
    bool isPureElement() const;

    // The overlays' rating, from the bonus levels of red, yellow and blue:
    // "[EASY]" green, "[MEDIUM]" yellow, "[HARD]" red.
    std::string toStringSimple() const;
    eng::Color3B toColorSimple() const;
    // A descriptive phrase ("Rocky, Volcanic, Melted").
    std::string toString() const;

    // "(red,yellow,blue,green,purple,orange,void,rocks,danger)": 0 as "0", others as "%f".
    std::string stateToString() const;
    // The values the state text is written from, in its order, and the text of such values:
    // a holder can keep the values now and write the text when it is first asked for.
    using StateValues = std::array<float, 9>;
    StateValues stateValues() const;
    static std::string stateTextOf(const StateValues& values);
    // The reverse; "NULL" and a text that is not of that form give null (the latter logged).
    // The caller owns the result.
    static PuzzleDifficulty* makeDifficultyFromString(const std::string& text);

    float red = 0, yellow = 0, blue = 0, green = 0, purple = 0, orange = 0;
    float danger = 0, rocks = 0, voidEl = 0;

private:
    static bool isVisibleOnMap(float value) { return toLevel(value) > VISIBLE_ON_MAP_LEVEL; }
    void normalise();
};
