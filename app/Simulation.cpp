// The balancing harness: playing games, printing them, the ladder table, child processes.
#include "app/Simulation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>

#include "app/GameStart.h"
#include "app/ReplayMode.h"
#include "app/SimulationForks.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/loop/Application.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/devtools/PoolWarmUp.h"
#include "game/devtools/ReferenceBot.h"
#include "game/framework/LayerControl.h"
#include "game/resources/tables/LevelPathInfo.h"

namespace app {
namespace {

// Turns command words into options, plays one game for each level, player and seed, and reports
// the results. Run builds the task list; a single task is played in this process, while several go
// to forked processes or, where forking is not possible, to new processes of the executable. Those
// send each game back as a line of JSON, which is turned into a Game again, so later steps do not
// care where a game ran. The games are then summed by level and player for the summaries, the par
// times and the ladder. Prepare has to run before PlayPrepared in whichever process plays or is
// forked.
engine::Expected<float> Number(const std::string& name, const std::string& word, float lo, float hi) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !(value >= lo && value <= hi))
        return engine::Fail(name + " needs a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                            ", not " + word);
    return value;
}

// The whole word must be used up, so "5x", an empty word and a number too large for an int all
// fail like one outside lo to hi.
engine::Expected<int> Whole(const std::string& name, const std::string& word, int lo, int hi) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < lo || value > hi)
        return engine::Fail(name + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                            ", not " + word);
    return value;
}

// "A-B" or "N".
engine::Expected<std::pair<int, int>> Range(const std::string& word) {
    // Without a dash, substr takes the whole word and the range is one level. The first number is
    // the lower limit for the second, so "3-7" gives 3 and 7 while "7-3" fails. A leading dash
    // leaves an empty first number, which also fails.
    const auto dash = word.find('-');
    const auto first = Whole("--levels", word.substr(0, dash), 1, 100000);
    if (!first) return engine::Fail(first.error());
    if (dash == std::string::npos) return std::make_pair(*first, *first);
    const auto last = Whole("--levels", word.substr(dash + 1), *first, 100000);
    if (!last) return engine::Fail(last.error());
    return std::make_pair(*first, *last);
}

// Takes its own copy because it sorts. An odd count gives the middle value and an even one the
// mean of the middle two: 10, 20, 40, 50 gives 30. An empty list gives 0, so callers that must
// tell "no wins" from a time check for emptiness first.
float Median(std::vector<float> values) {
    if (values.empty()) return 0.0f;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5f * (values[n / 2 - 1] + values[n / 2]);
}

std::string Fixed(float value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(value));
    return text;
}

// A float written so that reading it back gives the same float.
std::string Exact(float value) {
    // Nine significant digits are enough to tell any two floats apart, which a fixed number of
    // decimals would not ensure for small values.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Time is rounded to hundredths and peak share to thousandths. Games that come back from other
// processes have passed through this rounding, so their medians and means are built from the
// rounded values. The keys must match those read by FromJson.
nlohmann::json ToJson(const Simulation::Game& g) {
    return {{"level", g.level},         {"bot", g.bot},
            {"seed", g.seed},           {"result", g.result},
            {"time", std::round(g.time * 100.0f) / 100.0f},
            {"peakShare", std::round(g.peakShare * 1000.0f) / 1000.0f},
            {"captures", g.captures},   {"requests", g.requests},
            {"refused", g.refused}};
}

// One field of a child's result line; a field of the wrong type keeps the default, with a line.
template <typename T>
T Field(const nlohmann::json& j, const char* key, T fallback) {
    // A missing key gives the fallback silently; only a present value of the wrong kind is logged.
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) return it->get<std::string>();
    } else if (it->is_number() && it->get<double>() >= double(std::numeric_limits<T>::lowest()) &&
               it->get<double>() <= double(std::numeric_limits<T>::max())) {
        // The range was checked as a double first, since converting a number that does not fit in
        // T would be undefined.
        return it->get<T>();
    }
    engine::Log::Error(std::string("simulate: a game's field \"") + key + "\" has the wrong type; kept its default");
    return fallback;
}

Simulation::Game FromJson(const nlohmann::json& j) {
    Simulation::Game g;
    g.level = Field(j, "level", 0);
    g.bot = Field(j, "bot", std::string());
    g.seed = Field(j, "seed", 0);
    g.result = Field(j, "result", std::string());
    g.time = Field(j, "time", 0.0f);
    g.peakShare = Field(j, "peakShare", 0.0f);
    g.captures = Field(j, "captures", 0);
    g.requests = Field(j, "requests", 0);
    g.refused = Field(j, "refused", 0);
    return g;
}

