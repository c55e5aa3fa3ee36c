// SoundSets: every sound the game synthesises (effects and music). The tool
// stoneridge_sounds writes them into content/Resources/Audio; a test renders them again
// and compares with the committed files, so recipe and clip never drift apart.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sounds/SoundRecipe.h"

namespace tools {

class SoundSets {
  public:
    static const std::vector<SoundRecipe>& All();
    // The recipe's clip as 16-bit samples at SoundSynth::kRate.
    static std::vector<std::int16_t> Render(const SoundRecipe& recipe);
};

}  // namespace tools
