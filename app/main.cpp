// stoneridge: the game's executable. The common command line, platform and loop come from
// AppRunner; this file adds the game's own options and starts the game.
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AppRunner.h"
#include "app/GameStart.h"
#include "app/Simulation.h"
#include "game/online/OnlineServices.h"

namespace {

engine::Expected<int> ParseLevel(const std::string& word) {
    int level = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), level);
    if (ec != std::errc() || end != word.data() + word.size() || level < 1 || level > 100000)
        return engine::Fail("--level needs a level number from 1, not " + word);
    return level;
}

}  // namespace

int main(int argc, char** argv) {
    // `stoneridge simulate ...` is the balancing harness: always headless, never paced.
    std::vector<char*> args(argv, argv + argc);
    const bool simulate = argc > 1 && std::string(argv[1]) == "simulate";
    char headless[] = "--headless";
    // Its games report to no backend unless one is named: telemetry goes to the loopback's
    // discard port, which refuses at once instead of waiting on a name look-up.
    char backend[] = "--backend", discard[] = "http://127.0.0.1:9/";
    bool named = false;
    for (int i = 1; i < argc; ++i) named = named || std::string(argv[i]).rfind("--backend", 0) == 0;
    if (simulate) args.insert(args.begin() + 1, headless);
    if (simulate && !named) args.insert(args.end(), {backend, discard});
    std::optional<app::Simulation::Options> simulation;
    // The harness's child processes run this same program.
    std::error_code error;
    std::string executable = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error || executable.empty()) executable = argv[0];

    app::AppDefinition definition;
    definition.name = "stoneridge";
    definition.usage =
        "  --level N           start level N of the shipped levels (default 1)\n"
        "  --level-file FILE   play the level description in FILE (as level N with --level)\n"
        "  --menu              stay at the main menu: the level behind it, not entered\n"
        "The game opens straight into the level: drag from a blue building to another to\n"
        "lay a link, swipe across your links on the ground to cut them. With --automation,\n"
        "`touch` plays it as a finger does, `link FROM TO` and `cut FROM TO` by building id,\n"
        "and `state` shows the battle.\n";
    definition.usage += OnlineServices::kUsage;
    definition.usage += app::Simulation::kUsage;
    definition.build = [&simulation](const std::vector<std::string>& options) -> engine::Expected<void> {
        // The online layer takes its own options (--backend) first.
        const auto rest = OnlineServices::TakeOptions(options);
        if (!rest) return engine::Fail(rest.error());
        const std::vector<std::string>& own = *rest;
        if (!own.empty() && own.front() == "simulate") {
            auto parsed = app::Simulation::Parse(std::vector<std::string>(own.begin() + 1, own.end()));
            if (!parsed) return engine::Fail(parsed.error());
            simulation = std::move(*parsed);
            // Booted as the game boots; the parent of child processes plays nothing itself
            // but reads the levels for the ladder.
            return app::GameStart::Boot();
        }
        int level = 1;
        std::string levelFile;
        bool enter = true;
        for (std::size_t i = 0; i < own.size(); ++i) {
            if (own[i] == "--level") {
                if (i + 1 >= own.size()) return engine::Fail("--level needs a value");
                const auto parsed = ParseLevel(own[++i]);
                if (!parsed) return engine::Fail(parsed.error());
                level = *parsed;
            } else if (own[i] == "--menu") {
                enter = false;
            } else if (own[i] == "--level-file") {
                if (i + 1 >= own.size()) return engine::Fail("--level-file needs a value");
                levelFile = own[++i];
            } else {
                return engine::Fail("unknown option " + own[i]);
            }
        }
        if (const auto booted = app::GameStart::Boot(); !booted) return booted;
        return levelFile.empty() ? app::GameStart::StartLevel(level, enter)
                                 : app::GameStart::StartLevelFile(levelFile, level, enter);
    };
    definition.run = [&](engine::Application& application) -> std::optional<int> {
        if (!simulation) return std::nullopt;
        return app::Simulation::Run(application, *simulation, executable);
    };
    return app::RunApp(static_cast<int>(args.size()), args.data(), definition);
}