// The result panel a finished game leaves on the interface layer; the next city does not
// remove it, and a thousand games would pile a thousand panels up.
void RemoveResultPanels(engine::Application& app) {
    // With no interface layer there is nothing to remove.
    engine::Transform* layer = LayerControl::LayerWindowUI.get();
    if (!layer) return;
    for (engine::Transform* child : layer->children()) {
        // Only the start of the name is compared, so a panel whose name carries a suffix still
        // matches.
        const std::string& name = child->gameObject().name();
        if (name.rfind("PanelWin", 0) == 0 || name.rfind("PanelLost", 0) == 0) app.scene().Destroy(child);
    }
}

// Running totals for one player on one level. The peak shares and captures are sums over all games
// added, whatever their result, and are divided by the number of games where they are printed. Win
// times are kept one by one because a median cannot be built from a sum.
struct Summary {
    int games = 0, wins = 0, lost = 0;
    std::vector<float> winTimes;
    float peak = 0.0f;
    float captures = 0.0f;
    void Add(const Simulation::Game& g) {
        ++games;
        // A stall or an error counts as a game but as neither a win nor a loss, so wins and losses
        // need not add up to the games.
        if (g.result == "win") ++wins, winTimes.push_back(g.time);
        if (g.result == "lost") ++lost;
        peak += g.peakShare;
        captures += static_cast<float>(g.captures);
    }
    // The uniform cases are tested first; a mix gives the counts, such as "2 won, 1 lost". A
    // summary is expected to hold at least one game, as those in byLevel do, since they are
    // created by the first Add.
    std::string Result() const {
        if (wins == games) return "win";
        if (lost == games) return "lost";
        if (wins == 0 && lost == 0) return "stall";
        return std::to_string(wins) + " won, " + std::to_string(lost) + " lost";
    }
};

void PrintGame(const Simulation::Game& g) {
    std::printf("level %3d  %-6s seed %2d  %-5s  time %6.1f s  peak share %.2f  captures %2d\n", g.level,
                g.bot.c_str(), g.seed, g.result.c_str(), static_cast<double>(g.time), static_cast<double>(g.peakShare),
                g.captures);
}

// Without a win the median shows as "-" and not as the 0 that Median would return. The divisions
// are guarded against a summary with no games.
void PrintSummary(int level, const std::string& bot, const Summary& s) {
    std::printf("level %3d  %-6s %d/%d won  median win %s  peak share %.2f  captures %.1f\n", level, bot.c_str(),
                s.wins, s.games, s.winTimes.empty() ? "-" : (Fixed(Median(s.winTimes), 1) + " s").c_str(),
                static_cast<double>(s.peak / std::max(1, s.games)),
                static_cast<double>(s.captures / static_cast<float>(std::max(1, s.games))));
}

struct LevelFacts {
    int buildings = 0, teams = 0, obstacles = 0, robots = 0, special = 0;
};

// Loads the level's description afresh to count what is in it, without playing it. A level that
// cannot be loaded gives zeros, so its ladder row is still written.
LevelFacts Facts(int level) {
    LevelFacts f;
    const auto city = CityFun::LoadCityInfo(level);
    if (!city) return f;
    f.buildings = static_cast<int>(city->m_Buildings.size());
    std::map<int, int> teams;
    for (const auto& b : city->m_Buildings) {
        // Team 1 is the player and lower numbers are not opponents. The map counts distinct teams:
        // three buildings of team 2 and one of team 3 make two opponents.
        if (b->team > 1) ++teams[b->team];
        if (b->type != 0) ++f.special;
    }
    f.teams = static_cast<int>(teams.size());
    f.obstacles = static_cast<int>(city->m_Obstacles.size());
    f.robots = static_cast<int>(city->m_Robots.size());
    return f;
}

