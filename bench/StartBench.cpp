// bench_start: the real executable from the outside. Cold start: from starting the
// process to the answer of its first command after the first frame was drawn with the
// main menu up (offscreen window, 1080 x 1920). Resident memory during a battle: level 5
// played for ten seconds of game time, windowed offscreen and headless, read from
// /proc (VmRSS now, VmHWM the peak). Each game runs in a fresh data folder, whose new
// player's tutorial would freeze the battle at its first hint: the hint is ended before
// the battle is measured, and a battle whose clock did not run is reported as an error.
// One game per repetition: taskset -c 2 ./build/release/bench/bench_start
// --benchmark_repetitions=5 (about five minutes on a shared machine). The driver's shader
// cache stays off unless MESA_SHADER_CACHE_DISABLE=false is set; STONERIDGE_BENCH_GAME
// names another build of the game to measure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The game with --automation on pipes: one command out, one answer line back.
class Game {
  public:
    explicit Game(const std::vector<std::string>& extra) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        data_ = std::filesystem::temp_directory_path() / ("stoneridge-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        // STONERIDGE_BENCH_GAME runs another build of the game (before and after a change, by
        // the same bench, interleaved).
        const char* other = std::getenv("STONERIDGE_BENCH_GAME");
        std::vector<std::string> args{other && *other ? other : STONERIDGE_EXECUTABLE, "--automation", "--data-dir",
                                      data_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            close(toChild[1]);
            close(fromChild[0]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // The software driver's shader cache is off unless asked for
            // (MESA_SHADER_CACHE_DISABLE=false): a cold start compiles every shader.
            setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ~Game() {
        if (in_ >= 0) close(in_);
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (out_ >= 0) close(out_);
        std::filesystem::remove_all(data_);
    }
    std::string Send(const std::string& command) {
        const std::string line = command + "\n";
        if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {};
        std::string answer;
        char c = 0;
        while (read(out_, &c, 1) == 1 && c != '\n') answer.push_back(c);
        return answer;
    }
    // A number of an answer ("time" of `frames N`), or -1.
    static double Number(const std::string& answer, const std::string& key) {
        const auto at = answer.find("\"" + key + "\":");
        return at == std::string::npos ? -1.0 : std::atof(answer.c_str() + at + key.size() + 3);
    }
    // A /proc/<pid>/status field in kB ("VmRSS", "VmHWM").
    long StatusKb(const std::string& field) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string key;
        long value = 0;
        while (status >> key) {
            if (key == field + ":") {
                status >> value;
                return value;
            }
            status.ignore(1 << 12, '\n');
        }
        return -1;
    }

  private:
    std::filesystem::path data_;
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
};

const char* kMenuStart = "find GameRoot/UI Root/Canvas/LayerWindowUI/PanelMain/Bottom/BtnStart";

void BM_ColdStartToInteractiveMenu(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Game game({"--width", "1080", "--height", "1920"});
        // One frame drawn, and the menu's start button found and answering.
        game.Send("frames 1");
        const std::string found = game.Send(kMenuStart);
        const auto ready = std::chrono::steady_clock::now();
        if (found.find("\"active\":true") == std::string::npos) state.SkipWithError("the main menu is not up");
        state.SetIterationTime(std::chrono::duration<double>(ready - start).count());
        game.Send("quit");
    }
}
BENCHMARK(BM_ColdStartToInteractiveMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The battle on screen for ten seconds of game time, its clock running: the tutorial's
// hint ended first, a link laid. False (and the reason) when it did not play.
bool PlayTenSeconds(benchmark::State& state, Game& game) {
    game.Send("frames 60");
    game.Send("guide end");
    if (game.Send("link 1 2").find("\"ok\":true") == std::string::npos) {
        state.SkipWithError("no battle");
        return false;
    }
    const double before = Game::Number(game.Send("frames 1"), "time");
    const double after = Game::Number(game.Send("frames 600"), "time");
    if (before < 0 || after - before < 9.0) {
        state.SkipWithError("the battle's clock stood still");
        return false;
    }
    state.counters["game_s"] = after - before;
    return true;
}

void Measure(benchmark::State& state, const Game& game) {
    state.counters["rss_MB"] = static_cast<double>(game.StatusKb("VmRSS")) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(game.StatusKb("VmHWM")) / 1024.0;
}

void BattleMemory(benchmark::State& state, std::vector<std::string> options) {
    options.insert(options.end(), {"--level", "5"});
    for (auto _ : state) {
        Game game(options);
        if (PlayTenSeconds(state, game)) Measure(state, game);
        game.Send("quit");
    }
}
void BM_BattleMemoryWindowed(benchmark::State& state) { BattleMemory(state, {"--width", "1080", "--height", "1920"}); }
// The player's road: the main menu drawn, its start pressed (level 1 of a fresh folder).
void BM_BattleMemoryFromTheMenuWindowed(benchmark::State& state) {
    for (auto _ : state) {
        Game game({"--width", "1080", "--height", "1920"});
        game.Send("frames 30");
        game.Send("click GameRoot/UI Root/Canvas/LayerWindowUI/PanelMain/Bottom/BtnStart");
        if (PlayTenSeconds(state, game)) Measure(state, game);
        game.Send("quit");
    }
}
BENCHMARK(BM_BattleMemoryFromTheMenuWindowed)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_BattleMemoryHeadless(benchmark::State& state) { BattleMemory(state, {"--headless"}); }
BENCHMARK(BM_BattleMemoryWindowed)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BattleMemoryHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
