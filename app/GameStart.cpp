// The game's start-up steps, in their order.
#include "app/GameStart.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/Paths.h"
#include "engine/store/KeyValueStore.h"
#include "game/ai/AiComponents.h"
#include "game/battle/BattleAutomation.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"
#include "game/battle/Data.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/input/CameraView.h"
#include "game/input/EffectLine.h"
#include "game/input/GameInputComponents.h"
#include "game/input/TouchAutomation.h"
#include "game/online/OnlineServices.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/GameRegistry.h"
#include "game/resources/LoadManager.h"
#include "game/resources/config/ConfigDev.h"
#include "game/util/CommonFunction.h"
#include "game/util/UtilComponents.h"

namespace app {

void GameStart::EnterLevel() {
    DispathMethod::dispathNullParamEvent(CameraView::EventGameView);
    Data::Instance().isEffectLine = true;
}

void GameStart::ShowMenu() {
    DispathMethod::dispathNullParamEvent(CameraView::EventMainView);
    Data::Instance().isEffectLine = false;
}

engine::Expected<void> GameStart::Boot() {
    // Each layer registers its own component types, lowest first; the toolbox beside them
    // goes before the battle, whose templates use it.
    GameRegistry::RegisterAll();
    UtilComponents::Register();
    BattleComponents::Register();
    GameInputComponents::Register();
    AiComponents::Register();
    // What the battle asks of the layers above it: the input's cutting trail goes with the
    // level state, and sounds are noted for the automation until the audio plays them.
    BattleHooks::DestroyEffectLine = &EffectLine::Static_Destory;
    BattleHooks::PlayAudioDic = [](std::string_view key) { BattleAutomation::RecordSound(key); };
    // The online layer before the catalogue: in pack mode the loader asks for the
    // manifest pack through the pack source it installs.
    OnlineServices::Install(*engine::Application::Current());

    // The scheduler's host lives for the whole run; the catalogue's start-up routine
    // (pack dependencies) runs on it.
    auto* host = engine::GameObject::Create("DelayFunction")->AddComponent<DelayFunction>();
    ConfigManager::SetRoutineHost(host);
    engine::AssetLoader::SetRoots({STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
    ConfigManager::Instance().InitConfigManager();
    LoadManager::AddAllAsset();
    // The developer record is registered now, so the log switch can follow it.
    ConfigDev::InstallAsLogSwitch();

    // Open the player's store now: a damaged file is moved aside and reported at start-up
    // rather than at the first write of a level.
    engine::KeyValueStore::Shared();
    engine::Log::Info("player data in " + engine::Paths::DataFolder());

    // Telemetry, remote value, server time, adverts and attribution live on one object
    // for the whole run.
    OnlineServices::AddComponents(*engine::GameObject::Create("OnlineServices"));
    if (!LoadManager::Load("GameRoot")) return engine::Fail("cannot load the start scene GameRoot");
    if (!LoadManager::Load("BattleCamera")) return engine::Fail("cannot load the battle camera BattleCamera");
    const std::string map = Data::Instance().MainMap();
    if (!LoadManager::Load(map, LayerControl::Map.get()))
        engine::Log::Warning("the map " + map + " cannot be loaded; the city stands on the sky");
    Data::Instance().screenHegiht = CommonFunction::ScreenHegiht();
    BattleAutomation::Install();
    TouchAutomation::Install();
    return {};
}

engine::Expected<void> GameStart::StartLevel(int level, bool enter) {
    if (!CityFun::LoadLevel(level)) return engine::Fail("level " + std::to_string(level) + " cannot be loaded");
    enter ? EnterLevel() : ShowMenu();
    return {};
}

engine::Expected<void> GameStart::StartLevelFile(const std::string& path, int level, bool enter) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Fail("cannot read the level file " + path);
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (json.is_discarded()) return engine::Fail("the level file " + path + " is not JSON");
    auto city = CityInfo::FromJson(json, path);
    if (!city) return engine::Fail(city.error());
    if (!CityFun::LoadingCity(*city, level)) return engine::Fail("the level file " + path + " cannot be played");
    enter ? EnterLevel() : ShowMenu();
    return {};
}

}  // namespace app
