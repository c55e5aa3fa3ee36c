// Fuzz target: a level file as the level editor reads it (comments allowed, the ordered
// document kept for the write-back), the city written back with the file's spelling and
// read again, and the level-path table of the editor's content folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "game/devtools/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Boot();
    const std::string file = fuzz::FuzzGame::WriteFile("Level_Fuzz.asset", data, size);
    nlohmann::ordered_json document;
    const auto city = LevelFile::Read(file, "Level_Fuzz", &document);
    if (city) {
        const std::string written = LevelFile::Write(**city, &document);
        const std::string again = fuzz::FuzzGame::WriteFile(
            "Level_Fuzz2.asset", reinterpret_cast<const std::uint8_t*>(written.data()), written.size());
        (void)LevelFile::Read(again, "Level_Fuzz2");
    }
    // The table as a content folder of its own holds it.
    const std::string content = fuzz::FuzzGame::Scratch() + "/table";
    std::filesystem::create_directories(content + "/DataAsset/Excel");
    fuzz::FuzzGame::WriteFile("table/DataAsset/Excel/LevelPath.json", data, size);
    (void)LevelFile::ReadLevelPath(content);
    return 0;
}