// Builds the whole Markdown page as text: an introduction holding the options used, a table by
// blocks of levels and a table by single level. Both tables look players up by the names "strong",
// "weak" and "idle", which must match ReferenceBot::Name, as that is the key under which Run files
// the summaries.
std::string Ladder(const Simulation::Options& o, const std::map<int, std::map<std::string, Summary>>& byLevel) {
    std::ostringstream md;
    md << "# Levels\n\n"
          "The difficulty ladder of the shipped levels, written by the balancing harness:\n\n"
          "    ./build/dev/app/stoneridge simulate --levels "
       << o.firstLevel << "-" << o.lastLevel << " --seeds " << o.seeds << " --ladder docs/levels.md \\\n        --par content/Resources/DataAsset/Config/ConfigStars.json --jobs 4\n\n"
       << "Each level is played by the three reference players of `game/devtools/ReferenceBot` through the\n"
          "player's own operations, with a cap of "
       << Fixed(o.cap, 0)
       << " game seconds (a game still running then is a stall):\n"
          "the strong player on seeds 1 to "
       << o.seeds << ", the weak player on the same seeds, the idle player (who touches nothing) on seed 1.\n"
          "\"won\" counts the seeds won; times are medians of the games won, in game seconds; the share is the\n"
          "strong player's mean peak share of all the scores in the city.\n\n"
          "The par times of the win panel's stars (`ConfigStars.m_ParTime`) come from the strong player's\n"
          "times: the same run with `--par content/Resources/DataAsset/Config/ConfigStars.json` writes each\n"
          "level's median win time, times 1.5, rounded up to whole 5 s (at least 30 s).\n\n";
    // The weak player's win rate by blocks of ten levels: the curve at a glance.
    md << "| Levels | Strong won | Weak won | Idle won |\n|---|---|---|---|\n";
    // Blocks are counted from the first level asked for, not from multiples of ten: levels 5 to 27
    // give 5-14, 15-24 and 25-27.
    for (int from = o.firstLevel; from <= o.lastLevel; from += 10) {
        const int to = std::min(o.lastLevel, from + 9);
        int sw = 0, sg = 0, ww = 0, wg = 0, iw = 0, ig = 0;
        for (int l = from; l <= to; ++l) {
            const auto it = byLevel.find(l);
            // Levels in a gap of the list were not played and have no entry, so they add nothing
            // to the block.
            if (it == byLevel.end()) continue;
            // Adds up games and not percentages, so each game in the block weighs the same.
            auto get = [&](const char* bot, int& w, int& g) {
                if (const auto s = it->second.find(bot); s != it->second.end()) w += s->second.wins, g += s->second.games;
            };
            get("strong", sw, sg);
            get("weak", ww, wg);
            get("idle", iw, ig);
        }
        // Whole-number division cuts the fraction off, so 2 of 3 shows as 66 %. A block without
        // games shows "-", which also avoids dividing by zero.
        auto pct = [](int w, int g) { return g ? std::to_string(100 * w / g) + " %" : std::string("-"); };
        md << "| " << from << "-" << to << " | " << pct(sw, sg) << " | " << pct(ww, wg) << " | " << pct(iw, ig)
           << " |\n";
    }
    md << "\n| Level | Buildings | Opponents | Obstacles | Robots | Strong won | Strong time | Strong share | Weak won | "
          "Weak time | Idle |\n|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& [level, bots] : byLevel) {
        const LevelFacts f = Facts(level);
        // One cell for a player: the wins over the games, such as "4/5", or the median win time in
        // whole seconds. A player with no games, or no wins when the time is asked for, gets "-".
        auto cell = [&](const char* bot, bool time) -> std::string {
            const auto s = bots.find(bot);
            if (s == bots.end()) return "-";
            if (!time) return std::to_string(s->second.wins) + "/" + std::to_string(s->second.games);
            return s->second.winTimes.empty() ? "-" : Fixed(Median(s->second.winTimes), 0) + " s";
        };
        const auto strong = bots.find("strong");
        const auto idle = bots.find("idle");
        md << "| " << level << " | " << f.buildings << " | " << f.teams << " | " << f.obstacles << " | " << f.robots
           << " | " << cell("strong", false) << " | " << cell("strong", true) << " | "
           << (strong == bots.end() ? "-" : Fixed(strong->second.peak / std::max(1, strong->second.games), 2)) << " | "
           << cell("weak", false) << " | " << cell("weak", true) << " | "
           << (idle == bots.end() ? "-" : idle->second.Result()) << " |\n";
    }
    return md.str();
}

