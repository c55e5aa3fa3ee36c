// TouchFixture: the shipped game headless at 1080 x 1920 with the input services of the
// frame (the interface first, then the touches on hit areas), the start scene, the
// battle's camera with its views and the map, and a city written inline. The finger is
// driven at world points through the camera, so a test says where on the ground the
// finger is, and the sounds asked for are kept.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"
#include "game/input/CameraView.h"
#include "game/util/CommonFunction.h"
#include "tests/game/battle/ShippedGameFixture.h"

namespace inputtest {

class TouchFixture : public contenttest::ShippedGameFixture {
  protected:
    void SetUp() override {
        ShippedGameFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::Platform::InstallFrameServices(*app);
        ASSERT_NE(LoadManager::Load("GameRoot"), nullptr);
        ASSERT_NE(LoadManager::Load("BattleCamera"), nullptr);
        ASSERT_NE(LoadManager::Load(Data::Instance().MainMap(), LayerControl::Map.get()), nullptr);
        Data::Instance().screenHegiht = CommonFunction::ScreenHegiht();
        BattleHooks::PlayAudioDic = [this](std::string_view key) { sounds.emplace_back(key); };
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        ShippedGameFixture::TearDown();
    }

    // Loads a city of these buildings and obstacles (JSON entries) and enters it as the
    // start-up does: the battle view (its glide over) and cutting allowed.
    void Enter(const std::vector<std::string>& buildings,
               const std::vector<std::string>& obstacles = {}) {
        std::string json = "{\"m_Buildings\": [";
        for (std::size_t i = 0; i < buildings.size(); ++i) json += (i ? "," : "") + buildings[i];
        json += "], \"m_Obstacles\": [";
        for (std::size_t i = 0; i < obstacles.size(); ++i) json += (i ? "," : "") + obstacles[i];
        json += "]}";
        auto city = CityInfo::FromJson(nlohmann::json::parse(json), "Touch");
        ASSERT_TRUE(city.has_value()) << city.error();
        ASSERT_TRUE(CityFun::LoadingCity(*city, 1));
        ASSERT_FALSE(Data::Instance().IsGameOver) << "a city of the player alone is won at once";
        DispathMethod::dispathNullParamEvent(CameraView::EventGameView);
        Data::Instance().isEffectLine = true;
        Step(CameraView::kGlideFrames + 1);
        sounds.clear();
    }
    static std::string B(int id, int team, int score, float x, float z, int max = 60) {
        return "{\"id\": " + std::to_string(id) + ", \"team\": " + std::to_string(team) +
               ", \"type\": 0, \"startScore\": " + std::to_string(score) +
               ", \"maxScore\": " + std::to_string(max) +
               ", \"isMystery\": false, \"isFlying\": false, \"m_Pos\": [" + std::to_string(x) +
               ", 0, " + std::to_string(z) + "]}";
    }
    // A wall `length` long across x, centred at (x, z).
    static std::string Wall(float x, float z, float length) {
        return "{\"obstacles_pos\": [" + std::to_string(x) + ", 0, " + std::to_string(z) +
               "], \"obstacles_rot\": [0, 0, 0], \"obstacles_scale\": [" + std::to_string(length) +
               ", 1, 0.5]}";
    }

    void Step(int frames = 1) { app->StepFrames(frames, 1.0f / 60.0f); }
    // The screen point of a world point.
    static glm::vec2 Screen(glm::vec3 world) {
        return glm::vec2(engine::Camera::main()->WorldToScreenPoint(world));
    }
    // One frame with the finger pressed, moved or lifted over a ground point.
    void Finger(engine::PointerAction action, glm::vec3 ground) {
        engine::Input::QueuePointer(action, Screen(ground));
        Step();
    }
    void Down(glm::vec3 g) { Finger(engine::PointerAction::Down, g); }
    void Move(glm::vec3 g) { Finger(engine::PointerAction::Move, g); }
    void Up(glm::vec3 g) { Finger(engine::PointerAction::Up, g); }

    static ItemBuilding* Building(int id) { return Data::Instance().GetBuildingsById(id); }
    static glm::vec3 At(int id) { return Building(id)->position(); }
    static bool Links(int from, int to) {
        return Building(from)->info()->IsLinkBuilding(Building(to));
    }

    std::vector<std::string> sounds;
};

}  // namespace inputtest
