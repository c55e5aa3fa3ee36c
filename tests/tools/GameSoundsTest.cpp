// The game's sounds in the content folder are what their recipes synthesise: a recipe
// changed without running stoneridge_sounds (or a clip edited by hand) fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tools/sounds/SoundSets.h"

namespace {

const std::filesystem::path kFolder = std::filesystem::path(STONERIDGE_RESOURCE_ROOT) / "Audio";

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameSounds, CommittedClipsMatchTheirRecipes) {
    std::set<std::string> names;
    for (const tools::SoundRecipe& recipe : tools::SoundSets::All()) {
        EXPECT_TRUE(names.insert(recipe.name).second) << "two recipes named " << recipe.name;
        const auto committed = ReadFile(kFolder / (recipe.name + ".wav"));
        ASSERT_FALSE(committed.empty()) << recipe.name << " is missing (run stoneridge_sounds content/Resources/Audio)";
        const auto made = tools::SoundSynth::Wav(tools::SoundSets::Render(recipe));
        ASSERT_EQ(committed.size(), made.size()) << recipe.name;
        ASSERT_TRUE(std::equal(made.begin(), made.begin() + 44, committed.begin())) << recipe.name << ": header";
        // Optimisation levels may round a float differently: a step or two of 32767 is
        // the same sound.
        int worst = 0;
        for (std::size_t i = 44; i + 1 < made.size(); i += 2) {
            const int a = std::int16_t(made[i] | made[i + 1] << 8), b = std::int16_t(committed[i] | committed[i + 1] << 8);
            worst = std::max(worst, std::abs(a - b));
        }
        EXPECT_LE(worst, 2) << recipe.name << " differs from its recipe (run stoneridge_sounds)";
    }
    for (const auto& entry : std::filesystem::directory_iterator(kFolder))
        EXPECT_TRUE(names.count(entry.path().stem().string())) << entry.path().filename() << " has no recipe";
}

// What the table promises of the clips: effects short, music loops of 20 to 40 seconds,
// and nothing clipped.
TEST(GameSounds, EffectsAreShortMusicLoopsAndNothingClips) {
    for (const tools::SoundRecipe& recipe : tools::SoundSets::All()) {
        const auto pcm = tools::SoundSets::Render(recipe);
        const float seconds = float(pcm.size()) / tools::SoundSynth::kRate;
        if (recipe.loop) {
            EXPECT_GE(seconds, 20.0f) << recipe.name;
            EXPECT_LE(seconds, 40.0f) << recipe.name;
        } else {
            EXPECT_LE(seconds, 2.0f) << recipe.name;
        }
        int peak = 0;
        for (std::int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 3000) << recipe.name << " is nearly silent";
        EXPECT_LT(peak, 32767) << recipe.name << " clips";
    }
}

TEST(GameSounds, WavHeaderDescribesMonoSixteenBitPcm) {
    const auto wav = tools::SoundSynth::Wav({1, -1, 300});
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[22], 1);                               // channels
    EXPECT_EQ(wav[24] | wav[25] << 8, tools::SoundSynth::kRate);
    EXPECT_EQ(wav[34], 16);                              // bits
    EXPECT_EQ(wav[40], 6);                               // data bytes
    EXPECT_EQ(std::int16_t(wav[48] | wav[49] << 8), 300);
}

}  // namespace
