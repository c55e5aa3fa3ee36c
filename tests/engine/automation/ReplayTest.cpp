// Replays in-process on a headless application: what a recording holds plays back to the
// same frames (every input in the frame it came in, every command between the same
// frames, every frame's length to the bit), the text format reads back what it wrote, the
// player runs at a chosen speed and holds still at 0, and the window's own input is held
// back while it plays.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/automation/AutomationServer.h"
#include "engine/automation/Replay.h"
#include "engine/automation/ReplayPlayer.h"
#include "engine/automation/ReplayRecorder.h"
#include "engine/core/GameObject.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Writes what each frame saw: its length, the pointer, a key, typed text, and the notes
// the `note` command made before it.
class FrameLog : public Component {
public:
    static inline std::string log;
    static inline std::string notes;

protected:
    void Update() override {
        char line[160];
        const glm::vec2 p = Input::mousePosition();
        std::snprintf(line, sizeof line, "%lld dt=%a p=%g,%g held=%d down=%d space=%d text=%s notes=%s\n",
                      Time::frameCount(), double(Time::unscaledDeltaTime()), p.x, p.y, Input::GetMouseButton(0),
                      Input::GetMouseButtonDown(0), Input::GetKey(KeyCode::Space), Input::inputString().c_str(),
                      notes.c_str());
        log += line;
        notes.clear();
    }
};

class ReplayTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FrameLog::log.clear();
        FrameLog::notes.clear();
        AutomationServer::ClearCommands();
        AutomationServer::RegisterCommand("note", [](const std::vector<std::string>& args) -> Expected<std::string> {
            if (args.empty()) return Fail("note needs a word");
            FrameLog::notes += args[0];
            return std::string();
        });
        GameObject::Create("Log")->AddComponent<FrameLog>();
        file = fs::temp_directory_path() / ("stoneridge-replay-" + std::to_string(getpid()) + ".replay");
    }
    void TearDown() override {
        AutomationServer::ClearCommands();
        fs::remove(file);
        EngineFixture::TearDown();
    }
    // A fresh application as SetUp makes it, for the replay.
    void Restart() {
        app.reset();
        EngineFixture::SetUp();
        FrameLog::log.clear();
        FrameLog::notes.clear();
        GameObject::Create("Log")->AddComponent<FrameLog>();
    }
    // Plays a run: pointer and key input through the queue a window or the automation
    // fills, commands through the automation, frames of two lengths.
    void PlayTheRun(AutomationServer& server) {
        server.Execute("note a");  // before the first frame
        app->StepFrames(2, 1.0f / 60.0f);
        Input::QueuePointer(PointerAction::Move, {100.0f, 200.0f});
        Input::QueuePointer(PointerAction::Down, {100.0f, 200.0f});
        Input::QueuePointer(PointerAction::Up, {100.0f, 200.0f});  // waits a frame: never in the press's
        app->Step(1.0f / 60.0f);
        Input::QueueKey(KeyCode::Space, true);
        Input::QueueText("say \"hi\"\n\xe4\xbd\xa0");
        server.Execute("note b");
        server.Execute("note");  // refused: changes nothing and is not recorded
        server.Execute("frames 3 0.05");
        Input::QueueKey(KeyCode::Space, false);
        server.Execute("note c");
        app->Step(0.1f);
        server.Execute("note d");  // after the last frame
    }

    fs::path file;
};

