// UtilFixture: a headless game scene with the scheduler's host, a fresh clock and a fresh
// bus, for the toolbox's scene components (motion, follow, panel transitions, screen
// adaptation). Frames are stepped with explicit deltas.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/render/Screen.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/util/PositionFollowControl.h"

namespace utiltest {

class UtilFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Random::InitState(99);
        engine::Screen::SetSize(1080, 1920);
        DispathMethod::ResetForTests();
        PositionFollowControl::m_control = nullptr;
        host = app.scene().CreateObject("DelayFunction")->AddComponent<DelayFunction>();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Screen::Reset();
        DispathMethod::ResetForTests();
    }
    engine::GameObject* Make(const char* name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }
    // An object built inactive, so that fields set before activation are seen by Awake
    // (as templates do).
    template <class T>
    T* MakeInactive(const char* name, engine::GameObject*& object) {
        object = Make(name);
        object->SetActive(false);
        return object->AddComponent<T>();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) app.Step(dt);
    }

    engine::Application app{"Game"};
    DelayFunction* host = nullptr;
};

}  // namespace utiltest
