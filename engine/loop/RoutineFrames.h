// RoutineFrames: recycled memory for routine (coroutine) frames. A game schedules many
// short waits a second (a soldier's first step, a link's next soldier, a stun), and each
// routine's frame would be a heap allocation; freed frames are kept per size class (steps
// of 64 bytes up to 2 KB) for the next routine of that size. Per thread, so a frame freed
// on another thread is merely kept there.
#pragma once

#include <cstddef>

namespace engine {

class RoutineFrames {
public:
    static constexpr std::size_t kStep = 64, kLargest = 2048;
    // Memory for a frame of `size` bytes.
    static void* Take(std::size_t size);
    // Back for the next frame of its size class (`size` as asked from Take).
    static void Give(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
