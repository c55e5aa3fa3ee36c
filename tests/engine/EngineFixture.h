// EngineFixture: a fresh headless application per test, with the engine's per-frame input
// services and every process-wide input state reset. GlFixture adds one offscreen GL
// window shared by the whole test program.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/loop/Application.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::TouchDispatcher::Reset();
        engine::Screen::Reset();
        app = std::make_unique<engine::Application>("Test");
        app->SetPlatform(std::make_unique<engine::HeadlessPlatform>(engine::PlatformOptions{540, 960}));
        engine::Platform::InstallFrameServices(*app);
    }
    void TearDown() override { app.reset(); }

    // A camera object named "Camera" at `position`, looking along +Z.
    static engine::Camera* AddCamera(glm::vec3 position = {0, 0, -10}) {
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->transform().SetPosition(position);
        return go->AddComponent<engine::Camera>();
    }

    // A tap: down in one frame, up in the next (screen pixels, origin bottom left).
    void Tap(glm::vec2 p) {
        engine::Input::QueuePointer(engine::PointerAction::Move, p);
        engine::Input::QueuePointer(engine::PointerAction::Down, p);
        engine::Input::QueuePointer(engine::PointerAction::Up, p);
        app->StepFrames(2);
    }

    std::unique_ptr<engine::Application> app;
};

// Tests that draw: one offscreen window for the program (SDL's offscreen driver needs no
// display server).
class GlFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        if (!platform_) {
            auto created = engine::DesktopPlatform::Create(engine::PlatformOptions{});
            if (created) platform_ = created->release();
            else error_ = created.error();
        }
    }
    void SetUp() override {
        if (!platform_) GTEST_FAIL() << "no offscreen GL window: " << error_;
        engine::Time::Reset();
        engine::Input::Reset();
        platform_->SetScreenSize(160, 120);
        app = std::make_unique<engine::Application>("GlTest");
    }
    void TearDown() override { app.reset(); }
    engine::Renderer& renderer() { return *platform_->renderer(); }
    engine::DesktopPlatform& platform() { return *platform_; }

    std::unique_ptr<engine::Application> app;
    static inline engine::DesktopPlatform* platform_ = nullptr;  // lives for the program
    static inline std::string error_;
};

}  // namespace enginetest
