// ConfigMaterial: render materials by team for buildings, links and towers, named in the
// asset by material id and resolved through the loader.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/MaterialAsset.h"
#include "game/resources/config/ConfigRecord.h"

class ConfigMaterial : public ConfigRecord<ConfigMaterial> {
public:
    using Materials = std::vector<std::shared_ptr<const engine::MaterialAsset>>;
    static constexpr const char* kAssetName = "ConfigMaterial";
    void Read(const nlohmann::json& json);

    Materials m_Buildings;
    Materials m_Link;  // [0] while the dragged line is clear, [1] while it is blocked
    Materials m_FinishLink;
    Materials m_NormalTop, m_NormalTower;
    Materials m_AttackTop, m_AttackTower;
    Materials m_DefenseTop, m_DefenseTower;
};
