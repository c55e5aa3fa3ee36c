// The automation protocol in-process, on a headless application.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/automation/AutomationServer.h"
#include "engine/automation/CommandArguments.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine;
using nlohmann::json;

// Remembers whether the back key was seen by an update.
class BackKeyWatcher : public Component {
public:
    // Counts the updates that saw the key, so a key held for two frames would give 2.
    int seen = 0;

protected:
    void Update() override { seen += Input::BackKeyDown(); }
};

class AutomationServerTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Providers and commands are static and shared by all servers, so they are cleared on both
        // sides of a test. Otherwise one test's "broken" provider would spoil the next one's
        // state.
        AutomationServer::ClearStateProviders();
        AutomationServer::ClearCommands();
        server = std::make_unique<AutomationServer>(*app);
    }
    void TearDown() override {
        // The server was built on *app, so it goes before the engine fixture is torn down.
        server.reset();
        AutomationServer::ClearStateProviders();
        AutomationServer::ClearCommands();
        EngineFixture::TearDown();
    }
    // Throws on an empty reply, so lines that get no answer are tested through Execute directly.
    json Run(const std::string& line) { return json::parse(server->Execute(line)); }
    std::unique_ptr<AutomationServer> server;
};

TEST_F(AutomationServerTest, FramesAdvanceTheClocks) {
    json j = Run("frames 3");
    EXPECT_EQ(j["ok"], true);
    EXPECT_EQ(j["frame"], 3);
    // Without a second argument a frame lasts 1/60 second, so three frames make 0.05.
    EXPECT_NEAR(j["time"].get<double>(), 0.05, 1e-6);
    Time::SetTimeScale(0.0f);
    j = Run("frames 2 0.5");
    EXPECT_EQ(j["frame"], 5);
    EXPECT_NEAR(j["time"].get<double>(), 0.05, 1e-6);  // paused game time
    // The unscaled clock goes on while game time stands still: 0.05 plus two frames of 0.5 is
    // 1.05.
    EXPECT_NEAR(j["unscaledTime"].get<double>(), 1.05, 1e-5);
    Time::SetTimeScale(1.0f);
}

TEST_F(AutomationServerTest, BadCommandsAnswerWithAnError) {
    // Mixes missing arguments, unknown names and numbers that are out of range or malformed. Each
    // must give a reason, not just a failure.
    for (const char* bad : {"warp 9", "frames", "frames -1", "frames 2 x", "frames 1x", "touch", "touch down 1",
                            "click", "click Nobody", "key", "key hyperspace", "resize 0 10", "screenshot"}) {
        const json j = Run(bad);
        EXPECT_EQ(j["ok"], false) << bad;
        EXPECT_FALSE(j["error"].get<std::string>().empty()) << bad;
    }
    // Comments and blank lines get no answer at all, so a script may hold them without upsetting
    // the count of replies.
    EXPECT_EQ(server->Execute("# a comment"), "");
    EXPECT_EQ(server->Execute("   "), "");
}

TEST_F(AutomationServerTest, FindReportsExistenceActivityPositionAndText) {
    Canvas* canvas = Canvas::CreateRoot();
    RectTransform* label = enginetest::Centered("Label", &canvas->transform(), {0, 0}, {200, 100});
    label->gameObject().AddComponent<Text>()->SetText("关卡12");
    json j = Run("find Canvas/Label");
    EXPECT_EQ(j["exists"], true);
    EXPECT_EQ(j["active"], true);
    EXPECT_EQ(j["text"], "关卡12");
    // The label sits at the centre of the 540 by 960 screen, so 270 and 480 are its position in
    // pixels.
    EXPECT_NEAR(j["x"].get<float>(), 270.0f, 1e-3f);
    EXPECT_NEAR(j["y"].get<float>(), 480.0f, 1e-3f);
    label->gameObject().SetActive(false);
    j = Run("find Canvas/Label");
    EXPECT_EQ(j["active"], false);
    // An inactive object can still be found, but a click on it is refused.
    EXPECT_EQ(Run("click Canvas/Label")["ok"], false);
    EXPECT_EQ(Run("find Canvas/Nothing")["exists"], false);
}

TEST_F(AutomationServerTest, TouchUsesTopLeftPixelsAndClickPressesAButton) {
    Canvas* canvas = Canvas::CreateRoot();
    // Near the top of the screen: y 100 from the top in protocol terms.
    RectTransform* rt = enginetest::MakeRect("Button", &canvas->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -200}, {200, 100});
    rt->gameObject().AddComponent<Image>();
    int clicks = 0;
    rt->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The button lies 200 canvas units below the top edge, which is 100 pixels on this screen, so
    // this point hits its centre.
    json j = Run("touch down 270 100");
    EXPECT_EQ(j["ui"], "Canvas/Button");
    Run("touch up 270 100");
    // Pressing alone does not count. The click comes when the touch is released over the same
    // button.
    EXPECT_EQ(clicks, 1);
    j = Run("touch down 270 860");  // the same point measured from the bottom: nothing there
    EXPECT_EQ(j["ui"], nullptr);
    Run("touch up 270 860");
    // Works out the position from the path and does both the press and the release, which brings
    // the count to 2.
    j = Run("click Canvas/Button");
    EXPECT_EQ(j["ok"], true);
    EXPECT_NEAR(j["y"].get<float>(), 100.0f, 1e-3f);
    EXPECT_EQ(clicks, 2);
}

