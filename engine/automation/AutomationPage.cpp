// The automation interface in the browser: the page calls stoneridge_automation with one
// command line and gets its JSON answer, the same answer the desktop build writes for that
// line (docs/automation.md), so one script drives both builds. The web build only.
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/automation/AutomationServer.h"
#include "engine/loop/Application.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* stoneridge_automation(const char* line) {
    static std::unique_ptr<engine::AutomationServer> server;
    static std::string answer;
    engine::Application* app = engine::Application::Current();
    if (!app) {
        answer = R"({"ok":false,"error":"the game is not running"})";
        return answer.c_str();
    }
    if (!server) server = std::make_unique<engine::AutomationServer>(*app);
    answer = server->Execute(line ? line : "");
    return answer.c_str();
}
