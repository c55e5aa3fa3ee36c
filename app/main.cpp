// stoneridge: command line entry point. Picks the desktop or headless platform, builds the
// scene and runs the frame loop, or hands the loop to the automation interface.
// For now the scene is a small demo of the platform layer (see DemoScene.h).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/DemoScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Paths.h"

namespace {

struct Options {
    bool headless = false;
    bool automation = false;
    std::string script;
    int frames = -1;
    int fps = 60;
    engine::PlatformOptions platform;
};

void Usage() {
    std::puts(
        "usage: stoneridge [options]\n"
        "  --headless          no window, no audio device, nothing drawn\n"
        "  --automation        read automation commands from stdin (see docs/automation.md)\n"
        "  --script FILE       read automation commands from FILE (implies --automation)\n"
        "  --width W --height H  window size (default 540 x 960)\n"
        "  --fullscreen        start in full screen (F11 or Alt+Enter toggles)\n"
        "  --fps N             target frame rate: -1 uncapped, 60, 144 ... (default 60)\n"
        "  --frames N          quit after N frames\n"
        "  --data-dir DIR      persistent data folder\n"
        "This build shows a demo scene of the engine: coloured boxes, a panel with a label\n"
        "and a button; touches and clicks are counted in the automation state.");
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "stoneridge: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        auto number = [&](const char* name, int& out) {
            const char* v = value(name);
            if (!v) return false;
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            if (*end) {
                std::fprintf(stderr, "stoneridge: %s needs a number, not %s\n", name, v);
                return false;
            }
            out = static_cast<int>(n);
            return true;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--automation") o.automation = true;
        else if (a == "--fullscreen") o.platform.fullscreen = true;
        else if (a == "--script") {
            const char* v = value("--script");
            if (!v) return false;
            o.script = v;
            o.automation = true;
        } else if (a == "--width") {
            if (!number("--width", o.platform.width)) return false;
        } else if (a == "--height") {
            if (!number("--height", o.platform.height)) return false;
        } else if (a == "--fps") {
            if (!number("--fps", o.fps)) return false;
        } else if (a == "--frames") {
            if (!number("--frames", o.frames)) return false;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            engine::Paths::SetDataFolder(v);
        } else if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "stoneridge: unknown option %s (try --help)\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return 2;
    // The log file lives with the player's data; a folder that cannot be written leaves
    // the log on stderr only.
    const std::string logFile = engine::Paths::DataFolder() + "/stoneridge.log";
    if (!engine::Log::OpenFile(logFile)) engine::Log::Warning("cannot open the log file " + logFile);

    engine::Application app("Game");
    std::unique_ptr<engine::Platform> platform;
    if (o.headless) {
        platform = std::make_unique<engine::HeadlessPlatform>(o.platform);
    } else {
        auto desktop = engine::DesktopPlatform::Create(o.platform);
        if (!desktop) {
            std::fprintf(stderr, "stoneridge: %s (without a display, try --headless or SDL_VIDEODRIVER=offscreen)\n",
                         desktop.error().c_str());
            return 1;
        }
        platform = std::move(*desktop);
    }
    engine::AudioSystem::Init(o.headless);
    engine::Platform::InstallFrameServices(app);
    app.SetPlatform(std::move(platform));
    engine::Application::SetTargetFrameRate(o.fps);

    demo::BuildDemoScene();
    engine::Log::Info("showing the engine demo scene: coloured boxes with hit areas, a panel with a label and a button");

    int code = 0;
    if (o.automation) {
        engine::AutomationServer server(app);
        if (!o.script.empty()) {
            std::ifstream in(o.script);
            if (!in) {
                std::fprintf(stderr, "stoneridge: cannot read script %s\n", o.script.c_str());
                return 1;
            }
            code = server.Run(in, std::cout) > 0 ? 1 : 0;
        } else {
            server.Run(std::cin, std::cout);
        }
    } else if (o.frames >= 0) {
        app.StepFrames(o.frames);
    } else {
        code = app.Run();
    }
    engine::AudioSystem::Shutdown();
    return code;
}