TEST_F(AutomationServerTest, KeyEscapeIsTheBackKeyForOneFrame) {
    auto* watcher = GameObject::Create("Watcher")->AddComponent<BackKeyWatcher>();
    EXPECT_EQ(Run("key back")["key"], "escape");
    // No frames command was sent, so key ran a frame itself. The count of 1 shows that the key was
    // down in that frame only.
    EXPECT_EQ(watcher->seen, 1);
}

TEST_F(AutomationServerTest, StateCarriesTheRegisteredProviders) {
    // A provider returns JSON text, which is placed in the answer under the name it was registered
    // with.
    AutomationServer::RegisterStateProvider("level", [] { return std::string("{\"id\":12,\"gold\":300}"); });
    json j = Run("state");
    EXPECT_EQ(j["level"]["id"], 12);
    EXPECT_EQ(j["screen"]["width"], 540);
    // One provider with unreadable text fails the whole state command, and the error names it.
    // Once it is removed, state works again.
    AutomationServer::RegisterStateProvider("broken", [] { return std::string("{not json"); });
    j = Run("state");
    EXPECT_EQ(j["ok"], false);
    EXPECT_NE(j["error"].get<std::string>().find("broken"), std::string::npos);
    AutomationServer::UnregisterStateProvider("broken");
    EXPECT_EQ(Run("state")["ok"], true);
}

TEST_F(AutomationServerTest, RunStopsAtQuitAndCountsFailures) {
    // The last line comes after quit and must not run: three answers are expected, and the frame
    // count stays at 1. The result of 1 stands for the one failed line, "nonsense".
    std::istringstream in("frames 1\nnonsense\nquit\nframes 1\n");
    std::ostringstream out;
    EXPECT_EQ(server->Run(in, out), 1);
    EXPECT_TRUE(server->quitRequested());
    std::istringstream lines(out.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) ++count;
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Time::frameCount(), 1);
}

// Echoed input is valid UTF-8 and short, whatever the line held.
TEST_F(AutomationServerTest, EveryLineGetsOneValidJsonAnswerWhateverItHolds) {
    // 1 << 20 is 1048576 bytes, the length the error for an unknown command has to state.
    const std::string huge(1 << 20, 'x');
    const std::string lines[] = {
        "click \xc3\x28",                  // a lead byte without its continuation
        "\xff\xfe\xfd",                   // bytes that never occur in UTF-8
        "key \xc0\xaf",                    // an overlong encoding of '/'
        "find \xed\xa0\x80",               // a surrogate
        "touch \xf4\x90\x80\x80 1 2",      // past U+10FFFF
        "click Canvas/\xe5\x85\xb3\xe5",   // a valid character, then a cut one
        huge,                              // an unknown command of 1 MB
        "click " + huge,
        "frames " + std::string(1 << 20, '9'),
    };
    for (const std::string& line : lines) {
        std::string answer;
        // Echoing raw bytes into the answer would make the JSON library throw when it writes them
        // out, so a throw here means that some input was not cleaned up first.
        ASSERT_NO_THROW(answer = server->Execute(line)) << line.substr(0, 40);
        ASSERT_FALSE(answer.empty());
        // With exceptions turned off, a bad answer comes back as a discarded value and the message
        // can show the text.
        const json j = json::parse(answer, nullptr, false);  // strict: rejects invalid UTF-8
        ASSERT_FALSE(j.is_discarded()) << answer.substr(0, 200);
        EXPECT_TRUE(j["ok"].is_boolean()) << answer.substr(0, 200);
        // The limit holds for the 1 MB lines too, so the length of an answer does not grow with
        // its input.
        EXPECT_LT(answer.size(), 1000u) << line.substr(0, 40);
    }
    // A path that is not valid text is simply not found. It is not an error of the command.
    EXPECT_EQ(Run("find \xed\xa0\x80")["exists"], false);
    // The valid part of an echo is kept; a cut character becomes a replacement mark.
    const std::string cut = Run("click Canvas/\xe5\x85\xb3\xe5")["error"];
    // The three bytes ef bf bd are U+FFFD, the replacement character, and stand here for the lone
    // e5 at the end.
    EXPECT_NE(cut.find("Canvas/\xe5\x85\xb3\xef\xbf\xbd"), std::string::npos) << cut;
    EXPECT_NE(Run(huge)["error"].get<std::string>().find("1048576 bytes"), std::string::npos);
}

