// Platform: what the desktop and headless platforms add to the loop's PlatformBackend
// (screenshots, resizing, full screen), so tools like the automation server can use either.
#pragma once

#include <string>

#include "engine/core/Expected.h"
#include "engine/loop/Application.h"

namespace engine {

class Renderer;

struct PlatformOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = false;
    // A window wider than tall shows the portrait picture between bars (Screen).
    bool portrait = false;
    std::string title = "StoneRidge";
};

class Platform : public PlatformBackend {
public:
    // Writes a PNG of the current frame; fails without a renderer or when the file
    // cannot be written.
    virtual Expected<void> SaveScreenshot(const std::string& path) = 0;
    // Changes the drawing surface size (the window's, or the virtual screen's headless).
    virtual void SetScreenSize(int width, int height) = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool headless() const = 0;
    // The renderer, or nullptr headless.
    virtual Renderer* renderer() = 0;

    // Adds the engine's per-frame input services to an application: input edges, the
    // interface's pointer events, touches on 3D hit areas. Both platforms call it; tests
    // without a platform may call it too.
    static void InstallFrameServices(Application& app);
    // Adds the engine's overlay passes to a renderer: the interface's canvases, then the
    // developer overlay on top. The desktop platform calls it for its renderer.
    static void InstallOverlayPasses(Renderer& renderer);
};

}  // namespace engine
