// Recording and replaying the game's runs.
#include "app/ReplayMode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/GameStart.h"
#include "app/Simulation.h"
#include "engine/automation/ReplayPlayer.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"
#include "game/battle/BattleStateHash.h"
#include "game/battle/CityFun.h"
#include "game/resources/LoadManager.h"
#include "game/resources/tables/LevelPathInfo.h"

namespace app {
namespace {

// Records a run to a file and plays it back, using a hash of the battle state to tell whether both
// ended alike. A recording goes from MakeHeader to BeginRecording and EndRecording, which stores
// the final hash. A replay goes through Load, which checks the header, then Start, which rebuilds
// the opening state, then Play, which steps the frames and compares hashes. Start and Play read
// header fields without checking them again, so they rely on Load having passed. Both directions
// share the clock origin below, which goes into each hash.
std::unique_ptr<engine::ReplayRecorder> g_recorder;
// Game time at which the recording or the replay began, set once the opening state is ready. It
// stays 0 until then.
double g_clockOrigin = 0.0;

// Accepts the word only when stoll consumed all of it: "12x" uses 2 of 3 characters and is
// refused. An empty or overflowing word throws, which is turned into used = 0 and so into the same
// error message.
engine::Expected<long long> Whole(const std::string& name, const std::string& word, long long lo, long long hi) {
    long long v = 0;
    std::size_t used = 0;
    try {
        v = std::stoll(word, &used);
    } catch (...) {
        used = 0;
    }
    if (used == 0 || used != word.size() || v < lo || v > hi)
        return engine::Fail(name + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                            ", not " + word);
    return v;
}

// A shipped level's description as one line of JSON, or "" when it has none.
std::string ShippedDescription(int level) {
    const LevelPathInfo* row = LevelPathInfo::GetInfoById(level);
    if (!row) return {};
    // Works on a copy of the table's path, because the loader is given the name without its
    // ending: "a/b.asset" becomes "a/b".
    std::string id = row->m_Path;
    const std::string suffix = ".asset";
    if (id.size() >= suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0)
        id.resize(id.size() - suffix.size());
    const auto asset = LoadManager::LoadScriptableObjec(id);
    return asset ? asset->root().dump() : std::string();
}

std::string FileDescription(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Comments are accepted in the file but do not survive the parse, so dump() gives plain JSON.
    // Text that does not parse gives an empty string.
    const auto json = engine::JsonText::Parse(text.str(), /*comments=*/true);
    return json ? json->dump() : std::string();
}

}  // namespace

// Scans the raw arguments before any parser has removed words, and looks only for the option
// names. Whether a value follows is left to TakeOptions.
bool ReplayMode::Requested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--record" || a == "--replay") return true;
    }
    return false;
}

// Splits the words into replay options, stored in o, and the rest, returned in their old order for
// the next parser. Checks between options wait until the loop is over, so the order on the command
// line does not matter.
engine::Expected<std::vector<std::string>> ReplayMode::TakeOptions(const std::vector<std::string>& words,
                                                                   Options& o) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        const bool ours = w == "--record" || w == "--replay" || w == "--hash-every" || w == "--expect" ||
                          w == "--replay-speed" || w == "--replay-screenshot" ||
                          w == "--screenshot-at";
        if (!ours) {
            rest.push_back(w);
            continue;
        }
        if (i + 1 >= words.size()) return engine::Fail(w + " needs a value");
        // Steps over the value, so it is neither read as an option nor passed on in rest.
        const std::string& v = words[++i];
        if (w == "--record") o.record = v;
        else if (w == "--replay") o.replay = v;
        else if (w == "--replay-screenshot") o.screenshot = v;
        else if (w == "--screenshot-at") {
            const auto n = Whole(w, v, 0, engine::Replay::kMaxFrames);
            if (!n) return engine::Fail(n.error());
            o.screenshotAt = *n;
        }
        else if (w == "--hash-every") {
            const auto n = Whole(w, v, 1, engine::Replay::kMaxFrames);
            if (!n) return engine::Fail(n.error());
            o.hashEvery = *n;
        } else if (w == "--expect") {
            o.expect = engine::Replay::ParseHash(v);
            if (!o.expect) return engine::Fail("--expect needs a hash of 16 hexadecimal digits, not " + v);
        } else {
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            // The range is written as a negated "inside" test so that NaN, which strtod accepts
            // and which fails both comparisons, is refused too. The empty word needs its own test
            // because *end is already zero there.
            if (v.empty() || *end || !(s >= 0.0 && s <= 64.0))
                return engine::Fail("--replay-speed needs a number from 0 to 64, not " + v);
            o.speed = s;
        }
    }
    if (!o.record.empty() && !o.replay.empty()) return engine::Fail("--record and --replay do not go together");
    if (o.screenshotAt >= 0 && o.screenshot.empty()) return engine::Fail("--screenshot-at goes with --replay-screenshot");
    // These options only have an effect during playback, so giving them without a replay is
    // reported and not silently ignored.
    if (o.replay.empty() && (o.hashEvery > 0 || o.expect || !o.screenshot.empty()))
        return engine::Fail("--hash-every, --expect and --replay-screenshot go with --replay");
    return rest;
}

