// stoneridge_levels: writes the generated shipped levels, the level-path table and the
// opponents' entry graph per level (ConfigTree) into a content folder. The hand-made levels (1 to 7, and the three large cities of the first
// release at 108, 118 and 128) are left as they are. The variants table below is the
// designer's hand on the curve: a level that the harness found badly balanced gets
// another draw.
// Usage: stoneridge_levels <content/Resources folder> [--from N] [--to N]
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "tools/levels/LevelGenerator.h"

namespace {

constexpr int kFirstGenerated = 8;
constexpr int kLevels = 146;
const std::set<int> kHandMade = {108, 118, 128};

// Levels redrawn after playing them with the harness, and how often.
const std::map<int, int> kVariants = {
    {14, 1}, {31, 1}, {41, 1}, {52, 1}, {58, 1}, {60, 1}, {68, 1}, {75, 1},
    {76, 1}, {78, 1}, {84, 1}, {95, 2}, {109, 1}, {110, 1}, {119, 1}, {122, 1},
    {124, 1}, {130, 1}, {131, 2}, {132, 1}, {136, 1}, {138, 2}, {141, 1}, {144, 2},
    {145, 6},
};

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "stoneridge_levels: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: stoneridge_levels <content/Resources folder> [--from N] [--to N]\n");
        return 2;
    }
    const std::string root = argv[1];
    int from = kFirstGenerated, to = kLevels;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--from") from = std::max(kFirstGenerated, value);
        else if (option == "--to") to = std::min(kLevels, value);
    }
    bool ok = true;
    for (int level = from; level <= to; ++level) {
        if (kHandMade.count(level)) continue;
        const auto v = kVariants.find(level);
        ok = Write(root + "/DataAsset/Level/Level_" + std::to_string(level) + ".asset",
                   tools::LevelGenerator::Generate(level, v == kVariants.end() ? 0 : v->second)) && ok;
    }
    ok = Write(root + "/DataAsset/Excel/LevelPath.json", tools::LevelGenerator::LevelPath(kLevels)) && ok;
    ok = Write(root + "/DataAsset/Config/ConfigTree.json", tools::LevelGenerator::EntryTrees(kLevels)) && ok;
    std::printf("wrote levels %d to %d, the level-path table and the entry graphs\n", from, to);
    return ok ? 0 : 1;
}
