// A small tagged value: what a layout file's custom property or keyframe carries.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/layout/LayoutNumbers.h"

namespace eng {

class LayoutValue {
public:
    enum class Type { Float, Int, Bool, String, Color, Point, Size };

    LayoutValue() = default;
    static LayoutValue ofFloat(float v);
    static LayoutValue ofInt(int v);
    static LayoutValue ofBool(bool v);
    static LayoutValue ofString(std::string v);
    static LayoutValue ofColor(Color3B v);
    static LayoutValue ofPoint(Vec2 v);
    static LayoutValue ofSize(eng::Size v);
    // Reads text of the given type: finite numbers (an int must fit an int: an oversized one is
    // refused, never cut), bool "true"/"false"/"1"/"0", colour "r,g,b" of 0..255, point and size
    // "a,b". False (and out unchanged) when the text does not fit the type.
    static bool parse(Type type, const std::string& text, LayoutValue& out);
    // The type named in a file ("float", "int", "bool", "string", "color", "point", "size").
    static bool typeFromName(const std::string& name, Type& out);

    Type getType() const { return _type; }
    // Numbers convert between float and int (a float beyond an int's range gives its nearest end);
    // other kinds give their zero for a mismatched read.
    float asFloat() const;
    int asInt() const;
    bool asBool() const { return _type == Type::Bool ? _number[0] != 0 : false; }
    const std::string& asString() const { return _text; }
    Color3B asColor() const;
    Vec2 asPoint() const { return (_type == Type::Point || _type == Type::Size) ? Vec2(_number[0], _number[1]) : Vec2(); }
    eng::Size asSize() const {
        return (_type == Type::Point || _type == Type::Size) ? eng::Size(_number[0], _number[1]) : eng::Size();
    }

private:
    Type _type = Type::Int;
    float _number[3] = {0, 0, 0};
    int _integer = 0;  // an int keeps every digit (a float would round above 2^24)
    std::string _text;
};

}  // namespace eng
