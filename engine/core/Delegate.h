// Delegate<Args...>: a callback that is the pair (receiver, method). Two delegates made
// from the same receiver and method compare equal and hash alike, so a listener can
// unregister by building a fresh delegate, and tables can be keyed by delegates; an
// engine object born at a freed one's address is another receiver.
// A delegate whose receiver is an engine Object holds it by handle: once the receiver is
// freed the delegate reads as dead and calling it does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    // A method of a receiver: Delegate(this, &Building::OnScoreTick).
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    Delegate(T* receiver, M method) : receiver_(receiver), thunk_(&CallMethod<T, M>) {
        static_assert(sizeof(M) <= kMethodBytes, "member function pointer too large");
        std::memcpy(method_, &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (receiver) owner_ = static_cast<const Object*>(receiver)->Handle();
        }
    }

    // A free or static function, with no receiver.
    Delegate(void (*function)(Args...)) : thunk_(&CallFunction) {
        static_assert(sizeof(function) <= kMethodBytes);
        std::memcpy(method_, &function, sizeof(function));
    }

    // True when the delegate names a method (it may still be dead).
    explicit operator bool() const { return thunk_ != nullptr; }
    // False when empty, or when its receiver was an engine object that is gone.
    bool IsCallable() const {
        return thunk_ && (owner_.index == 0 || Object::Resolve(owner_) != nullptr);
    }
    // Calls the method; an empty delegate or a dead receiver makes this do nothing.
    void operator()(Args... args) const {
        if (IsCallable()) thunk_(*this, std::forward<Args>(args)...);
    }
    const void* receiver() const { return receiver_; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        // The thunk is left out on purpose: the same method reached through a base or a
        // derived receiver type is still the same callback. The handle is not: an object
        // made where a destroyed one lay shares its address but is another receiver, and
        // a table still holding the dead one's entry (the scheduler keeps those until they
        // are removed) must not take the new one's for it. A side made through a type
        // that is no engine object has no handle and compares by address alone.
        return a.receiver_ == b.receiver_ && std::memcmp(a.method_, b.method_, kMethodBytes) == 0 &&
               (a.owner_.index == 0 || b.owner_.index == 0 || a.owner_ == b.owner_);
    }

    std::size_t Hash() const {
        std::size_t h = std::hash<const void*>()(receiver_);
        std::uint64_t words[kMethodBytes / 8];
        std::memcpy(words, method_, kMethodBytes);
        for (std::uint64_t w : words) h = (h ^ std::hash<std::uint64_t>()(w)) * 0x100000001b3ull;
        return h;
    }

private:
    static constexpr std::size_t kMethodBytes = 16;
    using Thunk = void (*)(const Delegate&, Args...);

    // g++ 12 at -O3, once the whole call is inlined into the receiver's scope, takes the
    // virtual branch of a member-pointer call for a read of an uninitialised receiver.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    template <class T, class M>
    static void CallMethod(const Delegate& d, Args... args) {
        M method;
        std::memcpy(&method, d.method_, sizeof(M));
        (static_cast<T*>(const_cast<void*>(d.receiver_))->*method)(std::forward<Args>(args)...);
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    static void CallFunction(const Delegate& d, Args... args) {
        void (*function)(Args...);
        std::memcpy(&function, d.method_, sizeof(function));
        function(std::forward<Args>(args)...);
    }

    const void* receiver_ = nullptr;
    alignas(8) unsigned char method_[kMethodBytes] = {};
    Thunk thunk_ = nullptr;
    ObjectHandle owner_;
};

template <class... Args>
struct DelegateHash {
    std::size_t operator()(const Delegate<Args...>& d) const noexcept { return d.Hash(); }
};

}  // namespace engine

template <class... Args>
struct std::hash<engine::Delegate<Args...>> : engine::DelegateHash<Args...> {};
