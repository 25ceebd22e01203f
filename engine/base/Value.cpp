// Boxed integer and string payloads.
#include "engine/base/Value.h"

namespace eng {

Integer* Integer::create(int value) {
    auto* boxed = new Integer(value);
    boxed->autorelease();
    return boxed;
}

String* String::create(const std::string& value) {
    auto* boxed = new String(value);
    boxed->autorelease();
    return boxed;
}

}  // namespace eng
