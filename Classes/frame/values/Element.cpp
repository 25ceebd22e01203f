// Element: mixing, containment and names of colour powers.
#include "frame/values/Element.h"

#include "engine/base/Log.h"
#include "frame/values/Debug.h"

// Represents a colour power as three flags, one per primary, and supplies the mixing and
// comparison rules on them. Each constructor counts the new object once and the destructor takes
// it back, which keeps the shared Debug counters balanced. Mixing toggles flags and changes the
// left operand, so the opposite test works on a copy.
void Element::countCreated() {
    ++Debug::NB_GAME_OBJECTS;
    ++Debug::NB_TESTED;
}

Element::Element() { countCreated(); }

// Written out because a generated copy constructor would skip the count while the destructor still
// lowered it, driving the totals down with each copy.
Element::Element(const Element& other) : _red(other._red), _yellow(other._yellow), _blue(other._blue) {
    countCreated();
}

Element::Element(bool red, bool yellow, bool blue) : _red(red), _yellow(yellow), _blue(blue) { countCreated(); }

Element::Element(PuzzleDifficultyColors::Color color) {
    countCreated();
    switch (color) {
        case PuzzleDifficultyColors::RED: setElement(true, false, false); break;
        case PuzzleDifficultyColors::YELLOW: setElement(false, true, false); break;
        case PuzzleDifficultyColors::BLUE: setElement(false, false, true); break;
        case PuzzleDifficultyColors::GREEN: setElement(false, true, true); break;
        case PuzzleDifficultyColors::PURPLE: setElement(true, false, true); break;
        case PuzzleDifficultyColors::ORANGE: setElement(true, true, false); break;
        // The flags start out false, so leaving them alone yields the empty element.
        default: break;  // none and void carry no colour
    }
}

Element::~Element() {
    --Debug::NB_GAME_OBJECTS;
    --Debug::NB_TESTED;
}

Element Element::red() { return Element(true, false, false); }
Element Element::yellow() { return Element(false, true, false); }
Element Element::blue() { return Element(false, false, true); }
Element Element::orange() { return Element(true, true, false); }
Element Element::green() { return Element(false, true, true); }
Element Element::purple() { return Element(true, false, true); }

bool Element::isEqual(const Element& e) const {
    return _red == e._red && _yellow == e._yellow && _blue == e._blue;
}

// Equal components cancel: orange mixed with yellow leaves red, and red with red leaves none.
// Orange mixed with blue would set all three, which collapses to none.
Element& Element::operator^(const Element& e) {
    _red = _red != e._red;
    _yellow = _yellow != e._yellow;
    _blue = _blue != e._blue;
    if (_red && _yellow && _blue) setElement(false, false, false);
    return *this;
}

bool Element::contains(const Element& e) const {
    // A composite argument matches only by equality: orange contains red, but purple does not
    // contain orange. The empty element is contained only in another empty one.
    return isEqual(e) || (e.isPureRed() && _red) || (e.isPureYellow() && _yellow) || (e.isPureBlue() && _blue);
}

bool Element::isOpposite(const Element& e) const {
    // The copy is needed because the operator alters its left side. Red and green count as
    // opposites since together they set all three flags, and any element without all three set is
    // also opposite to itself.
    Element mixed(*this);
    mixed ^ e;
    return mixed.isNone();
}

void Element::setElement(bool red, bool yellow, bool blue) {
    _red = red;
    _yellow = yellow;
    _blue = blue;
}

void Element::addElement(bool red, bool yellow, bool blue) {
    // Flags are combined with or, so adding a colour twice keeps it, and all three may stay set
    // because the collapse happens only in mixing.
    _red = _red || red;
    _yellow = _yellow || yellow;
    _blue = _blue || blue;
}

std::string Element::toString() const {
    if (isPureRed()) return "Red";
    if (isPureBlue()) return "Blue";
    if (isPureYellow()) return "Yellow";
    return "Other";
}

void Element::printElement() const {
    if (isPureRed() || isPureBlue() || isPureYellow()) eng::printOut("%s", toString().c_str());
}
