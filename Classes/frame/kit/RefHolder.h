// Holding a reference-counted object: KeepAlive keeps one alive for a scope (a handler that may
// remove its own node); RefHolder is a member or list slot that retains what it holds and
// releases what it drops, so each holder owns exactly one reference.
#pragma once

#include <utility>

namespace kit {

template <class T>
class RefHolder {
public:
    RefHolder() = default;
    explicit RefHolder(T* object) : _object(object) {
        if (_object) _object->retain();
    }
    RefHolder(const RefHolder& other) : RefHolder(other._object) {}
    RefHolder(RefHolder&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    RefHolder& operator=(RefHolder other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }
    ~RefHolder() {
        if (_object) _object->release();
    }

    void reset(T* object = nullptr) { *this = RefHolder(object); }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const RefHolder& other) const { return _object == other._object; }

private:
    T* _object = nullptr;
};

// A scope guard: the object outlives the scope even if its last other holder lets go inside it.
template <class T>
class KeepAlive {
public:
    explicit KeepAlive(T* object) : _holder(object) {}
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;
    T* get() const { return _holder.get(); }

private:
    RefHolder<T> _holder;
};

}  // namespace kit