TEST(CommandArgumentsTest, EchoKeepsValidTextAndMarksEveryBadByte) {
    const std::string fffd = "\xef\xbf\xbd";
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Canvas/Panel", "Canvas/Panel"},
        {"\xe5\x85\xb3\xe5\x8d\xa1", "\xe5\x85\xb3\xe5\x8d\xa1"},  // 关卡
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},                  // outside the basic plane
        {"a\xc3\x28", "a" + fffd + "("},                          // a lead byte without its follower
        {"\x80z", fffd + "z"},                                    // a stray continuation byte
        {"\xc0\xaf", fffd + fffd},                                // overlong
        {"\xed\xa0\x80", fffd + fffd + fffd},                     // a surrogate
        {"\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},          // past U+10FFFF
    };
    // Each bad byte gets its own mark, so the four bytes past U+10FFFF give four. A byte that is
    // valid by itself is kept, like the "(" after the broken lead byte.
    for (const Case& c : cases) EXPECT_EQ(CommandArguments::Echo(c.in), c.out) << c.in;
    // A long text is cut before the character that would not fit, and says how long it was.
    const std::string longText = std::string(CommandArguments::kEchoLimit - 1, 'a') + "\xe5\x85\xb3";
    // The filler leaves room for one byte and the last character needs three, so it is dropped
    // whole and never split. The length in brackets is that of the full text, kEchoLimit + 2.
    EXPECT_EQ(CommandArguments::Echo(longText),
              std::string(CommandArguments::kEchoLimit - 1, 'a') + "\xe2\x80\xa6 (" + std::to_string(longText.size()) + " bytes)");
}

TEST_F(AutomationServerTest, NumbersMustBeFiniteWholeWhereMeantAndWithinBounds) {
    // The reason is matched as part of the error. A whole number too big for any integer type
    // still gets the range message, while 1e3 is refused for the way it is written although its
    // value is whole.
    struct Case {
        const char* line;
        const char* reason;  // part of the error
    } cases[] = {
        {"touch down NaN 100", "x must be a finite number"},
        {"touch down 100 inf", "y must be a finite number"},
        {"touch move -inf 5", "x must be a finite number"},
        {"touch down 1e300 5", "x must be from"},
        {"timescale NaN", "time scale must be a finite number"},
        {"timescale -1", "time scale must be from 0 to 100"},
        {"timescale 1e9", "time scale must be from 0 to 100"},
        {"frames 1 1e30", "frame time must be from 0 to 10"},
        {"frames 1 nan", "frame time must be a finite number"},
        {"frames 1 -0.5", "frame time must be from 0 to 10"},
        {"frames 1000000000", "frame count must be from 0 to 10000"},
        {"frames 99999999999", "frame count must be from 0 to 10000"},
        {"frames 99999999999999999999999", "frame count must be from 0 to 10000"},
        {"frames -1", "frame count must be from 0 to 10000"},
        {"frames 1.5", "frame count must be a whole number"},
        {"frames 1e3", "frame count must be a whole number"},
        {"frames x", "frame count must be a whole number"},
        {"resize 100000 100000", "width must be from 1 to 4096"},
        {"resize 100 5000", "height must be from 1 to 4096"},
        {"resize 0 10", "width must be from 1 to 4096"},
        {"resize 540.5 960", "width must be a whole number"},
        {"resize 540 nan", "height must be a whole number"},
    };
    for (const Case& c : cases) {
        const json j = Run(c.line);
        EXPECT_EQ(j["ok"], false) << c.line;
        EXPECT_NE(j["error"].get<std::string>().find(c.reason), std::string::npos)
            << c.line << ": " << j["error"].get<std::string>();
    }
    // Nothing was run, and the clocks and the screen are as they were.
    EXPECT_EQ(Time::frameCount(), 0);
    // The refused "timescale" lines must not have left a value behind, not even for a moment that
    // a later line could see.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    // The bounds themselves are allowed.
    for (const char* fine : {"frames 0", "frames 2 0", "frames 1 10", "timescale 0", "timescale 100", "resize 1 4096",
                             "touch down -100000 100000", "touch up 0 0"}) {
        // Touch positions may lie far off the screen, and a frame may last no time at all.
        EXPECT_EQ(Run(fine)["ok"], true) << fine;
    }
    EXPECT_TRUE(std::isfinite(Time::timeAsDouble()));
    // The 10 seconds come from "frames 1 10", and "frames 2 0" adds nothing. The two sixtieths
    // match the two touch commands, which each run one frame of the default length.
    EXPECT_NEAR(Time::unscaledTime(), 10.0 + 2.0 / 60.0, 1e-4);
}

