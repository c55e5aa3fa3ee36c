// ConfigStars: what a won level's stars ask for and what a city won before pays when
// played again. The par times are written by the balancing harness from the strong
// reference player's times (`simulate --ladder ... --par FILE`).
#pragma once

#include <vector>

#include "game/resources/config/ConfigRecord.h"

class ConfigStars : public ConfigRecord<ConfigStars> {
public:
    static constexpr const char* kAssetName = "ConfigStars";
    void Read(const nlohmann::json& json);

    // The par time of the level description `levelId` (from 1), in game seconds: the
    // listed one, or m_DefaultParTime for a level the list does not reach.
    float ParTime(int levelId) const;

    std::vector<float> m_ParTime;    // game seconds by level, level 1 first
    float m_DefaultParTime = 120.0f;  // for levels past the list
    int m_ReplayGold = 10;            // paid by a win of a city replayed from the map
};
