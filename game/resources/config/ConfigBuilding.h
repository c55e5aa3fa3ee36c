// ConfigBuilding: building geometry, soldier caps, floors and the per-team effects.
#pragma once

#include <string>
#include <vector>

#include "game/resources/config/ConfigRecord.h"

class ConfigBuilding : public ConfigRecord<ConfigBuilding> {
public:
    static constexpr const char* kAssetName = "ConfigBuilding";
    void Read(const nlohmann::json& json);

    float m_Side = 2.0f;    // half the side of the square that blocks links through a building
    int m_humanMax = 50;    // most soldiers of one team alive at once
    std::vector<std::string> m_XiaoBingName;  // soldier template by team
    float floor = 0.3f;     // height of one floor
    std::vector<int> Score;  // ascending score thresholds, one per floor
    std::vector<std::string> m_EffectBox;   // floor-lost effect by team
    std::vector<std::string> m_EffectBall;  // capture effect by new team
};
