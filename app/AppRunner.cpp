// The common command line and the run of a StoneRidge executable.
#include "app/AppRunner.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Paths.h"

namespace app {
namespace {

// Turns the command line into an Options record, starts the services in a fixed order (log,
// application, platform, audio, frame services), lets the definition build its scene, and then
// takes one way to run: the definition's batch mode, the automation server, a set number of frames
// or the open-ended loop. Words the parser does not know travel in rest to the definition's build.
// The exit code is 2 for bad options or a failed build, 1 when the window or the script cannot be
// opened, and otherwise comes from the run.
struct Options {
    bool headless = false;
    bool automation = false;
    std::string script;
    // Negative means no limit, so zero counts as a request: --frames 0 goes to StepFrames(0) and
    // not to the endless loop.
    int frames = -1;
    int fps = 60;
    engine::PlatformOptions platform;
    std::vector<std::string> rest;  // the program's own options
};

void Usage(const AppDefinition& d) {
    std::printf(
        "usage: %s [options]\n"
        "  --headless          no window, no audio device, nothing drawn\n"
        "  --automation        read automation commands from stdin (see docs/automation.md)\n"
        "  --script FILE       read automation commands from FILE (implies --automation)\n"
        "  --width W --height H  window size (default 540 x 960)\n"
        "  --fullscreen        start in full screen (F11 or Alt+Enter toggles)\n"
        "  --fps N             target frame rate: -1 uncapped, 60, 144 ... (default 60)\n"
        "  --frames N          quit after N frames\n"
        "  --data-dir DIR      persistent data folder\n"
        "%s",
        d.name.c_str(), d.usage.c_str());
}

// Fills o from left to right, so a repeated option keeps its last value. False means the reason is
// already on stderr, and the caller only has to choose the exit code.
bool Parse(int argc, char** argv, const AppDefinition& d, Options& o) {
    const char* program = d.name.c_str();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next word whatever it looks like, which lets -1 follow --fps. Advancing i here
        // keeps the loop from reading the value as an option.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s: %s needs a value\n", program, name);
                return nullptr;
            }
            return argv[++i];
        };
        auto number = [&](const char* name, int& out) {
            const char* v = value(name);
            if (!v) return false;
            char* end = nullptr;
            errno = 0;
            const long n = std::strtol(v, &end, 10);
            // The empty word is tested by itself because strtol leaves end on its terminator, just
            // as after a good number. "60x" fails on *end, and the bounds keep the cast to int
            // from losing digits.
            if (*v == '\0' || *end || errno == ERANGE || n < -1000000 || n > 1000000) {
                std::fprintf(stderr, "%s: %s needs a whole number, not %s\n", program, name, v);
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
            // Takes effect during parsing, before RunApp asks for DataFolder() to place the log
            // file.
            engine::Paths::SetDataFolder(v);
        } else if (a == "--help" || a == "-h") {
            Usage(d);
            std::exit(0);
        } else {
            o.rest.push_back(a);
        }
    }
    return true;
}

}  // namespace

int RunApp(int argc, char** argv, const AppDefinition& definition) {
    Options o;
    if (!Parse(argc, argv, definition, o)) return 2;
    const char* program = definition.name.c_str();
    // The log file lives with the player's data; a folder that cannot be written leaves
    // the log on stderr only.
    const std::string logFile = engine::Paths::DataFolder() + "/" + definition.name + ".log";
    if (!engine::Log::OpenFile(logFile)) engine::Log::Warning("cannot open the log file " + logFile);

    engine::Application app("Game");
    o.platform.portrait = definition.portrait;
    std::unique_ptr<engine::Platform> platform;
    if (o.headless) {
        platform = std::make_unique<engine::HeadlessPlatform>(o.platform);
    } else {
        auto desktop = engine::DesktopPlatform::Create(o.platform);
        // Audio has not been started yet, so this return has nothing to shut down, unlike the
        // later ones.
        if (!desktop) {
            std::fprintf(stderr, "%s: %s (without a display, try --headless or SDL_VIDEODRIVER=offscreen)\n", program,
                         desktop.error().c_str());
            return 1;
        }
        platform = std::move(*desktop);
    }
    engine::AudioSystem::Init(o.headless);
    engine::Platform::InstallFrameServices(app);
    // The application owns the platform from here on, and the local pointer is empty.
    app.SetPlatform(std::move(platform));
    engine::Application::SetTargetFrameRate(o.fps);

    // Runs after the platform is set, so the scene can be built against it. A failure returns past
    // the common ending and therefore closes audio itself.
    if (const auto built = definition.build(o.rest); !built) {
        std::fprintf(stderr, "%s: %s (try --help)\n", program, built.error().c_str());
        engine::AudioSystem::Shutdown();
        return 2;
    }

    int code = 0;
    // A missing run function and one that returns no value mean the same: go on to automation,
    // frames or the loop.
    const std::optional<int> batch = definition.run ? definition.run(app) : std::nullopt;
    if (batch) {
        code = *batch;
    } else if (o.automation) {
        engine::AutomationServer server(app);
        if (!o.script.empty()) {
            std::ifstream in(o.script);
            if (!in) {
                std::fprintf(stderr, "%s: cannot read script %s\n", program, o.script.c_str());
                engine::AudioSystem::Shutdown();
                return 1;
            }
            // A positive result of any size becomes exit code 1. The stdin session below ignores
            // its result and leaves the code at 0.
            code = server.Run(in, std::cout) > 0 ? 1 : 0;
        } else {
            server.Run(std::cin, std::cout);
        }
    } else if (o.frames >= 0) {
        app.StepFrames(o.frames);
    } else {
        code = app.Run();
    }
    // Comes before audio stops and while app is still alive, since the callback may need the
    // scene.
    if (definition.shutdown) definition.shutdown();
    engine::AudioSystem::Shutdown();
    return code;
}

}  // namespace app
