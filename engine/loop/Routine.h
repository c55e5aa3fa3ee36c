// Routine: a C++20 coroutine that waits across frames, owned by a component.
//   Routine Blink() { while (true) { co_await Seconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
// Waits: NextFrame, Seconds (game time), UnscaledSeconds, FixedSteps, Until(predicate),
// and another Routine (the caller resumes once it has finished).
// Pass coroutine parameters by value: references would outlive their frames.
// g++ 12 destroys non-trivial temporaries of a co_await expression twice: give an Until
// whose predicate captures owning values a name first (`Until wait{...}; co_await wait;`).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/loop/RoutineFrames.h"

namespace engine {

class RoutineRunner;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, UnscaledTime, FixedSteps, Until, Child };
    Kind kind = Kind::None;
    double until = 0.0;          // GameTime / UnscaledTime: resume at this clock value
    long long fixedSteps = 0;    // FixedSteps: resume once the step counter reaches this
    long long afterFrame = 0;    // never resume in the frame the wait began
    std::function<bool()> predicate;  // Until
    std::uint64_t child = 0;     // Child: routine id to wait for
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        std::uint64_t id = 0;
        RoutineRunner* runner = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        // Frames come from recycled memory: routines are started many times a second.
        static void* operator new(std::size_t size) { return RoutineFrames::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Give(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over (to the runner).
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await on a routine: runs it under the same owner and waits for its end.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle caller);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Resumes on the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time have passed (at the earliest on the next frame).
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of real time have passed (at the earliest on the next frame).
struct UnscaledSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after `steps` fixed steps; 0 or less does not wait.
struct FixedSteps {
    int steps = 1;
    bool await_ready() const noexcept { return steps <= 0; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the first routine pass, from the next frame on, where the predicate holds.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
