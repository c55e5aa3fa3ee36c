// CurveRandomMove: the curves a gold-coin flight picks its path easing from.
#pragma once

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "game/resources/config/ConfigRecord.h"

class CurveRandomMove : public ConfigRecord<CurveRandomMove> {
public:
    static constexpr const char* kAssetName = "CurveRandomMove";
    void Read(const nlohmann::json& json);

    std::vector<engine::AnimationCurve> m_RandomMove;
};