engine::ReplayRecorder::Header ReplayMode::MakeHeader(std::uint32_t seed, const std::string& start, int level,
                                                      const std::string& levelFile) {
    engine::ReplayRecorder::Header h;
    h.emplace_back("game", engine::Device::appVersion());
    h.emplace_back("seed", std::to_string(seed));
    h.emplace_back("start", start);
    // A start from the menu has no level line. For other starts the line is the number, a space
    // and the description, such as "7 drawn" or "7 {...}". Load and Start split it at the first
    // space, so the number must come first.
    if (start != "menu") {
        const std::string description = !levelFile.empty() ? FileDescription(levelFile)
                                        : CityFun::IsDrawnLevel(level) ? std::string()
                                                                       : ShippedDescription(level);
        h.emplace_back("level", std::to_string(level) + " " + (description.empty() ? "drawn" : description));
    }
    return h;
}

void ReplayMode::SetSeed(std::uint32_t seed) { engine::Random::InitState(seed); }

// Call it when the opening state stands and before the first recorded frame, since the clock
// origin is taken here. If the recorder cannot start, the recorder and origin held so far stay as
// they were.
engine::Expected<void> ReplayMode::BeginRecording(engine::Application& app, const std::string& path,
                                                  const engine::ReplayRecorder::Header& header) {
    auto started = engine::ReplayRecorder::Start(app, path, header);
    if (!started) return engine::Fail(started.error());
    g_recorder = std::move(*started);
    g_clockOrigin = engine::Time::timeAsDouble();
    return {};
}

// Null while nothing is being recorded. The pointer is borrowed and ends with EndRecording.
engine::ReplayRecorder* ReplayMode::recorder() { return g_recorder.get(); }

// Does nothing when no recording runs, so it may be called on every way out. The recorder is
// dropped even if Finish fails, which means a failed write is reported once and not tried again.
engine::Expected<void> ReplayMode::EndRecording() {
    if (!g_recorder) return {};
    const auto done = g_recorder->Finish(Hash());
    if (done) engine::Log::Info("replay written to " + g_recorder->path());
    g_recorder.reset();
    return done;
}

// Recording and playback both hash through here, with the same form and their own origin. Changing
// either argument makes the end hashes of existing replays stop matching.
std::uint64_t ReplayMode::Hash() { return BattleStateHash::Compute(BattleStateHash::Form::Replay, g_clockOrigin); }
double ReplayMode::clockOrigin() { return g_clockOrigin; }

