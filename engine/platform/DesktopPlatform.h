// DesktopPlatform: the loop's backend on the desktop. Polls SDL events into Input, keeps
// Screen in step with the window, renders the scene with the GL renderer and presents.
// F11 and Alt+Enter toggle full screen.
#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "engine/platform/Platform.h"

namespace engine {

class Window;

class DesktopPlatform final : public Platform {
public:
    // A window with a GL renderer, or why either cannot be made.
    static Expected<std::unique_ptr<DesktopPlatform>> Create(const PlatformOptions& options);
    ~DesktopPlatform() override;

    void BeginFrame() override;
    void Render(Scene& scene) override;
    bool QuitRequested() const override { return quit_; }

    Expected<void> SaveScreenshot(const std::string& path) override;
    void SetScreenSize(int width, int height) override;
    void SetFullscreen(bool fullscreen) override;
    // A point of the window (pixels, y down, as SDL reports the mouse) in the engine's
    // screen space (y up, from the portrait screen's left edge in a landscape window).
    static glm::vec2 WindowToScreen(float x, float y);
    bool headless() const override { return false; }
    Renderer* renderer() override { return renderer_.get(); }

    Window& window() { return *window_; }
    // Swap buffers after each frame (on by default). Benchmarks turn it off to time
    // submission alone.
    void SetPresent(bool present) { present_ = present; }
    // Waits for the GPU to finish the submitted frame.
    void Finish();

private:
    DesktopPlatform() = default;
    void SyncScreen();

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    Scene* lastScene_ = nullptr;
    bool quit_ = false;
    bool present_ = true;
    bool hasPrimaryFinger_ = false;
    long long primaryFinger_ = 0;
};

}  // namespace engine
