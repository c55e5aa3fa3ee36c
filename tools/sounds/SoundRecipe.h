// SoundRecipe: one sound of the game as a name and the notes that synthesise it.
#pragma once

#include <functional>
#include <string>

#include "tools/sounds/SoundSynth.h"

namespace tools {

struct SoundRecipe {
    std::string name;  // file name without ".wav": the clip's resource id
    float seconds = 0;
    bool loop = false;  // a loop's tail is folded back onto its start, so it joins seamlessly
    std::function<void(SoundSynth&)> play;
};

}  // namespace tools