// Checks everything that Start and Play later take for granted, and names the file in each refusal
// made here. Tests go from presence to content, so a field is dereferenced only after it is known
// to exist.
engine::Expected<engine::Replay> ReplayMode::Load(const std::string& path) {
    auto replay = engine::Replay::Load(path);
    if (!replay) return replay;
    const auto bad = [&](const std::string& why) { return engine::Fail("the replay " + path + " " + why); };
    const auto version = replay->Find("game");
    if (!version) return bad("names no game version (its header has no \"game\" line)");
    // The version must be equal, not merely compatible, because a change in the game's rules could
    // lead the same input to another end.
    if (*version != engine::Device::appVersion())
        return bad("was recorded by version " + *version + " of the game; this is version " +
                   engine::Device::appVersion());
    for (const char* key : {"seed", "screen", "start"})
        if (!replay->Find(key)) return bad(std::string("has no \"") + key + "\" line in its header");
    if (!replay->endHash) return bad("has no end line (the recording was cut off)");
    // An unknown line is refused, since it may describe a condition of the run that this game
    // would fail to reproduce.
    for (const auto& [key, value] : replay->header) {
        (void)value;
        if (key != "game" && key != "seed" && key != "screen" && key != "start" && key != "level" &&
            key != "prepare" && key != "player")
            return bad("has a header line this game does not know: " + key);
    }
    // The upper bound is the largest 32-bit unsigned value, so the cast in Start keeps the seed
    // unchanged.
    if (!Whole("seed", *replay->Find("seed"), 0, 0xffffffffll))
        return bad("has a seed that is not a whole number from 0 to 4294967295: " + *replay->Find("seed"));
    std::istringstream screen(*replay->Find("screen"));
    int w = 0, h = 0;
    if (!(screen >> w >> h) || w < 1 || h < 1 || w > 4096 || h > 4096)
        return bad("has a screen that is not two sizes from 1 to 4096: " + *replay->Find("screen"));
    std::istringstream start(*replay->Find("start"));
    std::string kind, tail;
    int level = 0;
    start >> kind;
    if (kind == "level") {
        if (!(start >> level) || level < 1 || level > 100000) return bad("starts at a level that is not a number from 1");
        // At the end of the text this read fails and leaves tail empty, which is the plain "level
        // 5". The form "level 5 menu" loads the level behind the menu.
        start >> tail;
        if (!tail.empty() && tail != "menu") return bad("has a start it does not know: " + *replay->Find("start"));
        const auto line = replay->Find("level");
        if (!line) return bad("starts at a level but has no \"level\" line");
        std::istringstream words(*line);
        int id = 0;
        if (!(words >> id) || id != level) return bad("has a \"level\" line for another level than its start");
        // For "7 drawn" the space is at 1 and the description starts at 2. Without a space, npos +
        // 1 wraps to 0 and the whole line is taken: "7" is then valid JSON but not an object, and
        // is refused below.
        const std::string description = line->substr(std::min(line->size(), line->find(' ') + 1));
        if (description != "drawn")
            if (const auto json = engine::JsonText::Parse(description); !json || !json->is_object())
                return bad("has a level description that is not a JSON object" +
                           (json ? std::string() : ": " + json.error()));
    } else if (kind != "menu" || (start >> tail)) {
        return bad("has a start it does not know: " + *replay->Find("start"));
    }
    if (const auto prepare = replay->Find("prepare"); prepare && *prepare != "harness")
        return bad("has a preparation it does not know: " + *prepare);
    return replay;
}

// Rebuilds the state from which the recorded frames continue. The order of seeding, booting and
// loading the level matters, because each random draw moves the generator on.
engine::Expected<void> ReplayMode::Start(engine::Application& app, const engine::Replay& replay) {
    const auto seed = static_cast<std::uint32_t>(std::stoll(*replay.Find("seed")));
    std::istringstream screen(*replay.Find("screen"));
    int w = 0, h = 0;
    screen >> w >> h;
    auto* platform = dynamic_cast<engine::Platform*>(app.platform());
    // Headless the screen is the recorded one; a window keeps its size and the replay's
    // pointer is scaled to it.
    if (platform && platform->headless()) platform->SetScreenSize(w, h);
    const bool harness = replay.Find("prepare").has_value();
    // Without the harness, draws made during Boot count as part of the run. With it, the seed is
    // set after Boot and Prepare, which cancels whatever they drew.
    if (!harness) SetSeed(seed);
    if (const auto booted = GameStart::Boot(); !booted) return booted;
    if (harness) {
        Simulation::Prepare(app);
        SetSeed(seed);
    }
    std::istringstream start(*replay.Find("start"));
    std::string kind, tail;
    int level = 0;
    // For a start from the menu, the reads after kind fail and leave tail empty, and neither value
    // is used.
    start >> kind >> level >> tail;
    if (kind == "level") {
        const bool enter = tail != "menu";
        const std::string line = *replay.Find("level");
        const std::string description = line.substr(line.find(' ') + 1);
        if (description == "drawn") {
            if (const auto started = GameStart::StartLevel(level, enter); !started) return started;
        } else {
            // The recorded description is played, whatever the shipped level holds now.
            const std::string file = engine::Paths::DataFolder() + "/replay-level.json";
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << description;
            // Closing flushes the text, so the check that follows also catches a write that fails
            // late, such as on a full disk. The file must also be complete before StartLevelFile
            // opens it.
            out.close();
            if (!out) return engine::Fail("cannot write the replay's level to " + file);
            if (const auto started = GameStart::StartLevelFile(file, level, enter); !started)
                return engine::Fail("the replay's level cannot be played: " + started.error());
        }
    }
    // Taken at the same point as in BeginRecording, after the start and before the first frame.
    g_clockOrigin = engine::Time::timeAsDouble();
    return {};
}