// Wraps a word for the shell so that spaces and special characters stay literal. A single quote
// cannot appear inside single quotes, so it closes them, adds an escaped quote and opens them
// again: it's becomes 'it'\''s'.
std::string Quote(const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// One game to play. The task is kept next to its output so that a game whose process gave no
// usable answer can still be reported by level, player and seed.
struct Task {
    int level;
    ReferenceBotKind bot;
    int seed;
};

// A task's game from its process's JSON line; a line that is not one is an error.
Simulation::Game FromLine(const Task& task, const std::string& line) {
    // The task's own values are filled in first and survive if the line is unusable. A good line
    // replaces the whole game, so even its level and seed then come from the JSON.
    Simulation::Game g;
    g.level = task.level;
    g.bot = ReferenceBot::Name(task.bot);
    g.seed = task.seed;
    g.result = "error";
    const auto j = engine::JsonText::Parse(line);
    if (j && j->is_object() && j->contains("result")) g = FromJson(*j);
    return g;
}

// Flushes after each game so that a reader on a pipe sees results as they arrive. It also leaves
// no buffered text to be copied into a process forked later.
void Report(const Simulation::Options& o, const Simulation::Game& g, bool print) {
    if (print) o.json ? (void)std::printf("%s\n", ToJson(g).dump().c_str()) : PrintGame(g);
    std::fflush(stdout);
}

// A process carries state from game to game (pooled buildings, the trees' memories on
// them, the clock's rounding) that the chaotic battle would amplify; one process per game
// makes a game depend on its level, player and seed alone. The fork server gives each game
// a process forked from the prepared game; the games' lines come back in the order of the
// tasks.
std::vector<Simulation::Game> PlayInForks(engine::Application& app, const Simulation::Options& o,
                                          const std::vector<Task>& tasks, bool print) {
    engine::Log::Info("simulate: " + std::to_string(tasks.size()) + " games, each forked from the booted game, " +
                      std::to_string(o.jobs) + " at a time");
    std::vector<SimulationForks::Game> runs;
    // Each closure copies its task but refers to app and the options, which outlive the call to
    // Run below. The trace interval is fixed at 0 here, so these games print no trace.
    for (const Task& t : tasks)
        runs.push_back([&app, &o, t] {
            return ToJson(Simulation::PlayPrepared(app, t.level, t.bot, t.seed, o.cap, o.delta, 0.0f, o.recordDir))
                .dump();
        });
    std::vector<Simulation::Game> games;
    // The index ties a line to its task, which FromLine needs when the line cannot be read.
    SimulationForks::Run(runs, o.jobs, [&](std::size_t index, const std::string& line) {
        games.push_back(FromLine(tasks[index], line));
        Report(o, games.back(), print);
    });
    return games;
}

// Where the process cannot fork (another thread runs): each game in a fresh process of
// this executable, `jobs` of them at a time.
std::vector<Simulation::Game> PlayInChildren(const Simulation::Options& o, const std::string& executable,
                                             const std::vector<Task>& tasks, bool print) {
    // Works in batches: with 10 tasks and 4 jobs it starts 4, 4 and then 2. The next batch waits
    // until the current one has been read to the end, so one long game holds back the start of the
    // next batch.
    std::vector<Simulation::Game> games;
    char line[4096];
    for (std::size_t first = 0; first < tasks.size(); first += static_cast<std::size_t>(o.jobs)) {
        std::vector<std::pair<FILE*, const Task*>> children;
        for (std::size_t i = first; i < tasks.size() && i < first + static_cast<std::size_t>(o.jobs); ++i) {
            const Task& t = tasks[i];
            // Naming one level, one player and one seed gives the child a single task, so it plays
            // in its own process and prints one JSON line instead of starting children in turn.
            // Cap and delta go through Exact because a slightly different step would change the
            // game.
            const std::string command = Quote(executable) + " simulate --json --levels " + std::to_string(t.level) +
                                        " --bot " + ReferenceBot::Name(t.bot) + " --seed " + std::to_string(t.seed) +
                                        " --cap " + Exact(o.cap) + " --delta " + Exact(o.delta) +
                                        (o.recordDir.empty() ? "" : " --record-dir " + Quote(o.recordDir)) +
                                        " 2>/dev/null";
            // The whole batch is started before any output is read; that is what makes the games
            // run side by side.
            children.push_back({popen(command.c_str(), "r"), &t});
        }
        // Reading in the order of starting keeps the results in task order, whichever child
        // finishes first.
        for (auto [child, task] : children) {
            Simulation::Game g;
            g.level = task->level;
            g.bot = ReferenceBot::Name(task->bot);
            g.seed = task->seed;
            // This result stands if popen fails or the child ends without a result line, so a
            // crash becomes a failed game and does not stop the batch.
            g.result = "error";
            if (child) {
                // Reads to the end of the output and skips lines that are not a JSON object with a
                // result, so other text the game prints does no harm.
                while (std::fgets(line, sizeof line, child)) {
                    const auto j = engine::JsonText::Parse(line);
                    if (j && j->is_object() && j->contains("result")) g = FromJson(*j);
                }
                pclose(child);
            }
            Report(o, g, print);
            games.push_back(std::move(g));
        }
    }
    return games;
}

}  // namespace

