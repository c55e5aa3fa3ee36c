// Window: the desktop window with its OpenGL 3.3 core context (SDL2 underneath; the
// header stays free of SDL so game code may include it). Works with SDL's offscreen
// video driver, which needs no X server.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Expected.h"
#include "engine/platform/Platform.h"

namespace engine {

class Window {
public:
    // Opens a window and makes its GL context current, or says why it cannot.
    static Expected<std::unique_ptr<Window>> Open(const PlatformOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Swap();
    // Size of the GL drawable in pixels (may differ from the window size on high-DPI).
    int drawableWidth() const;
    int drawableHeight() const;
    // The drawable follows on every driver; on SDL's offscreen driver that takes a new
    // window around the same GL context (see Window.cpp).
    void SetSize(int width, int height);
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    void SetVsync(bool vsync);
    // Name of SDL's video driver ("x11", "wayland", "offscreen").
    std::string videoDriver() const;
    // The GL function loader for the renderer.
    static void* GetProcAddress(const char* name);
    // SDL_Window* for backends that need it. It changes when an offscreen window is resized.
    void* nativeHandle() const { return window_; }

private:
    Window() = default;
    void Recreate(int width, int height);

    void* window_ = nullptr;
    void* context_ = nullptr;
    std::string title_;
    unsigned flags_ = 0;
    bool vsync_ = false;
    bool fullscreen_ = false;
    // The surface keeps the size it was made with (SDL's offscreen driver).
    bool fixedSurface_ = false;
};

}  // namespace engine
