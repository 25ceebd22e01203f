// Shared helpers of the widget classes: the create-then-init pattern every widget follows.
#pragma once

#include <utility>

namespace eng::widgetdetail {

// Makes a T, runs the given initialiser on it and hands it to the autorelease pool;
// null (and nothing leaked) when the initialiser fails.
template <class T, class Init>
T* createWith(Init&& init) {
    T* object = new T;
    if (!init(object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace eng::widgetdetail
