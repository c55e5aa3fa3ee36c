// stoneridge_sounds: synthesises the game's sound effects and music into a folder as WAV
// files (the repository keeps them in content/Resources/Audio).
// Usage: stoneridge_sounds <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/sounds/SoundSets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const tools::SoundRecipe& recipe : tools::SoundSets::All()) {
        const auto wav = tools::SoundSynth::Wav(tools::SoundSets::Render(recipe));
        const std::string file = (folder / (recipe.name + ".wav")).string();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        if (!out) {
            std::fprintf(stderr, "stoneridge_sounds: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
