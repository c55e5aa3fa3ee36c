// Ref<T>: a safe reference to a game object or component. It reads as none once the
// object is freed; dereferencing a dead reference throws NullReference instead of
// touching freed memory.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>

#include "engine/core/Object.h"

namespace engine {

class NullReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->Handle() : ObjectHandle{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The object, or nullptr once it is gone.
    T* get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    ObjectHandle handle() const { return handle_; }

    // Two references are equal when they were made from the same object, alive or not.
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    T& Checked() const {
        T* object = get();
        if (!object) throw NullReference("reference to a destroyed or missing object");
        return *object;
    }
    ObjectHandle handle_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return (std::size_t(r.handle().index) << 32) ^ r.handle().generation;
    }
};
