// GoldFixture: the shipped game headless with the start scene's layers and the gold
// display's registrations, a bus listener that notes every amount the counter is told to
// show, and the sounds the front end asks for. Gold() is what the counter shows, Stored()
// the player's stored gold; Store() stores an amount as the win panel and the dress-up do
// before they start the roll that shows it. Frames step with explicit deltas;
// 0.05 s frames give one step of a gold roll each.
#pragma once

#include <nlohmann/json.hpp>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/battle/BattleAutomation.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Data.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/frontend/GoldComponents.h"
#include "game/frontend/GoldScroll.h"
#include "game/frontend/ItemGold.h"
#include "game/resources/LoadManager.h"
#include "game/resources/config/CurveRandomMove.h"
#include "tests/game/battle/ShippedGameFixture.h"

namespace goldtest {

constexpr float kStep = GoldScroll::kStepSeconds;

// Every amount announced by the gold setter, in order.
struct GoldListener {
    std::vector<int> amounts;
    int highlights = 0;
    void OnAmount(const std::any& v) {
        if (const int* amount = std::any_cast<int>(&v)) amounts.push_back(*amount);
    }
    void OnHighLight(const std::any&) { ++highlights; }
    // The changes between announced amounts, starting from `start`.
    std::vector<int> Steps(int start) const {
        std::vector<int> out;
        for (int a : amounts) {
            out.push_back(a - start);
            start = a;
        }
        return out;
    }
};

class GoldFixture : public contenttest::ShippedGameFixture {
  protected:
    void SetUp() override {
        ShippedGameFixture::SetUp();
        CurveRandomMove::ResetForTests();
        ItemGold::GoldTransform = glm::vec3(0.0f);
        ASSERT_NE(LoadManager::Load("GameRoot"), nullptr);
        ASSERT_NE(LayerControl::LayerWindowUI.get(), nullptr);
        // The audio player notes every key it is asked for, heard or not.
        BattleAutomation::ClearSounds();
        DispathMethod::registerEvent("ItemUpdataGoldUpdata",
                                     MethodDelgate(&gold, &GoldListener::OnAmount));
        DispathMethod::registerEvent("ItemGoldHighLight",
                                     MethodDelgate(&gold, &GoldListener::OnHighLight));
    }
    void TearDown() override {
        ShippedGameFixture::TearDown();
        CurveRandomMove::ResetForTests();
    }
    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) app->Step(dt);
    }
    // Steps frames of `dt` until the game clock has reached `t`.
    void RunUntil(float t, float dt = 0.01f) {
        while (engine::Time::time() < t - 1e-4f) app->Step(dt);
    }
    static int Gold() { return Data::Instance().GoldShown(); }
    static int Stored() { return Data::Instance().UserGold(); }
    static void SetGold(int v) {
        Data::Instance().m_goldHeld = 0;
        Data::Instance().SetUserGold(v);
    }
    static void Store(int amount) { Data::Instance().AddUserGoldShownLater(amount); }
    static int Rolls() {
        return static_cast<int>(
            LayerControl::LayerWindowUI->gameObject().GetComponents<GoldScroll>().size());
    }
    static std::vector<std::string> Sounds() {
        const auto state = nlohmann::json::parse(BattleAutomation::State());
        return state["sounds"]["last"].get<std::vector<std::string>>();
    }
    static int Plays(const std::string& key) {
        int n = 0;
        for (const auto& s : Sounds()) n += s == key;
        return n;
    }

    GoldListener gold;
};

}  // namespace goldtest