// Reads the words from left to right and stops at the first bad one with a message. Single values
// given twice keep the last, while --levels and --bot add to what was given before. Defaults that
// depend on other options are settled after the loop.
engine::Expected<Simulation::Options> Simulation::Parse(const std::vector<std::string>& words) {
    Options o;
    std::vector<std::pair<int, int>> ranges;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Moves i on to the value, so the loop does not read it as an option. The reference w
        // still names the option itself, which the messages rely on.
        auto value = [&]() -> engine::Expected<std::string> {
            if (i + 1 >= words.size()) return engine::Fail(w + " needs a value");
            return words[++i];
        };
        if (w == "--json") {
            o.json = true;
            continue;
        }
        const auto v = value();
        if (!v) return engine::Fail(v.error());
        if (w == "--levels") {
            // One range, or a list of levels and ranges (the child processes get lists).
            std::stringstream list(*v);
            std::string part;
            while (std::getline(list, part, ',')) {
                const auto r = Range(part);
                if (!r) return engine::Fail(r.error());
                ranges.push_back(*r);
            }
        } else if (w == "--bot") {
            std::stringstream list(*v);
            std::string part;
            while (std::getline(list, part, ',')) {
                const auto kind = ReferenceBot::KindByName(part);
                if (!kind) return engine::Fail("--bot is weak, strong or idle, not " + part);
                o.bots.push_back(*kind);
            }
        } else if (w == "--seed") {
            const auto n = Whole(w, *v, 1, 1000);
            if (!n) return engine::Fail(n.error());
            o.seed = *n;
        } else if (w == "--seeds") {
            const auto n = Whole(w, *v, 1, 1000);
            if (!n) return engine::Fail(n.error());
            o.seeds = *n;
        } else if (w == "--cap") {
            const auto n = Number(w, *v, 1.0f, 3600.0f);
            if (!n) return engine::Fail(n.error());
            o.cap = *n;
        } else if (w == "--delta") {
            const auto n = Number(w, *v, 0.001f, 0.1f);
            if (!n) return engine::Fail(n.error());
            o.delta = *n;
        } else if (w == "--trace") {
            const auto n = Number(w, *v, 0.0f, 3600.0f);
            if (!n) return engine::Fail(n.error());
            o.trace = *n;
        } else if (w == "--expect") {
            if (*v != "win" && *v != "no-win") return engine::Fail("--expect is win or no-win, not " + *v);
            o.expect = *v;
        } else if (w == "--ladder") {
            o.ladder = *v;
        } else if (w == "--par") {
            o.par = *v;
        } else if (w == "--jobs") {
            const auto n = Whole(w, *v, 1, 64);
            if (!n) return engine::Fail(n.error());
            o.jobs = *n;
        } else if (w == "--record-dir") {
            // Checked here so that a wrong folder stops the run before any game is played.
            std::error_code error;
            if (!std::filesystem::is_directory(*v, error))
                return engine::Fail("--record-dir needs a folder that exists, not " + *v);
            o.recordDir = *v;
        } else {
            return engine::Fail("simulate does not take " + w);
        }
    }
    // Without --levels, level 1 alone is played.
    if (ranges.empty()) ranges.push_back({1, 1});
    // A list is kept as its first and last level with the gaps in `only`.
    o.firstLevel = ranges.front().first;
    o.lastLevel = ranges.front().second;
    // For "5,1-3" the first and last level become 1 and 5 while the list holds 5, 1, 2, 3 in the
    // order given. A level named twice is listed twice and gets its games twice.
    for (const auto& r : ranges) {
        o.firstLevel = std::min(o.firstLevel, r.first);
        o.lastLevel = std::max(o.lastLevel, r.second);
        for (int l = r.first; l <= r.second; ++l) o.only.push_back(l);
    }
    if (o.bots.empty()) o.bots.push_back(ReferenceBotKind::Strong);
    // The ladder's tables have columns for all three players, so this replaces any choice made
    // with --bot.
    if (!o.ladder.empty()) o.bots = {ReferenceBotKind::Strong, ReferenceBotKind::Weak, ReferenceBotKind::Idle};
    return o;
}

// A median of 52 s gives 78, rounded up to 80. A median of 12 s gives 18, rounded up to 20 and
// then raised to the minimum of 30.
float Simulation::ParFromStrongTime(float medianWin) {
    return std::max(30.0f, std::ceil(medianWin * 1.5f / 5.0f) * 5.0f);
}

