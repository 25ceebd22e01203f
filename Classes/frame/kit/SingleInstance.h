// The game's single instances (`Class::_instance`): declared with GF_SINGLE_INSTANCE in the
// class, defined with GF_SINGLE_INSTANCE_DEFINE in its source. Each registers its reset, so
// tests can drop every one of them at once; class-level game state defined with
// GF_STATE_DEFINE and process-wide state (the sound manager, the installed services, the
// clock) register their resets too. The game itself never drops them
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

// Used by GF_STATE_DEFINE: registers putting `initial` back into `*where`, and gives `initial`.
template <class T>
T registeredState(const char* name, T* where, T initial) {
    registerInstanceReset(name, [where, initial] { *where = initial; });
    return initial;
}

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

// Defines a class-level variable of game state with its first value, and registers putting that
// value back with the single instances' resets, in the one line that defines it:
//   GF_STATE_DEFINE(PuzzleTurnManager, _currentTurn, PuzzleTurnManager::NO_TURN);
// The variable is declared `static T member;` in the class (not inline: the definition is here,
// so any use links the registration in).
#define GF_STATE_DEFINE(Owner, member, ...)                    \
    decltype(Owner::member) Owner::member = ::kit::registeredState( \
        #Owner "::" #member, &Owner::member, decltype(Owner::member)(__VA_ARGS__))

#define GF_SINGLE_INSTANCE(Class) \
    static Class* _instance;      \
    static void resetInstance()

#define GF_SINGLE_INSTANCE_DEFINE(Class)                                                  \
    Class* Class::_instance = nullptr;                                                    \
    void Class::resetInstance() { ::kit::dropInstance(_instance); }                       \
    static const bool gf_instanceResetRegistered_##Class =                                \
        ::kit::registerInstanceReset(#Class, [] { Class::resetInstance(); })
