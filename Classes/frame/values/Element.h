// A colour power or a mix of the three primaries (red, yellow, blue).
#pragma once

#include <string>

#include "frame/vocabulary/PuzzleDifficultyColors.h"

class Element {
public:
    Element();
    Element(const Element& other);
    Element(bool red, bool yellow, bool blue);
    explicit Element(PuzzleDifficultyColors::Color color);
    ~Element();
    Element& operator=(const Element& other) = default;

    static Element red();
    static Element yellow();
    static Element blue();
    static Element orange();  // red + yellow
    static Element green();   // yellow + blue
    static Element purple();  // red + blue

    bool hasRed() const { return _red; }
    bool hasYellow() const { return _yellow; }
    bool hasBlue() const { return _blue; }
    bool isPureRed() const { return _red && !_yellow && !_blue; }
    bool isPureYellow() const { return _yellow && !_red && !_blue; }
    bool isPureBlue() const { return _blue && !_red && !_yellow; }
    // Each tests only its two components, so all three set passes every one of them.
    bool isGreen() const { return _yellow && _blue; }
    bool isPurple() const { return _blue && _red; }
    bool isOrange() const { return _yellow && _red; }
    bool isComposite() const { return componentCount() > 1; }
    bool isNone() const { return componentCount() == 0; }
    bool isEqual(const Element& e) const;

    // Mixes e into this element, component by component; three set collapses to none.
    // Changes this element and returns it.
    Element& operator^(const Element& e);
    // e is equal, or e is a pure primary that this element has.
    bool contains(const Element& e) const;
    // Mixing e into a copy of this element leaves none.
    bool isOpposite(const Element& e) const;

    void setElement(bool red, bool yellow, bool blue);
    void addElement(bool red, bool yellow, bool blue);  // sets the given components, never clears

    // "Red", "Blue" or "Yellow" for a pure primary, "Other" for everything else.
    std::string toString() const;
    // Writes the pure primary's name (nothing otherwise) to standard output, no line end.
    void printElement() const;

private:
    int componentCount() const { return int(_red) + int(_yellow) + int(_blue); }
    void countCreated();
    bool _red = false, _yellow = false, _blue = false;
};
