// The headless game of the benchmarks.
#include "app/HeadlessGame.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameStart.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/battle/BattleHooks.h"

namespace app {

// Boots the game without a window at a given log level and hands the caller the application, ready
// for its first frame.
std::unique_ptr<engine::Application> HeadlessGame::Boot(engine::LogLevel level) {
    engine::Log::SetStderrLevel(level);
    auto a = std::make_unique<engine::Application>("Game");
    a->SetPlatform(std::make_unique<engine::HeadlessPlatform>(engine::PlatformOptions{1080, 1920}));
    engine::Platform::InstallFrameServices(*a);
    if (const auto booted = GameStart::Boot(); !booted) {
        std::fprintf(stderr, "bench: %s\n", booted.error().c_str());
        std::exit(1);
    }
    // Cleared after Boot, because Boot fills the battle's hooks and an earlier null would be
    // overwritten.
    BattleHooks::StartGuide = nullptr;
    return a;
}

}  // namespace app
