// LevelStars: a won level's stars and the level's bests. Three rules a player can read on
// the win panel, one star each, each asking what the one before it asked and more: the
// level won; won within its par time; within it and without losing a building. The best stars and the best time of each level are kept in the
// player store under keys of their own (the level counter and every other key untouched);
// a best only ever improves.
#pragma once

#include <array>
#include <string>

#include "game/framework/LocalData.h"

class LevelStars {
  public:
    static constexpr int kRules = 3;
    static constexpr const char* StarsKey = "LocalKeyLevelStars";        // + level number
    static constexpr const char* BestTimeKey = "LocalKeyLevelBestTime";  // + level number

    // How a won level went.
    struct Outcome {
        float time = 0.0f;      // game seconds from loading to the win
        int buildingsLost = 0;  // the player's buildings taken meanwhile
    };
    // What a win earned and what it did to the level's bests.
    struct Result {
        std::array<bool, kRules> earned{};  // won, within par, within par and nothing lost
        int stars = 0;
        float time = 0.0f;  // this win's time, rounded to a tenth of a second
        float par = 0.0f;
        int bestStars = 0;      // after this win
        float bestTime = 0.0f;  // after this win
        bool newBest = false;   // a best of an earlier win was beaten (not the first win)
    };

    // The rules applied to one win against the par time `par`.
    static std::array<bool, kRules> Earned(const Outcome& outcome, float par);
    // The par time of the level description `levelId`, from the stars' record.
    static float ParTime(int levelId);
    // The stored bests of level `level` (0 when it was never won).
    static int BestStars(int level);
    static float BestTime(int level);
    static bool IsWon(int level) { return BestStars(level) > 0; }
    // Judges a win of level `level` (description `levelId`) and puts the bests it
    // improves into `batch`, which the caller commits with the rest of the win.
    static Result Judge(int level, int levelId, const Outcome& outcome, LocalData::Batch& batch);
    // The rule's line on the win panel, e.g. "60 秒内获胜" for the par rule.
    static std::string RuleText(int rule, float par);
};