std::string Read(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ReplayTest, ARecordedRunPlaysBackFrameForFrame) {
    std::string recorded;
    {
        AutomationServer server(*app);
        auto recorder = ReplayRecorder::Start(*app, file.string(), {{"game", "test"}});
        ASSERT_TRUE(recorder) << recorder.error();
        PlayTheRun(server);
        ASSERT_TRUE((*recorder)->Finish(0x1234));
        recorded = FrameLog::log;
    }
    const std::string text = Read(file);
    EXPECT_NE(text.find("\n@2 pointer move 100 760\n@2 pointer down 100 760\n@2 pointer up 100 760\n"),
              std::string::npos)
        << text;  // top-left pixels of the 540 x 960 screen
    EXPECT_NE(text.find("\n@3 frames 3 0.0500000007\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("command frames"), std::string::npos) << "frames are frames lines, not commands";
    EXPECT_NE(text.find("\nend 7 0000000000001234\n"), std::string::npos) << text;

    auto replay = Replay::Load(file.string());
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(replay->ToText(), text) << "the format reads back what it wrote";
    EXPECT_EQ(replay->endFrame, 7);

    Restart();
    {
        ReplayPlayer player(*app, std::move(*replay));
        while (player.StepFrame()) {
        }
        EXPECT_TRUE(player.divergences().empty());
        EXPECT_EQ(player.frame(), 7);
    }
    EXPECT_EQ(FrameLog::notes, "d") << "the command after the last frame ran";
    EXPECT_EQ(FrameLog::log, recorded);
}

TEST_F(ReplayTest, ThePlayerRunsAtTheChosenSpeedAndHoldsAtZero) {
    Replay replay;
    replay.Set("screen", "540 960");
    Replay::Event frames;
    frames.count = 16;
    frames.delta = 0.0625f;
    replay.events.push_back(frames);
    replay.endFrame = 16;
    ReplayPlayer player(*app, replay);
    EXPECT_EQ(player.Advance(0.25, 1.0), 4);
    EXPECT_EQ(player.Advance(0.25, 2.0), 8);
    EXPECT_EQ(player.Advance(10.0, 0.0), 0) << "paused";
    EXPECT_EQ(Time::frameCount(), 12);
    EXPECT_EQ(player.Advance(10.0, 4.0), 4) << "never past the end";
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.Advance(1.0, 1.0), 0);
}

TEST_F(ReplayTest, TheWindowsInputIsHeldBackAndTheReplaysScaledToTheScreen) {
    Replay replay;
    replay.Set("screen", "540 960");
    Replay::Event down;
    down.kind = Replay::Event::Kind::Input;
    down.input.kind = InputEvent::Kind::Pointer;
    down.input.action = PointerAction::Down;
    down.input.position = {100.0f, 200.0f};  // top-left pixels of 540 x 960
    Replay::Event frame;
    frame.count = 1;
    frame.delta = 1.0f / 60.0f;
    replay.events = {down, frame, frame};
    replay.events[2].frame = 1;
    replay.endFrame = 2;
    Screen::SetSize(1080, 1920);
    {
        ReplayPlayer player(*app, replay);
        Input::QueuePointer(PointerAction::Move, {5.0f, 5.0f});  // the window's mouse
        ASSERT_TRUE(player.StepFrame());
        EXPECT_EQ(Input::mousePosition(), glm::vec2(200.0f, 1920.0f - 400.0f));
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        Input::QueuePointer(PointerAction::Up, {5.0f, 5.0f});
        ASSERT_TRUE(player.StepFrame());
        EXPECT_TRUE(Input::GetMouseButton(0)) << "the window's release was held back";
    }
    Input::QueuePointer(PointerAction::Up, {5.0f, 5.0f});
    app->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "after the replay the window's input counts again";
}

TEST_F(ReplayTest, ACommandRefusedOnTheReplayIsADivergence) {
    auto replay = Replay::Parse("stoneridge-replay 1\nscreen 540 960\n@0 command note\n@0 frames 1 0.0166666675\n"
                                "end 1 0000000000000000\n");
    ASSERT_TRUE(replay) << replay.error();
    ReplayPlayer player(*app, std::move(*replay));
    while (player.StepFrame()) {
    }
    ASSERT_EQ(player.divergences().size(), 1u);
    EXPECT_NE(player.divergences()[0].find("frame 0: note: "), std::string::npos) << player.divergences()[0];
}

TEST_F(ReplayTest, EveryEventReadsBackAsWritten) {
    Replay::Event e;
    e.frame = 0;
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"@0 frames 7 0.0166666675", ""},
        {"@7 pointer down -3.5 100000 2", ""},
        {"@7 key f12 up", ""},
        {"@7 text \"tab\\there \\\"q\\\" \\u0001 \\u4f60\"", ""},
        {"@7 command link 1   2", ""},
    };
    std::string text = "stoneridge-replay 1\nscreen 1 1\n";
    for (const auto& [line, _] : lines) text += line + "\n";
    text += "end 7 ffffffffffffffff\n";
    auto replay = Replay::Parse(text);
    ASSERT_TRUE(replay) << replay.error();
    ASSERT_EQ(replay->events.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Replay::FormatEvent(replay->events[i]), lines[i].first);
    EXPECT_EQ(replay->events[0].delta, 1.0f / 60.0f) << "to the bit";
    EXPECT_EQ(replay->events[3].input.text, "tab\there \"q\" \x01 \xe4\xbd\xa0");
    EXPECT_EQ(replay->events[4].command, "link 1   2");
    EXPECT_EQ(replay->endHash, 0xffffffffffffffffull);
}

}  // namespace
