// Layout values: construction and reading from a file's text.
#include "engine/layout/LayoutValue.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {
constexpr NumberRange COLOR_CHANNEL{0, 255};
}  // namespace

LayoutValue LayoutValue::ofFloat(float v) {
    LayoutValue x;
    x._type = Type::Float;
    x._number[0] = v;
    return x;
}
LayoutValue LayoutValue::ofInt(int v) {
    LayoutValue x;
    x._type = Type::Int;
    x._integer = v;
    return x;
}
// Kept as 1 or 0 in the first number slot, which asBool tests against zero.
LayoutValue LayoutValue::ofBool(bool v) {
    LayoutValue x;
    x._type = Type::Bool;
    x._number[0] = v ? 1.0f : 0.0f;
    return x;
}
LayoutValue LayoutValue::ofString(std::string v) {
    LayoutValue x;
    x._type = Type::String;
    x._text = std::move(v);
    return x;
}
LayoutValue LayoutValue::ofColor(Color3B v) {
    LayoutValue x;
    x._type = Type::Color;
    x._number[0] = v.r;
    x._number[1] = v.g;
    x._number[2] = v.b;
    return x;
}
LayoutValue LayoutValue::ofPoint(Vec2 v) {
    LayoutValue x;
    x._type = Type::Point;
    x._number[0] = v.x;
    x._number[1] = v.y;
    return x;
}
LayoutValue LayoutValue::ofSize(eng::Size v) {
    LayoutValue x;
    x._type = Type::Size;
    x._number[0] = v.width;
    x._number[1] = v.height;
    return x;
}

// Only Int and Float convert. A Bool gives 0 even when true, although its slot holds 1.
float LayoutValue::asFloat() const {
    if (_type == Type::Int) return static_cast<float>(_integer);
    return _type == Type::Float ? _number[0] : 0.0f;
}

int LayoutValue::asInt() const {
    if (_type == Type::Int) return _integer;
    if (_type != Type::Float) return 0;
    // INT_MAX is no float: compare in double so the ends are exact.
    const double rounded = std::round(static_cast<double>(_number[0]));
    // Clamped before the cast, because converting a double outside int's range is undefined. 3e9
    // gives 2147483647; -2.5 gives -3, as halves round away from zero.
    return static_cast<int>(std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

Color3B LayoutValue::asColor() const {
    // Any other kind reads as white, not black, so a mismatched colour leaves a tint neutral.
    if (_type != Type::Color) return Color3B::WHITE;
    return Color3B{static_cast<uint8_t>(_number[0]), static_cast<uint8_t>(_number[1]), static_cast<uint8_t>(_number[2])};
}

// Lists are read into the local n, and out is assigned only after the whole text has been
// accepted, so a half-read "10,x" leaves it unchanged.
bool LayoutValue::parse(Type type, const std::string& text, LayoutValue& out) {
    float n[3] = {0, 0, 0};
    switch (type) {
        case Type::Float:
            if (!parseNumberList(text.c_str(), n, 1)) return false;
            out = ofFloat(n[0]);
            return true;
        case Type::Int: {
            long v = 0;
            // The default limits are those of int, so the cast below loses nothing even where long
            // is wider.
            if (!parseInteger(text.c_str(), v)) return false;
            out = ofInt(static_cast<int>(v));
            return true;
        }
        case Type::Bool:
            // The match is exact: "True" or "1 " is refused, though numbers allow trailing spaces.
            if (text == "true" || text == "1") out = ofBool(true);
            else if (text == "false" || text == "0") out = ofBool(false);
            else return false;
            return true;
        case Type::String:
            out = ofString(text);
            return true;
        case Type::Color:
            // The channel range is checked before the cast to uint8_t, which could not hold 256 or
            // -1. Fractions are accepted and cut: "12.7,0,255" gives 12, 0, 255.
            if (!parseNumberList(text.c_str(), n, 3, COLOR_CHANNEL)) return false;
            out = ofColor(Color3B{static_cast<uint8_t>(n[0]), static_cast<uint8_t>(n[1]), static_cast<uint8_t>(n[2])});
            return true;
        case Type::Point:
            if (!parseNumberList(text.c_str(), n, 2)) return false;
            out = ofPoint(Vec2(n[0], n[1]));
            return true;
        // Same text form as a point; asPoint and asSize each read both kinds, so the two are
        // interchangeable for readers.
        case Type::Size:
            if (!parseNumberList(text.c_str(), n, 2)) return false;
            out = ofSize(eng::Size(n[0], n[1]));
            return true;
    }
    // Every listed type returns inside the switch; this is reached only by a value outside the
    // enum.
    return false;
}

bool LayoutValue::typeFromName(const std::string& name, Type& out) {
    // Names are compared exactly, case included; an unknown one returns false and leaves out as it
    // was. A new Type needs an entry here and a case in parse.
    static const std::pair<const char*, Type> names[] = {
        {"float", Type::Float}, {"int", Type::Int},     {"bool", Type::Bool}, {"string", Type::String},
        {"color", Type::Color}, {"point", Type::Point}, {"size", Type::Size},
    };
    for (auto& [text, type] : names)
        if (name == text) {
            out = type;
            return true;
        }
    return false;
}

}  // namespace eng
