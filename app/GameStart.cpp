// The game's start-up steps, in their order.
#include "app/GameStart.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/Paths.h"
#include "engine/store/KeyValueStore.h"
#include "game/ai/AiComponents.h"
#include "game/battle/BattleAutomation.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"
#include "game/battle/Data.h"
#include "game/devtools/DevtoolsComponents.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/LayerControl.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/AudioSettingComponents.h"
#include "game/frontend/ChangeModel.h"
#include "game/frontend/CosmeticsAutomation.h"
#include "game/frontend/CosmeticsComponents.h"
#include "game/frontend/FrontendComponents.h"
#include "game/frontend/GameAutomation.h"
#include "game/frontend/GameExitManager.h"
#include "game/frontend/LaunchScript.h"
#include "game/frontend/GoldComponents.h"
#include "game/frontend/PanelMain.h"
#include "game/frontend/SettingAutomation.h"
#include "game/input/CameraView.h"
#include "game/input/GameInputComponents.h"
#include "game/input/TouchAutomation.h"
#include "game/online/OnlineServices.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/GameRegistry.h"
#include "game/resources/LoadManager.h"
#include "game/util/CommonFunction.h"
#include "game/util/UtilComponents.h"

namespace app {

engine::Expected<void> GameStart::Boot() {
    // Each layer registers its own component types, lowest first; the toolbox beside them
    // goes before the battle, whose templates use it.
    GameRegistry::RegisterAll();
    UtilComponents::Register();
    BattleComponents::Register();
    GameInputComponents::Register();
    FrontendComponents::Register();
    GoldComponents::Install();  // the gold display and small widgets; adverts toast through itemTips
    AudioSettingComponents::Register();
    // The dress-up and the tutorial fill the battle's gift and tutorial hooks as well.
    CosmeticsComponents::Register();
    AiComponents::Register();
    DevtoolsComponents::Register();
    // What the battle asks of the layers above it: sounds (noted for the automation as they
    // play), the waiting shield, the main panel and the tutorial's fingers come from the
    // front end (the input layer's registration above installs the cutting trail's hook).
    FrontendComponents::InstallHooks();
    // The online layer before the catalogue: in pack mode the loader asks for the
    // manifest pack through the pack source it installs.
    OnlineServices::Install(*engine::Application::Current());

    // The scheduler's host lives for the whole run.
    engine::GameObject::Create("DelayFunction")->AddComponent<DelayFunction>();
    engine::AssetLoader::SetRoots({STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
    // Open the player's store now: a damaged file is moved aside and reported at start-up
    // rather than at the first write of a level.
    engine::KeyValueStore::Shared();
    engine::Log::Info("player data in " + engine::Paths::DataFolder());

    // The launcher of the scene "Game": its creation steps (catalogue, loader entries,
    // the developer switches) run here; its first frame opens the main menu. It carries
    // the back key's component too, so the Android back key removes the launcher object.
    engine::GameObject* launcher = engine::GameObject::Create("LaunchScript");
    launcher->AddComponent<LaunchScript>();
    launcher->AddComponent<GameExitManager>();
    // The settings are read from the store (after the launcher's once-per-run erase): the
    // audio player starts with the switches as saved, and the interface in the saved
    // language.
    AudioSettingComponents::Install();
    if (!AudioControl::Create()) engine::Log::Warning("the audio player AudioControl cannot be made; the game is silent");

    // Telemetry, remote value, server time, adverts and attribution live on one object
    // for the whole run.
    OnlineServices::AddComponents(*engine::GameObject::Create("OnlineServices"));
    if (!LoadManager::Load("GameRoot")) return engine::Fail("cannot load the start scene GameRoot");
    if (!LoadManager::Load("BattleCamera")) return engine::Fail("cannot load the battle camera BattleCamera");
    // The display area stands from the start; the launcher's first frame announces the
    // stored choices, which dress it and lay the map.
    if (!ChangeModel::Create())
        engine::Log::Warning("the display area ChangeModel cannot be made; no soldier is shown in the menu");
    Data::Instance().screenHegiht = CommonFunction::ScreenHegiht();
    BattleAutomation::Install();
    TouchAutomation::Install();
    GameAutomation::Install();
    SettingAutomation::Install();
    CosmeticsAutomation::Install();
    return {};
}

engine::Expected<void> GameStart::StartLevel(int level, bool enter) {
    // Checked now, so a level that cannot be played ends the start with its reason.
    const bool drawn = CityFun::IsDrawnLevel(level);
    auto city = drawn ? nullptr : CityFun::LoadCityInfo(level);
    if (!drawn && !city) return engine::Fail("level " + std::to_string(level) + " cannot be loaded");
    if (city)
        if (const auto checked = city->Check(); !checked)
            return engine::Fail("level " + std::to_string(level) + " cannot be played: " + checked.error());
    return EnterOnFirstFrame(std::move(city), level, enter);
}

engine::Expected<void> GameStart::StartLevelFile(const std::string& path, int level, bool enter) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Fail("cannot read the level file " + path);
    std::stringstream text;
    text << in.rdbuf();
    const auto json = engine::JsonText::Parse(text.str(), /*comments=*/true);
    if (!json) return engine::Fail("the level file " + path + " is not JSON: " + json.error());
    auto city = CityInfo::FromJson(*json, path);
    if (!city) return engine::Fail(city.error());
    if (const auto checked = (*city)->Check(); !checked)
        return engine::Fail("the level file " + path + " cannot be played: " + checked.error());
    return EnterOnFirstFrame(*city, level, enter);
}

engine::Expected<void> GameStart::EnterOnFirstFrame(std::shared_ptr<CityInfo> city, int level, bool enter) {
    // The launcher's first frame opens the main menu; the tester's level follows it, as
    // the menu's start would, or stays loaded behind the menu. Both run now, so the level
    // is there before the first frame (a script reads it at once).
    LaunchScript::AfterFirstFrame = [city = std::move(city), level, enter] {
        if (enter) {
            AudioControl::PlayAudioDic("BGM_2");  // the battle music, as the menu's start plays it
            PanelMain::EntryCity(level, city);
        } else if (city) {
            CityFun::LoadingCity(city, level);
        } else {
            CityFun::LoadLevel(level);
        }
    };
    LaunchScript::RunFirstFrameNow();
    return {};
}

void GameStart::Shutdown() { GameExitManager::Static_Quit(); }

}  // namespace app