namespace {

// Sets the par time of every level the strong player won in `byLevel` in the stars' record
// at `path`, keeping its other fields and the other levels' times.
bool WriteParTimes(const std::string& path, const std::map<int, std::map<std::string, Summary>>& byLevel) {
    // A file that cannot be opened leaves this empty object, and a new record is written in its
    // place.
    nlohmann::json record = nlohmann::json::object();
    if (std::ifstream in(path, std::ios::binary); in) {
        std::ostringstream text;
        text << in.rdbuf();
        auto parsed = engine::JsonText::Parse(text.str(), /*comments=*/true);
        if (parsed) record = std::move(*parsed);
        // Returns before the file is opened for writing, as opening it would empty a record that
        // could not be read.
        if (!parsed || !record.is_object()) {
            std::fprintf(stderr, "stoneridge simulate: %s is not a JSON object; the par times are not written\n",
                         path.c_str());
            return false;
        }
    }
    const float fallback = record.value("m_DefaultParTime", 120.0f);
    std::vector<float> par;
    // Entries that are not numbers become the default but keep their place, since the position in
    // the array stands for the level.
    if (record.contains("m_ParTime") && record["m_ParTime"].is_array())
        for (const auto& v : record["m_ParTime"]) par.push_back(v.is_number() ? v.get<float>() : fallback);
    int written = 0;
    for (const auto& [level, bots] : byLevel) {
        const auto strong = bots.find(ReferenceBot::Name(ReferenceBotKind::Strong));
        // A level the strong player did not win keeps the par time it had; there is no median to
        // derive a new one from.
        if (level < 1 || strong == bots.end() || strong->second.winTimes.empty()) continue;
        // Level n is stored at index n - 1. Setting level 12 in an array of 10 grows it to 12:
        // index 10 gets the default and index 11 the new time.
        if (par.size() < static_cast<std::size_t>(level)) par.resize(static_cast<std::size_t>(level), fallback);
        par[static_cast<std::size_t>(level - 1)] = Simulation::ParFromStrongTime(Median(strong->second.winTimes));
        ++written;
    }
    record["m_ParTime"] = par;
    std::ofstream out(path, std::ios::binary);
    out << record.dump(2) << "\n";
    if (!out) {
        std::fprintf(stderr, "stoneridge simulate: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote the par times of %d levels into %s\n", written, path.c_str());
    return true;
}

}  // namespace

namespace {

// The ids of the buildings `building` links to, oldest first.
std::vector<int> LinkIds(const ItemBuilding* building) {
    // Buildings without info and links whose target is gone are left out, so the result may be
    // shorter than LinkItem. A null building gives an empty list, which lets callers pass a
    // reference's pointer unchecked.
    std::vector<int> ids;
    if (!building || !building->info()) return ids;
    for (const auto& t : building->info()->LinkItem)
        if (const ItemBuilding* tb = t.get(); tb && tb->info()) ids.push_back(tb->info()->id);
    return ids;
}

}  // namespace

// Run calls this once before several games, so that forked games all start from the same prepared
// state; Play calls it for a single one.
void Simulation::Prepare(engine::Application& app) {
    // Every game starts from the same pool: the same components, in the same order, past
    // their first growth tick, whatever was played before.
    // A reference player reads no hints: the first levels' tutorial (whose hints freeze
    // the battle until a button is pressed) stays out of the harness's games, the
    // warm-up's city included.
    BattleHooks::StartGuide = nullptr;
    PoolWarmUp::Run(app);
}

// Prepares and plays in one step, for a process that plays just this game.
Simulation::Game Simulation::Play(engine::Application& app, int level, ReferenceBotKind bot, int seed, float cap,
                                  float delta, float trace, const std::string& recordDir) {
    Prepare(app);
    return PlayPrepared(app, level, bot, seed, cap, delta, trace, recordDir);
}

// Seeds the draws, starts the level and steps the battle until it is won, lost or stalled. Each
// frame steps the game first, then measures the city, and only then lets the player act, so a
// request takes effect in a later step. With a recording folder the same game is also written as a
// replay, which needs the player's actions turned into commands.
Simulation::Game Simulation::PlayPrepared(engine::Application& app, int level, ReferenceBotKind bot, int seed,
                                          float cap, float delta, float trace, const std::string& recordDir) {
    Game g;
    g.level = level;
    g.bot = ReferenceBot::Name(bot);
    g.seed = seed;
    // The game's own draws (a soldier's way on past a full building, level 147's city)
    // and the player's are both fixed by the seed.
    const std::uint32_t gameSeed = static_cast<std::uint32_t>(seed) * 1000003u + static_cast<std::uint32_t>(level);
    // The player gets a seed apart from the game's, so its draws do not follow the same sequence.
    // For seed 2 on level 3 the game's seed is 2000009 and the player's 15931. The arithmetic is
    // unsigned, so large values wrap in a defined way.
    const std::uint32_t playerSeed = static_cast<std::uint32_t>(seed) * 7919u + static_cast<std::uint32_t>(level) * 31u;
    // Has to come before the level starts, because starting it may already draw random numbers.
    engine::Random::InitState(gameSeed);
    engine::ReplayRecorder* recorder = nullptr;
    if (!recordDir.empty()) {
        // The replay starts as this game: prepared by the harness, then the seed, then the level.
        auto header = ReplayMode::MakeHeader(gameSeed, "level " + std::to_string(level), level, "");
        header.emplace_back("prepare", "harness");
        header.emplace_back("player", g.bot + " " + std::to_string(playerSeed));
        const std::string path = recordDir + "/level-" + std::to_string(level) + "-" + g.bot + "-seed-" +
                                 std::to_string(seed) + ".replay";
        // A recording that cannot begin is logged and does not stop the game: its result still
        // counts.
        if (const auto began = ReplayMode::BeginRecording(app, path, header); !began)
            engine::Log::Error("simulate: " + began.error());
        recorder = ReplayMode::recorder();
    }
    if (!GameStart::StartLevel(level)) {
        g.result = "error";
        (void)ReplayMode::EndRecording();
        return g;
    }
    ReferenceBot player(bot, playerSeed);
    const Data& data = Data::Instance();
    // The clock may already be well past zero, so game time is measured from here. Subtracting as
    // doubles and converting afterwards keeps the precision a float would lose on a large clock
    // value.
    const double start = engine::Time::timeAsDouble();
    std::vector<int> teams;  // each building's team at the end of the previous frame
    // Skips the same buildings in the same order as the capture count below, so position i means
    // the same building in both as long as the list does not change.
    auto snapshot = [&] {
        teams.clear();
        for (const auto& ref : data.m_itemBuildings)
            if (const ItemBuilding* b = ref.get(); b && b->info()) teams.push_back(b->info()->m_team());
    };
    // Taken before the first step, so that a capture in the very first frame has something to be
    // compared with.
    snapshot();
    float nextTrace = 0.0f;
    // A clock held still (a time scale of 0) would never reach the cap: frames are capped
    // too, at twice the cap's worth.
    const long frameCap = static_cast<long>(2.0f * cap / delta) + 1;
    // There is no end condition here: the loop ends at game over or at one of the caps.
    for (long frame = 0;; ++frame) {
        app.Step(delta);
        g.time = static_cast<float>(engine::Time::timeAsDouble() - start);
        if (data.IsGameOver) {
            // The level state is cleared at the end; the last captures are those the
            // previous frame still showed as someone else's.
            if (data.m_LevelResult == LevelResult::Win) {
                g.result = "win";
                g.peakShare = 1.0f;
                // A win means the rest of the city fell in this last step, so each building not
                // yet the player's counts as a capture. Previous teams 1, 2, 1, 3 add two.
                g.captures += static_cast<int>(std::count_if(teams.begin(), teams.end(), [](int t) { return t != 1; }));
            } else {
                g.result = "lost";
            }
            break;
        }
        int player1 = 0, all = 0;
        std::size_t i = 0;
        for (const auto& ref : data.m_itemBuildings) {
            const ItemBuilding* b = ref.get();
            if (!b || !b->info()) continue;
            const int team = b->info()->m_team();
            // Counts changes to team 1, not buildings held: a building lost and taken again counts
            // twice. The size check covers buildings that appeared since the previous frame.
            if (team == 1 && i < teams.size() && teams[i] != 1) ++g.captures;
            if (team == 1) player1 += b->info()->Score;
            all += std::max(0, b->info()->Score);
            ++i;
        }
        // The first line is printed on the first frame, as nextTrace starts at 0. A building 3 of
        // team 1 with score 20 and a link to 4 reads 3:1/20>4. The trace goes to stderr, apart
        // from the results on stdout.
        if (trace > 0.0f && g.time >= nextTrace) {
            // A designer's look at the city: each building as id:team/score>targets.
            nextTrace += trace;
            std::string line = "t " + Fixed(g.time, 0) + ":";
            for (const auto& ref : data.m_itemBuildings) {
                const ItemBuilding* b = ref.get();
                if (!b || !b->info()) continue;
                line += " " + std::to_string(b->info()->id) + ":" + std::to_string(b->info()->m_team()) + "/" +
                        std::to_string(b->info()->Score);
                for (const auto& t : b->info()->LinkItem)
                    if (const ItemBuilding* tb = t.get(); tb && tb->info()) line += ">" + std::to_string(tb->info()->id);
            }
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        // Keeps the highest share seen in a frame: 30 of 120 gives 0.25 and a later 0.2 does not
        // lower it. A city whose scores are all zero is skipped, as it would divide by zero.
        if (all > 0) g.peakShare = std::max(g.peakShare, static_cast<float>(player1) / static_cast<float>(all));
        // Must follow the capture count, which still needs the previous frame's teams.
        snapshot();
        // With a cap of 100 s and a delta of 0.03125 s the frame limit is 6401, about twice the
        // 3200 frames the cap takes at normal speed.
        if (g.time >= cap || frame >= frameCap) {
            g.result = "stall";
            break;
        }
        if (!recorder) {
            player.Update(engine::Time::time());
            continue;
        }
        // The player's one request of this look, if the rules took it, goes into the
        // replay as the automation's link or cut: the one link it laid, else the one it cut.
        std::vector<std::vector<int>> before;
        // One entry for each reference, empty ones included, so the positions match the index used
        // after the update.
        for (const auto& ref : data.m_itemBuildings) before.push_back(LinkIds(ref.get()));
        const int requests = player.requests(), refused = player.refused();
        player.Update(engine::Time::time());
        // The counters tell whether the player asked for something and whether it was turned down.
        // Without an accepted request there is no command to record.
        if (player.requests() == requests || player.refused() != refused) continue;
        std::string laid, cut;
        std::size_t index = 0;
        // Compares each building's links before and after the update. If building 3 goes from 4, 5
        // to 5, 6, the link to 6 is laid and the one to 4 is cut. Only the first of each kind
        // found is kept.
        for (const auto& ref : data.m_itemBuildings) {
            const std::vector<int> after = LinkIds(ref.get());
            const std::vector<int> was = index < before.size() ? before[index] : std::vector<int>();
            ++index;
            const int id = ref.get() && ref->info() ? ref->info()->id : -1;
            for (int t : after)
                if (laid.empty() && std::find(was.begin(), was.end(), t) == was.end())
                    laid = "link " + std::to_string(id) + " " + std::to_string(t);
            for (int t : was)
                if (cut.empty() && std::find(after.begin(), after.end(), t) == after.end())
                    cut = "cut " + std::to_string(id) + " " + std::to_string(t);
        }
        // A new link wins over a cut in the same update, so the example above is recorded as "link
        // 3 6".
        if (!laid.empty() || !cut.empty()) recorder->AddCommand(laid.empty() ? cut : laid);
    }
    if (recorder)
        if (const auto ended = ReplayMode::EndRecording(); !ended) engine::Log::Error("simulate: " + ended.error());
    // Read once the game is over, so a level that failed to start returns without them.
    g.requests = player.requests();
    g.refused = player.refused();
    RemoveResultPanels(app);
    return g;
}

// Returns 0 if every game went as expected and the files asked for were written, else 1.
int Simulation::Run(engine::Application& app, const Options& o, const std::string& executable) {
    const bool ladder = !o.ladder.empty();
    std::vector<Task> tasks;
    for (int level : o.only)
        for (ReferenceBotKind k : o.bots) {
            // The idle player's games differ by the opponents' draws alone: one shows it.
            const int seeds = ladder && k == ReferenceBotKind::Idle ? 1 : std::max(o.seeds, o.seed);
            // One loop serves both options: --seed 7 makes the upper bound at least 7 and keeps
            // just that seed, while a seed of 0 keeps all of them.
            for (int seed = 1; seed <= seeds; ++seed)
                if (o.seed == 0 || seed == o.seed) tasks.push_back({level, k, seed});
        }
    std::vector<Game> games;
    // The trace works only on this path, since the others do not pass it on. Nothing is printed
    // later for this game unless it fails or several seeds were asked for.
    if (tasks.size() == 1) {
        const Task& t = tasks.front();
        games.push_back(Play(app, t.level, t.bot, t.seed, o.cap, o.delta, o.trace, o.recordDir));
        o.json ? (void)std::printf("%s\n", ToJson(games.back()).dump().c_str()) : PrintGame(games.back());
    } else {
        // Done before forking so that the children inherit the prepared game and need not repeat
        // the warm-up. Processes started from the executable prepare themselves.
        Prepare(app);
        games = SimulationForks::Prepare() ? PlayInForks(app, o, tasks, !ladder)
                                           : PlayInChildren(o, executable, tasks, !ladder);
    }
    // Ordered maps give rising level numbers in the output, whatever order the levels were asked
    // for.
    std::map<int, std::map<std::string, Summary>> byLevel;
    for (const Game& g : games) byLevel[g.level][g.bot].Add(g);
    if (!o.json && !ladder && o.seeds > 1)
        for (const auto& [level, bots] : byLevel)
            for (const auto& [bot, s] : bots) PrintSummary(level, bot, s);
    // Runs before the ladder is written, so if the par times fail no ladder is written either.
    if (!o.par.empty() && !WriteParTimes(o.par, byLevel)) return 1;
    if (ladder) {
        std::ofstream out(o.ladder, std::ios::binary);
        out << Ladder(o, byLevel);
        if (!out) {
            std::fprintf(stderr, "stoneridge simulate: cannot write %s\n", o.ladder.c_str());
            return 1;
        }
        std::printf("wrote %s (%zu games)\n", o.ladder.c_str(), games.size());
    }
    int failed = 0;
    for (const Game& g : games) {
        // An error fails the run even without --expect. With "no-win" a loss and a stall both
        // pass; with "win" both fail.
        const bool bad = g.result == "error" || (o.expect == "win" && g.result != "win") ||
                         (o.expect == "no-win" && g.result == "win");
        if (bad) {
            ++failed;
            std::fprintf(stderr, "stoneridge simulate: level %d, %s player, seed %d: %s\n", g.level, g.bot.c_str(),
                         g.seed, g.result.c_str());
        }
    }
    return failed ? 1 : 0;
}

}  // namespace app
