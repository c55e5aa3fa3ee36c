// FrontendFixture: the shipped game's content through the real loader and registry, with
// the start scene's layers, the audio player on the null audio backend (no sound device:
// sources play by the clock) and a fresh player store, on a system set to Chinese (the
// first start's language). Each test starts from a new run.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "game/battle/BattleAutomation.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/AudioSettingComponents.h"
#include "game/frontend/AudioSpace.h"
#include "game/frontend/PanelWaiting.h"
#include "game/frontend/TextTranslator.h"
#include "tests/game/battle/ShippedGameFixture.h"

namespace frontendtest {

class FrontendFixture : public contenttest::ShippedGameFixture {
  protected:
    void SetUp() override {
        const char* locale = std::getenv("LC_ALL");
        savedLocale_ = locale ? std::optional<std::string>(locale) : std::nullopt;
        setenv("LC_ALL", "zh_CN.UTF-8", 1);
        engine::AudioSystem::Init(/*headless=*/true);
        ResetFrontend();
        ShippedGameFixture::SetUp();
        ASSERT_TRUE(LoadManager::Load("GameRoot"));
        AudioSettingComponents::Install();
    }
    void TearDown() override {
        ShippedGameFixture::TearDown();
        ResetFrontend();
        savedLocale_ ? setenv("LC_ALL", savedLocale_->c_str(), 1) : unsetenv("LC_ALL");
    }
    static void ResetFrontend() {
        AudioControl::instance = {};
        AudioSpace::ResetForTests();
        TextTranslator::ResetForTests();
        PanelWaiting::panel = {};
    }
    // A new run over the same store: caches forgotten, the start-up's reads done again.
    void Restart() {
        LocalData::ResetCaches();
        Data::Dispose();
    }
    AudioControl& MakeAudio() {
        AudioControl* audio = AudioControl::Create();
        EXPECT_NE(audio, nullptr);
        return *audio;
    }
    // Game seconds pass (unscaled too: the scale stays 1), in frames of 1/60 s.
    void Seconds(float s) { app->StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }

  private:
    std::optional<std::string> savedLocale_;
};

}  // namespace frontendtest
