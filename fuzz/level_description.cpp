// Fuzz target: a level description, read and loaded as the game loads a tester's level
// file (JSON with comments, the record, the rules a playable city keeps, then the city
// built in the battle scene and one frame of play).
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "engine/core/JsonText.h"
#include "engine/loop/Application.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Application& app = fuzz::FuzzGame::Boot();
    const auto json = engine::JsonText::Parse(fuzz::FuzzGame::Text(data, size), /*comments=*/true);
    if (!json) return 0;
    const auto city = CityInfo::FromJson(*json, "fuzz.asset");
    if (!city) return 0;
    if (CityFun::LoadingCityAsGiven(*city, 1)) app.Step();
    return 0;
}
