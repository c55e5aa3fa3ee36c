// Time: the clocks of the frame loop. Game time is scaled (time scale 0 stops it),
// unscaled time is real time since start. The Application advances both once per frame;
// headless tests drive them with explicit deltas.
#pragma once

namespace engine {

namespace detail {
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float timeScale = 1.0f;
    float fixedDelta = 0.02f;
    long long frame = 0;
    long long fixedSteps = 0;
    bool inFixedStep = false;
    bool inFrame = false;
};
}  // namespace detail

class Time {
public:
    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDelta : s_.delta; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static float unscaledDeltaTime() { return s_.unscaledDelta; }
    static float realtimeSinceStartup() { return static_cast<float>(s_.unscaledTime); }
    static float timeScale() { return s_.timeScale; }
    // Negative scales are taken as 0.
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0.0f ? 0.0f : scale; }
    static float fixedDeltaTime() { return s_.fixedDelta; }
    static void SetFixedDeltaTime(float step);
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }
    static long long frameCount() { return s_.frame; }
    static long long fixedStepCount() { return s_.fixedSteps; }
    static bool inFixedStep() { return s_.inFixedStep; }

    // Driven by the Application:
    // starts a frame of `unscaledDelta` real seconds and returns how many fixed steps are due.
    static int BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void EndFrame() {
        ++s_.frame;
        s_.inFrame = false;
    }
    // True from BeginFrame to EndFrame, false between frames.
    static bool inFrame() { return s_.inFrame; }

    // Back to the state of a fresh process (tests).
    static void Reset() { s_ = detail::TimeState{}; }

    // Fixed steps due in one frame are capped so a long stall cannot snowball.
    static constexpr int kMaxFixedStepsPerFrame = 64;

private:
    static detail::TimeState s_;
};

}  // namespace engine
