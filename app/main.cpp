// stoneridge: the game's executable. The common command line, platform and loop come from
// AppRunner; this file adds the game's own options and starts the game.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppRunner.h"
#include "app/GameStart.h"
#include "app/ReplayMode.h"
#include "app/ScratchFolder.h"
#include "app/Simulation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Application.h"
#include "engine/store/KeyValueStore.h"
#include "game/devtools/DevTools.h"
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
    // Recorded and replayed runs are a new player's, with no backend, as the harness's games:
    // a replay starts from what its recording started from.
    const bool replays = !simulate && app::ReplayMode::Requested(argc, argv);
    char headless[] = "--headless";
    // Its games report to no backend unless one is named: telemetry goes to the loopback's
    // discard port, which refuses at once instead of waiting on a name look-up.
    char backend[] = "--backend", discard[] = "http://127.0.0.1:9/";
    bool named = false;
    for (int i = 1; i < argc; ++i) named = named || std::string(argv[i]).rfind("--backend", 0) == 0;
    if (simulate) args.insert(args.begin() + 1, headless);
    if ((simulate || replays) && !named) args.insert(args.end(), {backend, discard});
    // Its games keep their store, log and events in a data folder of their own, removed at
    // the end; given last, it wins over any --data-dir or STONERIDGE_DATA_DIR, so a
    // balancing run never touches a player's folder.
    std::unique_ptr<app::ScratchFolder> scratch;
    char dataDir[] = "--data-dir";
    std::string scratchPath;
    bool help = false;
    for (int i = 1; i < argc; ++i) help = help || std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h";
    if ((simulate || replays) && !help) {
        auto made = app::ScratchFolder::Make();
        if (!made) {
            std::fprintf(stderr, "stoneridge %s\n", made.error().c_str());
            return 1;
        }
        scratch = std::move(*made);
        scratchPath = scratch->path();
        args.insert(args.end(), {dataDir, scratchPath.data()});
    }
    std::optional<app::Simulation::Options> simulation;
    app::ReplayMode::Options replay;
    engine::ReplayRecorder::Header recordHeader;
    std::optional<engine::Replay> toReplay;
    std::string replayError;
    // The harness's child processes run this same program.
    std::error_code error;
    std::string executable = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error || executable.empty()) executable = argv[0];

    app::AppDefinition definition;
    definition.name = "stoneridge";
    definition.usage =
        "  --level N           enter level N of the shipped levels at once (testers)\n"
        "  --level-file FILE   enter the level description in FILE (as level N with --level)\n"
        "  --menu              with either: the level loaded behind the main menu, not entered\n"
        "The game opens at the main menu; its start button plays your current level. Drag\n"
        "from a blue building to another to lay a link, swipe across your links on the ground\n"
        "to cut them; Escape pauses. With --automation, `click` presses the buttons, `touch`\n"
        "plays as a finger does, `link FROM TO` and `cut FROM TO` by building id, and `state`\n"
        "shows the game and the battle.\n";
    definition.usage += OnlineServices::kUsage;
    definition.usage += DevTools::kUsage;
    definition.usage += app::ReplayMode::kUsage;
    definition.usage += app::Simulation::kUsage;
    definition.build = [&](const std::vector<std::string>& options) -> engine::Expected<void> {
        // The online layer takes its own options (--backend) first.
        const auto rest = OnlineServices::TakeOptions(options);
        if (!rest) return engine::Fail(rest.error());
        if (!rest->empty() && rest->front() == "simulate") {
            auto parsed = app::Simulation::Parse(std::vector<std::string>(rest->begin() + 1, rest->end()));
            if (!parsed) return engine::Fail(parsed.error());
            simulation = std::move(*parsed);
            // Booted as the game boots; the parent of child processes plays nothing itself
            // but reads the levels for the ladder.
            return app::GameStart::Boot();
        }
        // Then the developer tools theirs (--editor, --content).
        const auto withoutDev = DevTools::TakeOptions(*rest);
        if (!withoutDev) return engine::Fail(withoutDev.error());
        // Then the replays theirs (--record, --replay).
        const auto withoutReplay = app::ReplayMode::TakeOptions(*withoutDev, replay);
        if (!withoutReplay) return engine::Fail(withoutReplay.error());
        const std::vector<std::string>& own = *withoutReplay;
        if (!replay.replay.empty()) {
            // The replay says how the game starts.
            if (!own.empty() || DevTools::editorRequested())
                return engine::Fail("--replay starts the game as its recording did; it takes no " +
                                    (own.empty() ? std::string("--editor") : own.front()));
            // A file that is no replay of this game is the file's fault, not the command
            // line's: its one line comes from the run, without the usage hint.
            auto loaded = app::ReplayMode::Load(replay.replay);
            if (!loaded) {
                replayError = loaded.error();
                return {};
            }
            toReplay = std::move(*loaded);
            if (const auto started = app::ReplayMode::Start(*engine::Application::Current(), *toReplay); !started) {
                replayError = "the replay " + replay.replay + " cannot start: " + started.error();
                toReplay.reset();
                return {};
            }
            return DevTools::Open(0);
        }
        if (!replay.record.empty() && DevTools::editorRequested())
            return engine::Fail("--record records a game, not the level editor");
        int level = 1;
        bool levelGiven = false;
        std::string levelFile;
        bool enter = true;
        for (std::size_t i = 0; i < own.size(); ++i) {
            if (own[i] == "--level") {
                if (i + 1 >= own.size()) return engine::Fail("--level needs a value");
                const auto parsed = ParseLevel(own[++i]);
                if (!parsed) return engine::Fail(parsed.error());
                level = *parsed;
                levelGiven = true;
            } else if (own[i] == "--menu") {
                enter = false;
            } else if (own[i] == "--level-file") {
                if (i + 1 >= own.size()) return engine::Fail("--level-file needs a value");
                levelFile = own[++i];
            } else {
                return engine::Fail("unknown option " + own[i]);
            }
        }
        if (!replay.record.empty()) app::ReplayMode::SetSeed(engine::Random::kDefaultSeed);
        if (const auto booted = app::GameStart::Boot(); !booted) return booted;
        if (!replay.record.empty()) {
            const bool atLevel = !levelFile.empty() || levelGiven || !enter;
            const std::string start =
                atLevel ? "level " + std::to_string(level) + (enter ? "" : " menu") : std::string("menu");
            recordHeader = app::ReplayMode::MakeHeader(engine::Random::kDefaultSeed, start, level, levelFile);
        }
        // Without a level the launcher's first frame opens the main menu; a tester's level
        // is entered on that frame instead.
        // With the editor the level is the editor's to load (frozen, without the
        // player's tutorial); the game enters a tester's level file as ever.
        const bool editorsLevel = DevTools::editorRequested() && levelFile.empty();
        if (!editorsLevel && (!levelFile.empty() || levelGiven || !enter)) {
            const auto started = levelFile.empty() ? app::GameStart::StartLevel(level, enter)
                                                   : app::GameStart::StartLevelFile(levelFile, level, enter);
            if (!started) return started;
        }
        // Without --level the editor opens on a level of its own.
        return DevTools::Open(levelGiven ? level : 0);
    };
    definition.run = [&](engine::Application& application) -> std::optional<int> {
        if (!replayError.empty()) {
            std::fprintf(stderr, "stoneridge: %s\n", replayError.c_str());
            return 2;
        }
        if (toReplay) return app::ReplayMode::Play(application, std::move(*toReplay), replay);
        if (!replay.record.empty()) {
            // From here every frame, input and command is the replay's.
            if (const auto began = app::ReplayMode::BeginRecording(application, replay.record, recordHeader); !began) {
                std::fprintf(stderr, "stoneridge: %s\n", began.error().c_str());
                return 1;
            }
        }
        if (!simulation) return std::nullopt;
        return app::Simulation::Run(application, *simulation, executable);
    };
    definition.shutdown = [&] {
        if (!replayError.empty()) return;  // nothing was played
        // The recording's end hash is the state the run ended in, before the exit's writes.
        if (const auto ended = app::ReplayMode::EndRecording(); !ended)
            std::fprintf(stderr, "stoneridge: %s\n", ended.error().c_str());
        app::GameStart::Shutdown();
    };
    definition.portrait = true;  // a phone game held upright
    const int code = app::RunApp(static_cast<int>(args.size()), args.data(), definition);
    if (scratch) {
        // Closed before their folder goes.
        engine::KeyValueStore::ResetShared();
        engine::Log::CloseFile();
    }
    return code;
}
