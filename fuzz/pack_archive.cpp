// Fuzz target: a pack archive as it arrives (a zip file), unpacked into a fresh folder as
// the pack cache unpacks one, its entries' names and sizes checked on the way.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FuzzGame.h"
#include "game/online/PackArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Boot();
    const std::string zip = fuzz::FuzzGame::WriteFile("pack.zip", data, size);
    const std::string folder = fuzz::FuzzGame::Scratch() + "/unpacked";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    (void)PackArchive::Extract(zip, folder);
    std::filesystem::remove_all(folder, ec);
    return 0;
}
