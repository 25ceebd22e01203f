// A reference-counted box carrying one value through a notification payload.
// Built on the sender's stack: it lives only while the post is delivered, so receivers copy
// the value and keep no pointer to the capsule.
#pragma once

#include "engine/base/Ref.h"

template <class T>
class ZelbarCapsule : public eng::Ref {
public:
    explicit ZelbarCapsule(const T& value) : _value(value) {}
    const T& getValue() const { return _value; }

private:
    T _value;
};
