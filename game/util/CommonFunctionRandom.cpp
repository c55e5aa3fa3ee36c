// Random choices of CommonFunction, all drawn from the engine's shared generator so a
// seeded run repeats itself.
#include "engine/core/Random.h"
#include "game/util/CommonFunction.h"

bool CommonFunction::RandomSucceed(float chance) { return chance >= engine::Random::Range(0.0f, 100.0f); }

float CommonFunction::RandomSwing(float target, float swing) {
    if (swing == 0.0f) return target;
    return target + engine::Random::Range(-swing, swing);
}

std::vector<float> CommonFunction::ListIntToProgress(const std::vector<int>& list) {
    long long total = 0;
    for (int v : list) total += v;
    std::vector<float> out;
    long long run = 0;
    for (int v : list) {
        run += v;
        // A zero total (a city without scores) gives empty shares rather than NaN.
        out.push_back(total != 0 ? static_cast<float>(run) / static_cast<float>(total) : 0.0f);
    }
    return out;
}

int CommonFunction::RandomIndexByProgress(const std::vector<float>& list) {
    const float draw = engine::Random::value();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] > draw) return static_cast<int>(i);
    return 0;
}

int CommonFunction::RandomIndexByWeight2(const std::vector<float>& cumulative) {
    if (cumulative.empty() || cumulative.back() <= 0.0f) return 0;
    const float draw = engine::Random::Range(0.0f, cumulative.back());
    for (std::size_t i = 0; i < cumulative.size(); ++i)
        if (draw < cumulative[i]) return static_cast<int>(i);
    // A draw of exactly the total belongs to the last entry with weight.
    for (std::size_t i = cumulative.size(); i-- > 0;)
        if (i == 0 || cumulative[i] > cumulative[i - 1]) return static_cast<int>(i);
    return 0;
}

int CommonFunction::RandomIndexByWeight(const std::vector<float>& weights) {
    std::vector<float> cumulative;
    float run = 0.0f;
    for (float w : weights) {
        run += w > 0.0f ? w : 0.0f;  // a negative weight is never drawn
        cumulative.push_back(run);
    }
    return RandomIndexByWeight2(cumulative);
}
