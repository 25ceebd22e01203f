// Creating engine objects the one way: the creator's reference goes to the autorelease pool, so
// whoever keeps the object retains it.
#pragma once

#include <utility>

namespace kit {

// new T(args...) handed to the pool.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

// new T, then init(args...): a failed init frees the object and gives null.
template <class T, class... Args>
T* createInitialised(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// new T, then one of its own initialisers ((object->*init)(args...)), with the same rule.
template <class T, class Class, class... Params, class... Args>
T* createInitialised(bool (Class::*init)(Params...), Args&&... args) {
    T* object = new T();
    if (!(object->*init)(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace kit
