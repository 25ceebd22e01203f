// Boxed values carried as notification payloads and user objects.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace eng {

class Integer : public Ref {
public:
    static Integer* create(int value);  // autoreleased
    explicit Integer(int value) : _value(value) {}
    int getValue() const { return _value; }

private:
    int _value;
};

class String : public Ref {
public:
    static String* create(const std::string& value);  // autoreleased
    explicit String(std::string value) : _value(std::move(value)) {}
    const std::string& getString() const { return _value; }
    const char* getCString() const { return _value.c_str(); }

private:
    std::string _value;
};

}  // namespace eng
