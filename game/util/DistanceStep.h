// DistanceStep: how far a move that covers a set distance goes this frame, so that the
// moves of every frame add up to the distance exactly (the last frame takes what is left).
#pragma once

// Takes up to `step` from `remain`; returns what was taken and clears `running` when
// nothing is left.
inline float TakeDistanceStep(float& remain, float step, bool& running) {
    if (remain > step) {
        remain -= step;
        return step;
    }
    const float last = remain;
    remain = 0.0f;
    running = false;
    return last;
}
