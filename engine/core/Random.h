// Random: the game's seedable random source. Float draws include both ends, integer
// draws exclude the upper end (Range(0, 3) gives 0, 1 or 2).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed) { Engine().seed(seed); }
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included; the ends may come in either order.
    static float Range(float min, float max);
    // Uniform in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Back to the fixed default seed (tests).
    static void Reset() { InitState(kDefaultSeed); }

    static constexpr std::uint32_t kDefaultSeed = 5489u;

private:
    static std::mt19937& Engine();
};

}  // namespace engine
