// Expected<T>: the result of an operation that can fail on outside input (a file, a
// device, a request): either a value or the text of what went wrong. The engine's stand-in
// for C++23's std::expected; callers test it, read the value or the error, never both.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Assert.h"

namespace engine {

// The failure side of an Expected: a one-line reason that names the file or the value.
struct Unexpected {
    std::string error;
};

inline Unexpected Fail(std::string error) { return Unexpected{std::move(error)}; }

template <typename T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(Unexpected failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    // Reading the value of a failure is a programmer error.
    T& value() & {
        SR_ASSERT(has_value(), "Expected::value() on a failure");
        return std::get<0>(state_);
    }
    const T& value() const& {
        SR_ASSERT(has_value(), "Expected::value() on a failure");
        return std::get<0>(state_);
    }
    T&& value() && {
        SR_ASSERT(has_value(), "Expected::value() on a failure");
        return std::get<0>(std::move(state_));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T value_or(T fallback) const& { return has_value() ? std::get<0>(state_) : std::move(fallback); }

    // The reason of a failure; empty for a value.
    const std::string& error() const {
        static const std::string none;
        return has_value() ? none : std::get<1>(state_);
    }

private:
    std::variant<T, std::string> state_;
};

// An operation that succeeds with nothing to return.
template <>
class [[nodiscard]] Expected<void> {
public:
    Expected() = default;
    Expected(Unexpected failure) : error_(std::move(failure.error)) {}

    bool has_value() const { return !error_.has_value(); }
    explicit operator bool() const { return has_value(); }
    const std::string& error() const {
        static const std::string none;
        return error_ ? *error_ : none;
    }

private:
    std::optional<std::string> error_;
};

}  // namespace engine
