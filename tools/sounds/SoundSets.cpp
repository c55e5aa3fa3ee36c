// Every sound recipe in one list, and rendering one.
#include "tools/sounds/SoundSets.h"

#include "tools/sounds/GameMusic.h"
#include "tools/sounds/GameSounds.h"

namespace tools {

const std::vector<SoundRecipe>& SoundSets::All() {
    // Built on the first call and kept, so later calls return the same list, effects before music.
    static const std::vector<SoundRecipe> all = [] {
        std::vector<SoundRecipe> r = GameSounds::Recipes();
        for (SoundRecipe& m : GameMusic::Recipes()) r.push_back(std::move(m));
        return r;
    }();
    return all;
}

std::vector<std::int16_t> SoundSets::Render(const SoundRecipe& recipe) {
    SoundSynth synth(recipe.seconds);
    recipe.play(synth);
    // Pcm() reads only the main buffer, so a loop's tail must be folded in first.
    if (recipe.loop) synth.Fold();
    return synth.Pcm();
}

}  // namespace tools
