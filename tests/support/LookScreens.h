// LookScreens: what the game's look tests share: the phone screens the game must serve,
// one offscreen GL window for the whole program, and the drawn pictures written to
// $STONERIDGE_SCREENS_DIR (default: a "stoneridge-screens" folder in the temporary
// folder) for looking at.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace looktest {

struct ScreenSize {
    int w, h;
    const char* name;
};
inline constexpr ScreenSize kScreens[] = {
    {1080, 1920, "1080x1920"}, {1080, 2340, "1080x2340"}, {1440, 1920, "1440x1920"}};

class LookScreens {
  public:
    // Opens the window the first time (a suite's SetUpTestSuite calls it): as large as
    // the largest screen, since an offscreen surface does not grow afterwards.
    static void Open() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        if (platform_) return;
        engine::PlatformOptions options;
        options.width = 1440;
        options.height = 2340;
        auto created = engine::DesktopPlatform::Create(options);
        if (created)
            platform_ = created->release();
        else
            error_ = created.error();
    }
    // The window, or null (see error()) on a machine without offscreen GL.
    static engine::DesktopPlatform* platform() { return platform_; }
    static const std::string& error() { return error_; }

    // The scene drawn at the current screen size and written as "<name>.png".
    static engine::Image8 Draw(engine::Scene& scene, const std::string& name) {
        platform_->renderer()->Render(scene, engine::Screen::width(), engine::Screen::height());
        engine::Image8 image;
        EXPECT_TRUE(platform_->renderer()->ReadPixels(image));
        const auto written = engine::WritePng((Folder() / (name + ".png")).string(), image);
        EXPECT_TRUE(written) << written.error();
        return image;
    }

  private:
    static std::filesystem::path Folder() {
        const char* chosen = std::getenv("STONERIDGE_SCREENS_DIR");
        const std::filesystem::path folder =
            chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path() / "stoneridge-screens";
        std::filesystem::create_directories(folder);
        return folder;
    }

    static inline engine::DesktopPlatform* platform_ = nullptr;  // lives for the program
    static inline std::string error_;
};

}  // namespace looktest
