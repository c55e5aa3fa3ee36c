// The weighted draw of a random selector's order: one draw per position, without
// replacement, into the buffers sized when the graph was built (no allocation per start).
#include "engine/bt/RandomSelector.h"

#include <cmath>

#include "engine/core/Random.h"

namespace engine::bt {

std::string RandomSelector::CheckSetup() const {
    if (!weights.empty() && weights.size() != children().size())
        return "weights: " + std::to_string(weights.size()) + " given for " +
               std::to_string(children().size()) + " children";
    for (float w : weights)
        if (!(w >= 0.0f) || !std::isfinite(w))
            return "weights: each must be a finite number of at least 0";
    return {};
}

void RandomSelector::OnChildrenSet() {
    Composite::OnChildrenSet();
    left_.resize(children().size());
}

void RandomSelector::Arrange() {
    const std::size_t n = children().size();
    for (std::size_t i = 0; i < n; ++i) left_[i] = weights.empty() ? 1.0f : weights[i];
    count_ = 0;
    for (std::size_t pos = 0; pos < n; ++pos) {
        // Summed afresh each draw: subtracting would leave rounding crumbs that look like
        // weight where none is left.
        float total = 0.0f;
        for (std::size_t i = 0; i < n; ++i) total += left_[i];
        if (total <= 0.0f) break;
        const float r = Random::Range(0.0f, total);
        // The child whose slice of [0, total] holds r; the last child with weight also
        // takes the top end, which the draw includes.
        std::size_t pick = n;
        float acc = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            if (left_[i] <= 0.0f) continue;
            pick = i;
            acc += left_[i];
            if (r < acc) break;
        }
        order_[pos] = static_cast<int>(pick);
        left_[pick] = 0.0f;
        ++count_;
    }
}

}  // namespace engine::bt
