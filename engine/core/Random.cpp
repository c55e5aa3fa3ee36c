// Draws built on mt19937 so a seed gives the same sequence on every machine
// (the standard distributions are not portable across library versions).
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(kDefaultSeed);
    return engine;
}

float Random::value() {
    // 2^24 + 1 equally likely steps, so 0 and 1 are both reachable.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uint32_t k;
    do {
        k = Engine()() >> 7;  // 25 bits
    } while (k > kSteps);
    return static_cast<float>(k) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
    std::uint64_t draw;
    do {
        draw = Engine()();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine
