// ConfigOther: default cosmetic choices and the levels with the second camera set.
#pragma once

#include <string>
#include <vector>

#include "game/resources/config/ConfigRecord.h"

class ConfigOther : public ConfigRecord<ConfigOther> {
public:
    static constexpr const char* kAssetName = "ConfigOther";
    void Read(const nlohmann::json& json);

    std::string m_Modle;
    std::string m_Attack;
    std::string m_Defence;
    std::string m_Map;
    std::vector<int> m_Camera2;
};
