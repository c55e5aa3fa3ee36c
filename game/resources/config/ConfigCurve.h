// ConfigCurve: the easing curve of the tutorial finger movements.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "game/resources/config/ConfigRecord.h"

class ConfigCurve : public ConfigRecord<ConfigCurve> {
public:
    static constexpr const char* kAssetName = "ConfigCurve";
    void Read(const nlohmann::json& json);

    engine::AnimationCurve m_normal;
};