// Returns 0 only if the replay ran to its end, did not diverge, matched the wanted hashes and gave
// any screenshot asked for. Apart from a stopped run, problems set code and go on, so one run
// reports them all.
int ReplayMode::Play(engine::Application& app, engine::Replay replay, const Options& o) {
    // Copied out first, because the next line moves the replay into the player.
    const std::uint64_t recorded = *replay.endHash;
    engine::ReplayPlayer player(app, std::move(replay));
    auto* platform = dynamic_cast<engine::Platform*>(app.platform());
    int code = 0;
    auto shoot = [&] {
        // The failure is wrapped in Expected<void> so that both arms of the conditional have one
        // type.
        const auto saved = platform && !platform->headless()
                               ? platform->SaveScreenshot(o.screenshot)
                               : engine::Expected<void>(engine::Fail("no window to take it from (headless)"));
        if (!saved) {
            std::fprintf(stderr, "stoneridge: cannot take the screenshot %s: %s\n", o.screenshot.c_str(),
                         saved.error().c_str());
            code = 1;
        }
    };
    // With --hash-every 60 a line is printed at frames 60, 120 and so on. Comparing these lines
    // between two runs narrows down where they parted.
    player.SetFrameObserver([&](long long frame) {
        if (o.hashEvery > 0 && frame % o.hashEvery == 0)
            std::printf("frame %lld hash %s\n", frame, engine::Replay::FormatHash(Hash()).c_str());
        if (!o.screenshot.empty() && frame == o.screenshotAt) shoot();
    });
    if (!platform || platform->headless()) {
        // Without a window there is no one to watch, so frames run back to back and the speed
        // option is not used.
        while (player.StepFrame()) {
        }
    } else {
        // In the window at the recorded pace times the speed, until it ends or the window
        // is closed.
        using Clock = std::chrono::steady_clock;
        // A steady clock, so a change of the system time cannot make the replay jump or stall.
        auto last = Clock::now();
        while (!player.finished() && !app.quitRequested()) {
            const auto now = Clock::now();
            player.Advance(std::chrono::duration<double>(now - last).count(), o.speed);
            last = now;
            // Limits the loop to about 250 turns a second, so waiting for the next frame does not
            // keep a core busy.
            std::this_thread::sleep_until(now + std::chrono::milliseconds(4));
        }
        // A run that was cut short has no end state to compare, so it returns before the hash
        // checks.
        if (!player.finished()) {
            std::fprintf(stderr, "stoneridge: the replay %s was stopped at frame %lld of %lld\n", o.replay.c_str(),
                         player.frame(), player.frameCount());
            return 1;
        }
        player.StepFrame();  // what came after the last frame
    }
    // A negative frame number means none was asked for, and the picture is then taken at the end.
    if (!o.screenshot.empty() && o.screenshotAt < 0) shoot();
    const std::uint64_t hash = Hash();
    std::printf("end frame %lld hash %s\n", player.frame(), engine::Replay::FormatHash(hash).c_str());
    // Pushes the hash line out before the messages on stderr, which keeps them in order when both
    // streams go to one place.
    std::fflush(stdout);
    for (const std::string& d : player.divergences()) {
        std::fprintf(stderr, "stoneridge: the replay %s went another way: %s\n", o.replay.c_str(), d.c_str());
        code = 1;
    }
    // The recorded hash comes from the file itself. The one given with --expect is checked
    // separately below, so a replaced file that agrees with itself can still fail there.
    if (hash != recorded) {
        std::fprintf(stderr, "stoneridge: the replay %s ends with hash %s, not the recorded %s\n", o.replay.c_str(),
                     engine::Replay::FormatHash(hash).c_str(), engine::Replay::FormatHash(recorded).c_str());
        code = 1;
    }
    if (o.expect && hash != *o.expect) {
        std::fprintf(stderr, "stoneridge: the replay %s ends with hash %s, not the expected %s\n", o.replay.c_str(),
                     engine::Replay::FormatHash(hash).c_str(), engine::Replay::FormatHash(*o.expect).c_str());
        code = 1;
    }
    return code;
}

}  // namespace app
