// LevelGenerator: writes the description of a shipped level from its number, seeded so
// the same number always gives the same city. A difficulty curve over the numbers decides
// how many teams play, how strong their openings are, how many walls shape the paths,
// which levels carry a robot script and how many attack and defence buildings stand.
// The harness (`stoneridge simulate`) then tells whether the curve holds; a level that
// plays badly gets another variant (another draw of the same curve).
#pragma once

#include <string>

namespace tools {

class LevelGenerator {
  public:
    // The level description of level `level` (8 and up), drawn `variant` times over,
    // in the format of docs/content.md.
    static std::string Generate(int level, int variant);
    // The level-path table for levels 1 to `levels`.
    static std::string LevelPath(int levels);
    // The opponents' entry graph of each level (ConfigTree): easy while the player learns
    // (to 20), normal through the middle (to 100), hard at the end.
    static std::string EntryTrees(int levels);
};

}  // namespace tools
