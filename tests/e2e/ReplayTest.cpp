// End-to-end: replays (docs/replays.md) with the real executable. A game played by finger,
// click, key and command is recorded and replayed to the same hashes twice, headless and in
// a window; another input plays another game and says so; the harness's games replay to
// their end; and a file that is not a replay of this game gets one clear line and an exit
// code, never a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameProcess;
using nlohmann::json;

// Joined to the fixtures macro at compile time, so the path does not depend on the working
// directory. RecordFingersGame needs this level to have exactly two buildings of team 1, one of
// team 0 and a building with id 3.
const char* kTouchTowns = STONERIDGE_E2E_FIXTURES "/TouchTowns.asset";
// A stored recording whose exact text the tests rely on: they edit strings such as "\nseed 5489",
// "@0 frames 90 0.0166666675" and "\nend 1362 ". Recording it again means bringing those strings
// and the expected end frame 1362 up to date.
const char* kCommitted = STONERIDGE_E2E_FIXTURES "/replays/TouchTowns.replay";

// What one finished run of the game left behind. Tests take errors.size() == 1 to mean one clear
// message, so any new line the game prints to standard error breaks them unless Game filters it
// out.
struct Outcome {
    int code = -1;      // the exit code, -1 when a signal ended it
    std::string out;    // standard output
    std::vector<std::string> errors;  // standard error without the log's "[I] ..." lines
};

