// Fuzz target: a pack version file (the server's or the phone's), read line by line as
// the version check reads it, quietly and with its log lines, written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "game/online/PackVersionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Boot();
    std::vector<std::string> lines;
    std::string line;
    for (char c : fuzz::FuzzGame::Text(data, size)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    const auto quiet = PackVersionFile::ReadQuietly(lines, "AssetBundleVersion.txt");
    quiet.WriteNotes();
    PackVersionFile file = PackVersionFile::Parse(lines, "LocalAssetBundleVersion.txt");
    const PackVersionFile again = PackVersionFile::Parse(file.Lines(), "LocalAssetBundleVersion.txt");
    for (const PackInfo& pack : again.packs) {
        (void)file.Find(pack.id);
        file.Set(pack);
    }
    return 0;
}
