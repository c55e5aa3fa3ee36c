// Wait: an end time on the game clock, moved by the length of any pause.
#include "engine/bt/Wait.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine::bt {

// Waits for a fixed or random length of game time. OnStart picks the length and sets the end time,
// OnUpdate compares the clock with it, and OnPause trades the end time for the time left and back
// again. CheckSetup returns an empty string when the settings are usable.
std::string Wait::CheckSetup() const {
    if (!std::isfinite(duration) || duration < 0.0f)
        return "duration: a finite number of seconds of at least 0";
    if (randomWait && (!std::isfinite(randomWaitMin) || !std::isfinite(randomWaitMax) ||
                       randomWaitMin < 0.0f || randomWaitMax < 0.0f))
        return "randomWaitMin, randomWaitMax: finite numbers of seconds of at least 0";
    return {};
}

void Wait::OnStart() {
    length_ = randomWait ? Random::Range(randomWaitMin, randomWaitMax) : duration;
    endsAt_ = Time::timeAsDouble() + length_;
    paused_ = false;
}

TaskStatus Wait::OnUpdate() {
    return Time::timeAsDouble() >= endsAt_ ? TaskStatus::Success : TaskStatus::Running;
}

void Wait::OnPause(bool paused) {
    // A repeated pause must not measure again, since the clock may have moved on. Ending at 10 and
    // paused at 7 stores 3; resumed at 20, the wait ends at 23.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused)
        leftWhenPaused_ = endsAt_ - Time::timeAsDouble();
    else
        endsAt_ = Time::timeAsDouble() + leftWhenPaused_;
}

double Wait::timeLeft() const {
    if (!running()) return 0.0;
    const double left = paused_ ? leftWhenPaused_ : endsAt_ - Time::timeAsDouble();
    // The clock can pass the end before the next update, so a negative remainder shows as 0.
    return left > 0.0 ? left : 0.0;
}

std::string Wait::Describe() const {
    if (!running()) return {};
    char text[48];
    std::snprintf(text, sizeof text, "%.2f of %.2f s left", timeLeft(), length_);
    return text;
}

}  // namespace engine::bt
