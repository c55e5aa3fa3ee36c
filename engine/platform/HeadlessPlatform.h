// HeadlessPlatform: the loop with no window, GL context or audio device. Input comes only
// from the queue (automation, tests); nothing is drawn.
#pragma once

#include "engine/platform/Platform.h"

namespace engine {

class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(const PlatformOptions& options = {});
    Expected<void> SaveScreenshot(const std::string& path) override;
    void SetScreenSize(int width, int height) override;
    void SetFullscreen(bool fullscreen) override;
    bool headless() const override { return true; }
    Renderer* renderer() override { return nullptr; }
};

}  // namespace engine