TEST_F(AutomationServerTest, ClickNamesTheElementThatTookTheClickNotItsCaption) {
    Canvas* canvas = Canvas::CreateRoot();
    RectTransform* button = enginetest::Centered("Button", &canvas->transform(), {0, 0}, {300, 120});
    button->gameObject().AddComponent<Image>();
    int clicks = 0;
    button->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The caption covers the button and is what the pointer hits first.
    RectTransform* caption = enginetest::Centered("Text", button, {0, 0}, {300, 120});
    caption->gameObject().AddComponent<Text>()->SetText("OK");
    // A plain panel takes no clicks: the element under the pointer is named.
    RectTransform* panel = enginetest::Centered("Panel", &canvas->transform(), {0, 300}, {300, 120});
    panel->gameObject().AddComponent<Image>();
    json j = Run("touch down 270 480");
    EXPECT_EQ(j["ui"], "Canvas/Button/Text");  // touches name the top-most element
    Run("touch up 270 480");
    // The path names the caption, but the answer names the button, because that is where the click
    // was handled. The count of 2 is this click plus the touch before it.
    j = Run("click Canvas/Button/Text");
    EXPECT_EQ(j["ok"], true);
    EXPECT_EQ(j["ui"], "Canvas/Button");
    EXPECT_EQ(clicks, 2);
    // Nothing here or above handles clicks, so the answer falls back to the element that was hit.
    EXPECT_EQ(Run("click Canvas/Panel")["ui"], "Canvas/Panel");
}

TEST_F(AutomationServerTest, GameCommandsAnswerWithTheirFieldsOrTheirReason) {
    std::vector<std::string> seen;
    AutomationServer::RegisterCommand("link", [&](const std::vector<std::string>& args) -> Expected<std::string> {
        // The handler gets the words after the command name, with repeated and trailing spaces
        // dropped.
        seen = args;
        if (args.size() != 2) return Fail("link needs FROM and TO");
        // The returned text is a JSON object whose fields are placed beside "ok" in the answer.
        // The text given to Fail becomes "error" instead.
        return std::string(R"({"from":")") + args[0] + R"(","to":")" + args[1] + R"(","soldiers":3})";
    });
    AutomationServer::RegisterCommand("noop", [](const std::vector<std::string>&) -> Expected<std::string> {
        // An empty string means there is nothing to add, so the answer is "ok" alone.
        return std::string();
    });
    AutomationServer::RegisterCommand("broken", [](const std::vector<std::string>&) -> Expected<std::string> {
        // Valid JSON, but an array has no fields to place beside "ok", so it is refused.
        return std::string("[1,2]");
    });
    AutomationServer::RegisterCommand("throws", [](const std::vector<std::string>&) -> Expected<std::string> {
        // The server catches what a handler throws, so a failing game command gives an error
        // answer and does not end the run.
        throw std::runtime_error("no such city");
    });
    json j = Run("link  A7   B2 ");
    EXPECT_EQ(seen, (std::vector<std::string>{"A7", "B2"}));
    // Compares the whole object, so an extra field would fail as well. The order of the keys does
    // not matter.
    EXPECT_EQ(j, json::parse(R"({"ok":true,"from":"A7","to":"B2","soldiers":3})"));
    j = Run("link A7");
    EXPECT_EQ(j, json::parse(R"({"ok":false,"error":"link needs FROM and TO"})"));
    EXPECT_EQ(Run("noop"), json::parse(R"({"ok":true})"));
    EXPECT_EQ(Run("broken")["error"], "command broken gave an answer that is not a JSON object");
    EXPECT_EQ(Run("throws")["error"], "command throws failed: no such city");
    AutomationServer::UnregisterCommand("link");
    EXPECT_EQ(Run("link A7 B2")["error"], "unknown command link");
    // The script runner counts a game command's failure like any other.
    std::istringstream in("noop\nthrows\nquit\n");
    std::ostringstream out;
    // Only "throws" failed, as "noop" and "quit" are no failures.
    EXPECT_EQ(server->Run(in, out), 1);
}

TEST(AutomationServerDeathTest, GameCommandsCannotTakeABuiltInName) {
    // This style starts the test program afresh for each death check instead of only forking it,
    // which is steadier when other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto handler = [](const std::vector<std::string>&) -> Expected<std::string> { return std::string(); };
    // The second argument is matched against what the dying process writes to stderr, so a crash
    // for another reason does not pass.
    EXPECT_DEATH(AutomationServer::RegisterCommand("frames", handler), "built-in");
    // Lines are split at spaces and the first word picks the command, so a name of two words could
    // never be called.
    EXPECT_DEATH(AutomationServer::RegisterCommand("two words", handler), "one word");
}

}  // namespace
