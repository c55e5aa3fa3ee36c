// ShippedGameFixture: the game as it ships, headless: every layer's registrations, the
// catalogue of content/Resources, the scheduler's host and the layers of the start
// scene, with every process-wide record and registry reset around each test. The
// content tests use it to load the shipped templates and levels and to play the levels
// through the real rules.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "game/frontend/AudioSettingComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/frontend/GoldComponents.h"
#include "game/devtools/DevtoolsComponents.h"
#include "game/frontend/CosmeticsComponents.h"
#include "game/frontend/FrontendComponents.h"
#include "game/input/EffectLine.h"
#include "game/input/GameInputComponents.h"
#include "game/input/InputHooks.h"
#include "game/util/UtilComponents.h"
#include "tests/game/battle/GameProcessState.h"
#include "game/ai/AiComponents.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemHuman.h"
#include "game/battle/ItemObstacles.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/framework/LocalData.h"
#include "game/framework/UIManager.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/GameRegistry.h"
#include "game/resources/LoadManager.h"
#include "game/resources/RenderFonts.h"
#include "game/resources/RenderMaterials.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/resources/config/ConfigColor.h"
#include "game/resources/config/ConfigMaterial.h"
#include "game/resources/config/ConfigOther.h"
#include "game/resources/config/ConfigSpeed.h"
#include "game/resources/config/ConfigTime.h"
#include "game/resources/tables/Guide01Info.h"
#include "game/resources/tables/GuideSummaryInfo.h"
#include "game/resources/tables/HeadInfo.h"
#include "game/resources/tables/LevelPathInfo.h"

namespace contenttest {

class ShippedGameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Random::InitState(1234);
        engine::Screen::Reset();
        engine::Device::Reset();
        ResetProcessState();
        engine::AssetLoader::SetRoots({STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
        app = std::make_unique<engine::Application>("Game");
        GameRegistry::RegisterAll();
        UtilComponents::Register();
        BattleComponents::Register();
        GameInputComponents::Register();
        FrontendComponents::Register();
        GoldComponents::Register();
        AudioSettingComponents::Register();
        AiComponents::Register();
        DevtoolsComponents::Register();
        CosmeticsComponents::Register();
        // Cities are played without the first levels' tutorial (its hints freeze the
        // clock); the tutorial's own tests install its start again.
        BattleHooks::StartGuide = nullptr;
        ConfigManager::Instance().InitConfigManager();
        LoadManager::AddAllAsset();
        app->scene().CreateObject("DelayFunction")->AddComponent<DelayFunction>();
    }
    void TearDown() override {
        app.reset();
        ResetProcessState();
        GameRegistry::RemoveAssetResolvers();
        engine::Screen::Reset();
        engine::AssetLoader::SetRoots({});
    }
    static void ResetProcessState() {
        gametest::ResetGameProcessState();
        InputHooks::Reset();
        EffectLine::go = nullptr;
    }

    std::unique_ptr<engine::Application> app;
};

}  // namespace contenttest
