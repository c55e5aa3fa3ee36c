// ConfigColor: colours by team (the link markers on building labels).
#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "game/resources/config/ConfigRecord.h"

class ConfigColor : public ConfigRecord<ConfigColor> {
public:
    static constexpr const char* kAssetName = "ConfigColor";
    void Read(const nlohmann::json& json);

    std::vector<glm::vec4> m_Buildings;
};
