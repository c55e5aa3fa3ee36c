// ConfigTime: the battle's rhythms: score growth and the soldier interval per link count.
#pragma once

#include <vector>

#include "game/resources/config/ConfigRecord.h"

class ConfigTime : public ConfigRecord<ConfigTime> {
public:
    static constexpr const char* kAssetName = "ConfigTime";
    void Read(const nlohmann::json& json);

    float m_ScoreDur = 1.0f;         // seconds between score increments, and before the first
    std::vector<float> m_BattleDur;  // seconds between soldiers, by links in use at the source
};
