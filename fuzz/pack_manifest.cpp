// Fuzz target: a pack's "manifest.json", parsed and checked as a downloaded pack's is.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "game/online/PackManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Boot();
    const auto manifest = PackManifest::Parse(std::string(fuzz::FuzzGame::Text(data, size)));
    if (!manifest) return 0;
    for (const PackItem& item : manifest->items) (void)manifest->Find(item.id);
    return 0;
}
