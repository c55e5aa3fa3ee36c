// ConfigSpeed: the soldiers' walking speed factor.
#pragma once

#include "game/resources/config/ConfigRecord.h"

class ConfigSpeed : public ConfigRecord<ConfigSpeed> {
public:
    static constexpr const char* kAssetName = "ConfigSpeed";
    void Read(const nlohmann::json& json);

    float m_Human = 2.0f;
};
