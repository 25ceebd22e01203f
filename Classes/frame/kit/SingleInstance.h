// The game's single instances (`Class::_instance`): declared with GF_SINGLE_INSTANCE in the
// class, defined with GF_SINGLE_INSTANCE_DEFINE in its source. Each registers its reset, so
// tests can drop every one of them at once; process-wide state (the sound manager, the
// installed services, the clock) registers its reset too. The game itself never drops them
// all: a new game resets only its own instances, each through Class::resetInstance().
#pragma once

#include <functional>
#include <type_traits>

#include "engine/base/Ref.h"

namespace kit {

// Runs every registered reset, in the reverse order of registration.
void resetAllInstances();
// Used by GF_SINGLE_INSTANCE_DEFINE; returns true so it can initialise a static.
bool registerInstanceReset(const char* name, std::function<void()> reset);

// A Ref instance is released (its holder's reference), any other is deleted.
template <class T>
void dropInstance(T*& instance) {
    T* old = instance;
    instance = nullptr;
    if (!old) return;
    if constexpr (std::is_base_of_v<eng::Ref, T>) {
        old->release();
    } else {
        delete old;
    }
}

}  // namespace kit

#define GF_SINGLE_INSTANCE(Class) \
    static Class* _instance;      \
    static void resetInstance()

#define GF_SINGLE_INSTANCE_DEFINE(Class)                                                  \
    Class* Class::_instance = nullptr;                                                    \
    void Class::resetInstance() { ::kit::dropInstance(_instance); }                       \
    static const bool gf_instanceResetRegistered_##Class =                                \
        ::kit::registerInstanceReset(#Class, [] { Class::resetInstance(); })
