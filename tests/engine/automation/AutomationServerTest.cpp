// The automation protocol in-process, on a headless application.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/automation/AutomationServer.h"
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
    int seen = 0;

protected:
    void Update() override { seen += Input::BackKeyDown(); }
};

class AutomationServerTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AutomationServer::ClearStateProviders();
        server = std::make_unique<AutomationServer>(*app);
    }
    void TearDown() override {
        server.reset();
        AutomationServer::ClearStateProviders();
        EngineFixture::TearDown();
    }
    json Run(const std::string& line) { return json::parse(server->Execute(line)); }
    std::unique_ptr<AutomationServer> server;
};

TEST_F(AutomationServerTest, FramesAdvanceTheClocks) {
    json j = Run("frames 3");
    EXPECT_EQ(j["ok"], true);
    EXPECT_EQ(j["frame"], 3);
    EXPECT_NEAR(j["time"].get<double>(), 0.05, 1e-6);
    Time::SetTimeScale(0.0f);
    j = Run("frames 2 0.5");
    EXPECT_EQ(j["frame"], 5);
    EXPECT_NEAR(j["time"].get<double>(), 0.05, 1e-6);  // paused game time
    EXPECT_NEAR(j["unscaledTime"].get<double>(), 1.05, 1e-5);
    Time::SetTimeScale(1.0f);
}

TEST_F(AutomationServerTest, BadCommandsAnswerWithAnError) {
    for (const char* bad : {"warp 9", "frames", "frames -1", "frames 2 x", "frames 1x", "touch", "touch down 1",
                            "click", "click Nobody", "key", "key hyperspace", "resize 0 10", "screenshot"}) {
        const json j = Run(bad);
        EXPECT_EQ(j["ok"], false) << bad;
        EXPECT_FALSE(j["error"].get<std::string>().empty()) << bad;
    }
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
    EXPECT_NEAR(j["x"].get<float>(), 270.0f, 1e-3f);
    EXPECT_NEAR(j["y"].get<float>(), 480.0f, 1e-3f);
    label->gameObject().SetActive(false);
    j = Run("find Canvas/Label");
    EXPECT_EQ(j["active"], false);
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
    json j = Run("touch down 270 100");
    EXPECT_EQ(j["ui"], "Canvas/Button");
    Run("touch up 270 100");
    EXPECT_EQ(clicks, 1);
    j = Run("touch down 270 860");  // the same point measured from the bottom: nothing there
    EXPECT_EQ(j["ui"], nullptr);
    Run("touch up 270 860");
    j = Run("click Canvas/Button");
    EXPECT_EQ(j["ok"], true);
    EXPECT_NEAR(j["y"].get<float>(), 100.0f, 1e-3f);
    EXPECT_EQ(clicks, 2);
}

TEST_F(AutomationServerTest, KeyEscapeIsTheBackKeyForOneFrame) {
    auto* watcher = GameObject::Create("Watcher")->AddComponent<BackKeyWatcher>();
    EXPECT_EQ(Run("key back")["key"], "escape");
    EXPECT_EQ(watcher->seen, 1);
}

TEST_F(AutomationServerTest, StateCarriesTheRegisteredProviders) {
    AutomationServer::RegisterStateProvider("level", [] { return std::string("{\"id\":12,\"gold\":300}"); });
    json j = Run("state");
    EXPECT_EQ(j["level"]["id"], 12);
    EXPECT_EQ(j["screen"]["width"], 540);
    AutomationServer::RegisterStateProvider("broken", [] { return std::string("{not json"); });
    j = Run("state");
    EXPECT_EQ(j["ok"], false);
    EXPECT_NE(j["error"].get<std::string>().find("broken"), std::string::npos);
    AutomationServer::UnregisterStateProvider("broken");
    EXPECT_EQ(Run("state")["ok"], true);
}

TEST_F(AutomationServerTest, RunStopsAtQuitAndCountsFailures) {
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

}  // namespace
