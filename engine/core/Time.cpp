// Clock arithmetic of the frame loop; times accumulate in double to avoid drift.
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

detail::TimeState Time::s_;

void Time::SetFixedDeltaTime(float step) {
    if (step > 0.0f && std::isfinite(step)) s_.fixedDelta = step;
}

int Time::BeginFrame(float unscaledDelta) {
    if (!(unscaledDelta >= 0.0f) || !std::isfinite(unscaledDelta)) unscaledDelta = 0.0f;
    s_.inFrame = true;
    s_.unscaledDelta = unscaledDelta;
    s_.unscaledTime += unscaledDelta;
    s_.delta = unscaledDelta * s_.timeScale;
    s_.time += s_.delta;
    int due = 0;
    // A fixed step is due each time fixed time can advance without passing game time.
    while (s_.fixedTime + s_.fixedDelta <= s_.time + 1e-9 && due < kMaxFixedStepsPerFrame) {
        s_.fixedTime += s_.fixedDelta;
        ++due;
    }
    if (due == kMaxFixedStepsPerFrame && s_.fixedTime + s_.fixedDelta <= s_.time)
        s_.fixedTime = s_.time;  // drop the backlog rather than spiral
    // Fixed steps run at the times they stand for; they are replayed by the loop.
    s_.fixedTime -= due * static_cast<double>(s_.fixedDelta);
    return due;
}

void Time::BeginFixedStep() {
    s_.inFixedStep = true;
    s_.fixedTime += s_.fixedDelta;
}

void Time::EndFixedStep() {
    s_.inFixedStep = false;
    ++s_.fixedSteps;
}

}  // namespace engine
