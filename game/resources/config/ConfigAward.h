// ConfigAward: the reward of a won level.
#pragma once

#include "game/resources/config/ConfigRecord.h"

class ConfigAward : public ConfigRecord<ConfigAward> {
public:
    static constexpr const char* kAssetName = "ConfigAward";
    void Read(const nlohmann::json& json);

    int m_Gold = 50;  // gold paid for a won level
};
