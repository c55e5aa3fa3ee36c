// LevelStars: the rules, the bests and their keys.
#include "game/frontend/LevelStars.h"

#include <cmath>

#include "game/resources/config/ConfigStars.h"

std::array<bool, LevelStars::kRules> LevelStars::Earned(const Outcome& outcome, float par) {
    // The stars climb: the third asks the second's par time as well.
    const bool inTime = outcome.time <= par;
    return {true, inTime, inTime && outcome.buildingsLost == 0};
}

float LevelStars::ParTime(int levelId) {
    const ConfigStars* config = ConfigStars::i();
    return config ? config->ParTime(levelId) : ConfigStars().ParTime(levelId);
}

int LevelStars::BestStars(int level) { return LocalData::GetInt(StarsKey + std::to_string(level), 0); }

float LevelStars::BestTime(int level) { return LocalData::GetFloat(BestTimeKey + std::to_string(level), 0.0f); }

LevelStars::Result LevelStars::Judge(int level, int levelId, const Outcome& outcome, LocalData::Batch& batch) {
    Result r;
    r.par = ParTime(levelId);
    // A tenth of a second is what the panel shows; the par is judged on the same figure.
    r.time = std::round(std::max(outcome.time, 0.0f) * 10.0f) / 10.0f;
    r.earned = Earned({r.time, outcome.buildingsLost}, r.par);
    for (bool e : r.earned) r.stars += e ? 1 : 0;
    const int oldStars = BestStars(level);
    const float oldTime = BestTime(level);
    const bool firstWin = oldStars <= 0;
    r.bestStars = std::max(oldStars, r.stars);
    r.bestTime = firstWin || oldTime <= 0.0f ? r.time : std::min(oldTime, r.time);
    if (r.bestStars != oldStars) batch.SetInt(StarsKey + std::to_string(level), r.bestStars);
    if (r.bestTime != oldTime) batch.SetFloat(BestTimeKey + std::to_string(level), r.bestTime);
    r.newBest = !firstWin && (r.stars > oldStars || r.time < oldTime);
    return r;
}

std::string LevelStars::RuleText(int rule, float par) {
    switch (rule) {
        case 0: return "胜利";
        case 1: return std::to_string(static_cast<int>(std::lround(par))) + " 秒内获胜";
        default: return "并且不失一城";
    }
}
