// The warm-up city: the player's buildings on a grid and one opponent, so it neither wins
// nor loses while its buildings tick.
#include "game/devtools/PoolWarmUp.h"

#include <nlohmann/json.hpp>

#include "engine/loop/Application.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"
#include "game/framework/MyDebug.h"
#include "game/resources/config/ConfigTime.h"

void PoolWarmUp::Run(engine::Application& app) {
    nlohmann::json buildings = nlohmann::json::array();
    for (int i = 0; i <= kBuildings; ++i) {
        buildings.push_back({{"team", i == kBuildings ? 2 : 1}, {"type", 0}, {"id", i + 1}, {"startScore", 1},
                             {"maxScore", 80}, {"isMystery", false}, {"isFlying", false},
                             {"m_Pos", {-6.0 + 4.0 * (i % 4), 0.0, -10.0 + 4.0 * (i / 4)}}});
    }
    const auto city = CityInfo::FromJson(nlohmann::json{{"m_Buildings", buildings}}, "PoolWarmUp");
    if (!city || !CityFun::LoadingCity(*city, 1)) {
        MyDebug::LogWarning("PoolWarmUp: the warm-up city cannot be loaded");
        return;
    }
    const ConfigTime* time = ConfigTime::i();
    const float interval = time ? time->m_ScoreDur : 2.0f;
    // Two intervals and a little: the newly made buildings' skipped tick, then a real one.
    const float dt = 1.0f / 30.0f;
    for (float t = 0.0f; t < 2.0f * interval + 0.5f; t += dt) app.Step(dt);
}
