// LookFixture: the shipped game headless with the start scene (its layers), the battle
// camera and the dress-up and tutorial registrations, on a 1080 x 1920 screen; the sounds
// asked for are read from the automation's record. The cosmetics and tutorial tests build on it.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "game/battle/BattleAutomation.h"
#include "game/frontend/CosmeticsComponents.h"
#include "game/frontend/GuideControl.h"
#include "game/frontend/PanelFinger.h"
#include "game/frontend/PanelFinger2.h"
#include "tests/game/battle/ShippedGameFixture.h"

namespace looktest {

class LookFixture : public contenttest::ShippedGameFixture {
  protected:
    void SetUp() override {
        ShippedGameFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        ASSERT_NE(LoadManager::Load("GameRoot"), nullptr);
        ASSERT_NE(LoadManager::Load("BattleCamera"), nullptr);
        BattleAutomation::ClearSounds();
    }
    void TearDown() override {
        PanelFinger::go = nullptr;
        PanelFinger2::go = nullptr;
        GuideControl::hint = nullptr;
        engine::Time::SetTimeScale(1.0f);
        ShippedGameFixture::TearDown();
    }
    // The children of the window layer whose names start with `name`.
    static std::vector<engine::GameObject*> Windows(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (engine::Transform* child : LayerControl::LayerWindowUI->children())
            if (child->gameObject().name().rfind(name, 0) == 0 && !child->gameObject().IsDestroyQueued())
                found.push_back(&child->gameObject());
        return found;
    }

    // The sounds asked for (the audio player notes every key, heard or not).
    static std::vector<std::string> Sounds() {
        const auto state = nlohmann::json::parse(BattleAutomation::State());
        return state["sounds"]["last"].get<std::vector<std::string>>();
    }
};

}  // namespace looktest
