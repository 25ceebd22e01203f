// Reference counting and the per-frame autorelease pool.
#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefHolders.h"

namespace eng {

// The debug check asks every holder about every dying object, held or not.
Ref::~Ref() {
    if (refholders::LIFETIME_CHECKS || _heldByEngine) refholders::refDestroyed(this);
}

void Ref::retain() {
    GF_ASSERT(_referenceCount > 0, "retain of a released object");
    ++_referenceCount;
}

void Ref::release() {
    GF_ASSERT(_referenceCount > 0, "release of an object whose count is already 0");
    if (_referenceCount == 0) return;
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
    // Swap first: a destructor that autoreleases adds to the fresh list for the next drain.
    if (_objects.empty()) return;
    std::vector<Ref*> draining;
    draining.swap(_objects);
    for (Ref* object : draining) object->release();
    // Hand the buffer back when nothing new came in, so a steady frame allocates nothing.
    if (_objects.empty()) {
        draining.clear();
        _objects.swap(draining);
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace eng