// The process id keeps test processes running at the same time apart. Within one process every
// call gives the same folder, and creating it again does nothing, so files of earlier tests can
// still be there.
fs::path Scratch() {
    const fs::path dir = fs::temp_directory_path() / ("stoneridge-replay-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

// Reads bytes unchanged. A file that cannot be opened gives an empty string rather than an error,
// so callers find out through their own checks on the text.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the whole file is on disk before a
// game is started on it. Old content is replaced, and binary mode with a sized string keeps zero
// bytes.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Runs the game with `words` (after `env` settings, when given).
Outcome Game(const std::string& words, const std::string& environment = {}) {
    // Every run reuses this one file, which the shell empties on each redirect, so two calls of
    // Game must not overlap in one process.
    const fs::path err = Scratch() / "stderr.txt";
    // Gives, for example, env A=1 'exe' --headless 2>'…/stderr.txt', so the settings reach this
    // run only. The words go to the shell as they are, which is why callers pass paths through
    // Quoted.
    const std::string command = (environment.empty() ? std::string() : "env " + environment + " ") + "'" +
                                STONERIDGE_EXECUTABLE + "' " + words + " 2>'" + err.string() + "'";
    const e2e::ShellRun shell = e2e::RunShell(command);
    Outcome run{shell.code, shell.out, {}};
    std::istringstream lines(Read(err));
    // Any line that begins with '[' counts as log, whatever its level letter. The ALSA sound
    // library prints its own complaints on machines without a sound device, and those would
    // otherwise be counted as the game's errors.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '[' && line.rfind("ALSA lib", 0) != 0) run.errors.push_back(line);
    return run;
}

// Makes a path one shell word even with spaces in it. The path must not contain a single quote
// itself.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The hash of a replay's end line.
std::string EndHash(const std::string& replay) {
    // The last match is taken, and 5 is the length of "\nend ". From "\nend 1362 <hash>" the
    // stream reads 1362 into frame and then the hash. Text without an end line gives an empty
    // string.
    const auto at = replay.rfind("\nend ");
    if (at == std::string::npos) return {};
    std::istringstream end(replay.substr(at + 5));
    long long frame = 0;
    std::string hash;
    end >> frame >> hash;
    return hash;
}

// Empty lines are skipped, so a trailing blank line does not hide the result; output with no text
// gives an empty string.
std::string LastLine(const std::string& out) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    return last;
}

// A game played by finger (a link drawn from a player's building to a neutral one), by
// command, by clicks (the pause button and resume) and by key (Escape twice), recorded.
fs::path RecordFingersGame() {
    const fs::path file = Scratch() / "finger.replay";
    GameProcess game({"--headless", "--level-file", kTouchTowns, "--record", file.string()});
    EXPECT_TRUE(game.Send("guide end")["ok"].get<bool>());
    EXPECT_TRUE(game.Send("frames 90")["ok"].get<bool>());  // the camera's glide and the waiting shield
    const json state = game.Send("state");
    std::vector<int> mine;
    json from, to;
    // The is_null checks keep the first building of each team as the ends of the finger's link,
    // while mine collects every id of team 1 in listed order for the link by command.
    for (const json& b : state["battle"]["buildings"]) {
        if (b["team"] == 1) mine.push_back(b["id"].get<int>());
        if (b["team"] == 1 && from.is_null()) from = b["screen"];
        if (b["team"] == 0 && to.is_null()) to = b["screen"];
    }
    // ASSERT macros work only in functions that return void, so this one can only use EXPECT and
    // carries on after a failure.
    EXPECT_EQ(mine.size(), 2u);
    EXPECT_FALSE(from.is_null() || to.is_null());
    auto at = [](const json& p) { return std::to_string(p[0].get<int>()) + " " + std::to_string(p[1].get<int>()); };
    // No frames run between the three touches, so the whole drag falls at frame 90, right after
    // the 90 frames above. The test looks for "@90 pointer down", so a change to that count must
    // be made there too.
    game.Send("touch down " + at(from));
    game.Send("touch move " + at(to));
    game.Send("touch up " + at(to));
    const json laid = game.Send("state");
    // Reads the first listed building, so the fixture has to list the one the finger starts from
    // first.
    EXPECT_FALSE(laid["battle"]["buildings"][0]["links"].empty()) << "the finger laid no link";
    EXPECT_TRUE(game.Send("link " + std::to_string(mine[1]) + " 3")["ok"].get<bool>());
    game.Send("frames 300");
    const std::string panel = "GameRoot/UI Root/Canvas/LayerWindowUI/PanelGame/";
    EXPECT_TRUE(game.Send("click " + panel + "Top/BtnPause")["ok"].get<bool>());
    game.Send("frames 30");
    EXPECT_TRUE(game.Send("click " + panel + "PauseCover/BtnResume")["ok"].get<bool>());
    game.Send("frames 200");
    game.Send("key escape");
    game.Send("frames 20");
    game.Send("key escape");
    game.Send("frames 300");
    game.Send("state");  // read only: not in the replay
    game.Send("quit");
    // Waiting for the process to end before returning means the caller reads a finished recording,
    // end line included.
    EXPECT_EQ(game.Finish(), 0);
    return file;
}

TEST(ReplayTest, AFingersGameReplaysToTheSameHashesTwice) {
    const fs::path file = RecordFingersGame();
    const std::string text = Read(file);
    // Every kind of input is there with its frame.
    for (const char* kind : {"\n@90 pointer down ", " pointer move ", " pointer up ", " command link ",
                             " command guide end", " key escape down", " key escape up", "\nstart level 1",
                             "\nlevel 1 {", "\nseed ", "\ngame ", "\nscreen 540 960"})
        EXPECT_NE(text.find(kind), std::string::npos) << kind << " in\n" << text;
    // The search covers the whole file, including the level description stored in it, so the
    // fixture must not contain the word "state" anywhere either.
    EXPECT_EQ(text.find("state"), std::string::npos) << "a command that reads nothing is not replayed";
    const std::string recorded = EndHash(text);
    // Stops here because an empty hash would weaken the checks below: searching for "hash " plus
    // nothing matches any hash.
    ASSERT_EQ(recorded.size(), 16u) << text;

    const Outcome first = Game("--headless --replay " + Quoted(file) + " --hash-every 100");
    const Outcome second = Game("--headless --replay " + Quoted(file) + " --hash-every 100");
    EXPECT_EQ(first.code, 0) << first.out;
    // The message is evaluated only when the check fails, that is when there is at least one
    // error, so front() is not called on an empty list.
    EXPECT_TRUE(first.errors.empty()) << first.errors.front();
    // With a hash printed every 100 frames, equal output means the two runs agreed along the way
    // and not only at the end.
    EXPECT_EQ(first.out, second.out);
    // The number is tied to the script in RecordFingersGame. Its frames commands add up to 90 +
    // 300 + 30 + 200 + 20 + 300 = 940; the other 11 frames are not asked for by a frames command.
    // Changing the script moves this number.
    EXPECT_EQ(LastLine(first.out), "end frame 951 hash " + recorded);
    // The hash follows the battle: the intermediate hashes differ from frame to frame.
    EXPECT_NE(first.out.find("frame 100 hash "), std::string::npos);
    EXPECT_EQ(first.out.find("frame 100 hash " + recorded), std::string::npos);

    EXPECT_EQ(Game("--headless --replay " + Quoted(file) + " --expect " + recorded).code, 0);
    // The wrong hash is well formed, 16 digits, so the run plays to its end and fails on the
    // comparison rather than on the argument.
    const Outcome wrong = Game("--headless --replay " + Quoted(file) + " --expect 0123456789abcdef");
    EXPECT_EQ(wrong.code, 1);
    ASSERT_EQ(wrong.errors.size(), 1u);
    EXPECT_NE(wrong.errors[0].find("ends with hash " + recorded + ", not the expected 0123456789abcdef"),
              std::string::npos)
        << wrong.errors[0];
}

TEST(ReplayTest, AnotherInputPlaysAnotherGameAndSaysSo) {
    std::string text = Read(kCommitted);
    const auto link = text.find(" command link ");
    ASSERT_NE(link, std::string::npos);
    // One past the newline before the command, so the erase takes the whole line with its own
    // newline. The frames lines and the end line stay as they were: the file is still well formed
    // and the frames still add up, and only the final hash can disagree.
    const auto start = text.rfind('\n', link) + 1;
    text.erase(start, text.find('\n', link) + 1 - start);
    const fs::path file = Scratch() / "without-link.replay";
    Write(file, text);
    const Outcome run = Game("--headless --replay " + Quoted(file));
    EXPECT_EQ(run.code, 1);
    ASSERT_EQ(run.errors.size(), 1u);
    EXPECT_NE(run.errors[0].find(", not the recorded " + EndHash(text)), std::string::npos) << run.errors[0];
}

TEST(ReplayTest, AWindowPlaysTheSameGameAsHeadless) {
    const fs::path picture = Scratch() / "window.png";
    // A picture left from before would satisfy the size check below without this run having
    // written one.
    fs::remove(picture);
    // The window is half the recorded 540 by 960 in each direction and the speed is 64, yet the
    // hash must match, so neither may influence the game. The SDL settings let it run without a
    // display or sound device. Frame 800 lies before the end at 1362, so the picture is taken
    // during play.
    const Outcome window = Game("--replay " + Quoted(kCommitted) + " --width 270 --height 480 --replay-speed 64" +
                                " --replay-screenshot " + Quoted(picture) + " --screenshot-at 800",
                            "SDL_VIDEODRIVER=offscreen MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(window.code, 0) << (window.errors.empty() ? window.out : window.errors.front());
    EXPECT_EQ(LastLine(window.out), "end frame 1362 hash " + EndHash(Read(kCommitted)));
    // file_size throws for a missing file, so existence is asked first and a missing picture
    // counts as 0 bytes.
    EXPECT_GT(fs::exists(picture) ? fs::file_size(picture) : 0, 1000u);
    // Headless there is no picture to take: said once, and the exit code says so.
    const Outcome headless = Game("--headless --replay " + Quoted(kCommitted) + " --replay-screenshot " + Quoted(picture));
    EXPECT_EQ(headless.code, 1);
    ASSERT_EQ(headless.errors.size(), 1u);
    EXPECT_NE(headless.errors[0].find("no window"), std::string::npos) << headless.errors[0];
}

TEST(ReplayTest, TheHarnessWritesReplaysOfItsGamesThatPlayTheSame) {
    const fs::path dir = Scratch() / "harness";
    // The folder is emptied because the files in it are counted below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Outcome harness = Game("simulate --levels 2-3 --bot weak --seeds 2 --jobs 2 --record-dir " + Quoted(dir));
    ASSERT_EQ(harness.code, 0);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        ++files;
        const std::string text = Read(entry.path());
        EXPECT_NE(text.find("\nprepare harness"), std::string::npos);
        EXPECT_NE(text.find(" command link "), std::string::npos) << "the player's requests are in it";
        const Outcome replay = Game("--headless --replay " + Quoted(entry.path()));
        EXPECT_EQ(replay.code, 0) << entry.path() << ": " << (replay.errors.empty() ? "" : replay.errors.front());
        // Only the hash is compared, since each game may end at a different frame.
        EXPECT_NE(LastLine(replay.out).find(" hash " + EndHash(text)), std::string::npos) << entry.path();
    }
    // Two levels times two seeds with one bot make four games, one file each.
    EXPECT_EQ(files, 4);
    EXPECT_TRUE(fs::exists(dir / "level-2-weak-seed-1.replay"));
    // The folder "none" is never created. The bad argument gives exit code 2, unlike the 1 of a
    // replay that ends with another hash.
    const Outcome nowhere = Game("simulate --levels 2 --record-dir " + Quoted(dir / "none"));
    EXPECT_EQ(nowhere.code, 2);
    ASSERT_EQ(nowhere.errors.size(), 1u);
    EXPECT_NE(nowhere.errors[0].find("--record-dir needs a folder that exists"), std::string::npos)
        << nowhere.errors[0];
}

TEST(ReplayTest, AFileThatIsNoReplayOfThisGameGetsOneLine) {
    const std::string good = Read(kCommitted);
    // Works on a fresh copy, so each case differs from the good replay only by its own edit, and
    // changes the first match only. When the stored replay no longer contains the text, the check
    // here fails instead of the case quietly testing an unchanged file.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    // The text with the line that starts with `prefix` made `line`.
    auto withLine = [&](const std::string& prefix, const std::string& line) {
        std::string t = good;
        const auto at = t.find("\n" + prefix);
        EXPECT_NE(at, std::string::npos) << prefix;
        // at is the newline before the line. With at = 50 and the next newline at 90, the 39
        // characters from 51 to 89 are replaced and both newlines stay.
        if (at != std::string::npos) t.replace(at + 1, t.find('\n', at + 1) - at - 1, line);
        return t;
    };
    // Index of the newline before the end line. Keeping end + 1 characters leaves every earlier
    // line whole, while keeping end - 7 also cuts the last 7 characters off the line before it.
    const auto end = good.rfind("\nend ");
    struct Case {
        const char* name;
        std::string text;
        const char* says;  // part of the one error line
    };
    // The binary case passes its length, 11, because its zero bytes would otherwise end the string
    // early, and its literal is split because E would be read as part of the hex escape \x7f. An
    // event's frame must equal the frames run so far, so "@1" before any frames is refused, and
    // the end line must equal their sum, so 1361 against 1362 is too.
    const std::vector<Case> cases = {
        {"empty", "", "it is empty"},
        {"text", "hello\n", "not a replay"},
        {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\xff\xfe", 11), "not a replay"},
        {"another format", replaced("stoneridge-replay 1", "stoneridge-replay 2"), "format 2; this game reads format 1"},
        {"another game version", replaced("\ngame 0.1.0", "\ngame 9.9.9"), "recorded by version 9.9.9"},
        {"cut off", good.substr(0, end + 1), "no end line"},
        {"cut in a line", good.substr(0, end - 7), "line "},
        {"end at another frame", replaced("\nend 1362 ", "\nend 1361 "), "frames lines add up to 1362"},
        {"a bad hash", replaced("\nend 1362 ", "\nend 1362 zz"), "16-digit hash"},
        {"events out of order", replaced("@0 frames 90 ", "@1 frames 90 "), "an event at frame 1 after 0 frames"},
        {"an unknown event", replaced("@0 command guide end", "@0 teleport 3"), "unknown event teleport"},
        {"a frame time that is no number", replaced("@0 frames 90 0.0166666675", "@0 frames 90 nan"), "frame time"},
        {"too many frames", replaced("@0 frames 90 ", "@0 frames 99999999999 "), "frame count"},
        {"a pointer off every screen", replaced("pointer down 270 630", "pointer down 1e300 630"), "x must be"},
        {"a pointer without a place", replaced("pointer down 270 630", "pointer down"), "pointer needs"},
        {"an unknown key", replaced("key escape down", "key hyperspace down"), "unknown key hyperspace"},
        {"a command that writes files", replaced("command link 5 3", "command screenshot /tmp/x.png"),
         "not screenshot"},
        {"a command that runs frames", replaced("command link 5 3", "command frames 10"), "not frames"},
        {"a header after the events", replaced("\n@0 command guide end", "\n@0 command guide end\nseed 3"),
         "after the first event"},
        {"a header twice", replaced("\nseed 5489", "\nseed 5489\nseed 5489"), "seed twice"},
        {"no seed", replaced("\nseed 5489", ""), "no \"seed\" line"},
        {"a seed that is no number", replaced("\nseed 5489", "\nseed -4"), "seed that is not a whole number"},
        {"a screen of nothing", replaced("\nscreen 540 960", "\nscreen 0 960"), "screen that is not two sizes"},
        {"an unknown start", replaced("\nstart level 1", "\nstart somewhere"), "start it does not know"},
        {"a level line of another level", replaced("\nstart level 1", "\nstart level 2"), "another level"},
        {"a level that is no JSON", replaced("\nlevel 1 {", "\nlevel 1 [1,"), "level description that is not a JSON object"},
        {"a level the game refuses", withLine("level 1 ", "level 1 {\"m_Buildings\":[{\"id\":5000}]}"),
         "cannot start: the replay's level cannot be played"},
        {"an unknown header", replaced("\nseed 5489", "\nseed 5489\ncheats on"), "does not know: cheats"},
    };
    for (const Case& c : cases) {
        const fs::path file = Scratch() / "bad.replay";
        Write(file, c.text);
        const Outcome run = Game("--headless --replay " + Quoted(file));
        EXPECT_GT(run.code, 0) << c.name << " (a signal ends it with -1)";
        // An ASSERT because errors[0] is read next; a failure here ends the test and the remaining
        // cases are not run.
        ASSERT_EQ(run.errors.size(), 1u) << c.name << ": " << run.errors.size() << " lines";
        EXPECT_NE(run.errors[0].find("stoneridge: "), std::string::npos) << c.name << ": " << run.errors[0];
        EXPECT_NE(run.errors[0].find(c.says), std::string::npos) << c.name << ": " << run.errors[0];
        // Nothing on standard output shows that the file was refused before any result was
        // printed.
        EXPECT_TRUE(run.out.empty()) << c.name << ": " << run.out;
    }
    // No file, and a folder.
    for (const std::string& path : {(Scratch() / "none.replay").string(), Scratch().string()}) {
        // none.replay is never written, and the second path is the scratch folder itself; both
        // must end in the same message.
        const Outcome run = Game("--headless --replay " + Quoted(path));
        EXPECT_GT(run.code, 0) << path;
        ASSERT_EQ(run.errors.size(), 1u) << path;
        EXPECT_NE(run.errors[0].find("cannot read the replay"), std::string::npos) << run.errors[0];
    }
}

}  // namespace
