// Automation commands. The one engine file outside assets that includes nlohmann json.
// Screen points in the protocol have the origin at the top left (y down), like
// screenshots; the engine's screen space has it at the bottom left, so y is flipped here.
#include "engine/automation/AutomationServer.h"

#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/loop/Application.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

std::map<std::string, AutomationServer::StateProvider>& Providers() {
    static std::map<std::string, AutomationServer::StateProvider> p;
    return p;
}

struct Failure {
    std::string message;
};

std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

float Number(const std::vector<std::string>& args, std::size_t i, const char* what) {
    if (i >= args.size()) throw Failure{std::string("missing ") + what};
    try {
        std::size_t used = 0;
        const float v = std::stof(args[i], &used);
        if (used != args[i].size()) throw Failure{std::string("bad ") + what + ": " + args[i]};
        return v;
    } catch (const std::logic_error&) {
        throw Failure{std::string("bad ") + what + ": " + args[i]};
    }
}

// The rest of the line after the command word (paths may contain spaces).
std::string Rest(std::string_view line, std::size_t words) {
    std::size_t i = 0;
    for (std::size_t w = 0; w < words; ++w) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    }
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    std::string rest(line.substr(i));
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
    return rest;
}

glm::vec2 ToEngine(glm::vec2 p) { return {p.x, float(Screen::height()) - p.y}; }
glm::vec2 ToProtocol(glm::vec2 p) { return {p.x, float(Screen::height()) - p.y}; }

// Where an object is on screen (engine space): interface elements by their rectangle's
// centre, others by projecting their position through the main camera.
bool ScreenPosition(const GameObject& go, glm::vec2& out, bool& onScreen) {
    if (const auto* rt = dynamic_cast<const RectTransform*>(&go.transform())) {
        out = rt->GetScreenRect().center();
    } else {
        Camera* camera = Camera::main();
        if (!camera) return false;
        const glm::vec3 p = camera->WorldToScreenPoint(go.transform().position());
        if (p.z <= 0.0f) return false;
        out = {p.x, p.y};
    }
    onScreen = out.x >= 0 && out.y >= 0 && out.x <= float(Screen::width()) && out.y <= float(Screen::height());
    return true;
}

json Clock() {
    return {{"frame", Time::frameCount()}, {"time", Time::timeAsDouble()}, {"unscaledTime", Time::unscaledTime()}};
}

void Merge(json& into, const json& from) {
    for (auto it = from.begin(); it != from.end(); ++it) into[it.key()] = it.value();
}

}  // namespace

AutomationServer::AutomationServer(Application& app) : app_(app) {}

void AutomationServer::RegisterStateProvider(const std::string& name, StateProvider provider) {
    Providers()[name] = std::move(provider);
}
void AutomationServer::UnregisterStateProvider(const std::string& name) { Providers().erase(name); }
void AutomationServer::ClearStateProviders() { Providers().clear(); }

std::string AutomationServer::Execute(std::string_view line) {
    const std::vector<std::string> args = Split(line);
    if (args.empty() || args[0][0] == '#') return "";
    const std::string& cmd = args[0];
    json answer = {{"ok", true}};
    auto* platform = dynamic_cast<Platform*>(app_.platform());
    try {
        if (cmd == "frames") {
            const int n = static_cast<int>(Number(args, 1, "frame count"));
            if (n < 0) throw Failure{"frame count must not be negative"};
            const float dt = args.size() > 2 ? Number(args, 2, "frame time") : 1.0f / 60.0f;
            if (dt < 0.0f) throw Failure{"frame time must not be negative"};
            app_.StepFrames(n, dt);
            Merge(answer, Clock());
        } else if (cmd == "touch") {
            if (args.size() < 2) throw Failure{"touch needs down, move or up"};
            PointerAction action;
            if (args[1] == "down") action = PointerAction::Down;
            else if (args[1] == "move") action = PointerAction::Move;
            else if (args[1] == "up") action = PointerAction::Up;
            else throw Failure{"touch needs down, move or up, not " + args[1]};
            const glm::vec2 p{Number(args, 2, "x"), Number(args, 3, "y")};
            Input::QueuePointer(action, ToEngine(p));
            app_.Step();
            GameObject* ui = EventSystem::currentHovered();
            GameObject* hit = TouchDispatcher::pressed();
            answer["ui"] = ui ? json(ui->Path()) : json(nullptr);
            answer["hit"] = hit ? json(hit->Path()) : json(nullptr);
            Merge(answer, Clock());
        } else if (cmd == "click") {
            const std::string path = Rest(line, 1);
            GameObject* go = app_.scene().FindPath(path);
            if (!go) throw Failure{"no object at " + path};
            if (!go->activeInHierarchy()) throw Failure{"object is inactive: " + path};
            glm::vec2 p;
            bool onScreen = false;
            if (!ScreenPosition(*go, p, onScreen) || !onScreen) throw Failure{"object is not on screen: " + path};
            Input::QueuePointer(PointerAction::Move, p);
            Input::QueuePointer(PointerAction::Down, p);
            Input::QueuePointer(PointerAction::Up, p);
            app_.Step();  // the press
            GameObject* ui = EventSystem::currentHovered();
            GameObject* hit = TouchDispatcher::pressed();
            app_.Step();  // the release
            const glm::vec2 q = ToProtocol(p);
            answer["x"] = q.x;
            answer["y"] = q.y;
            answer["ui"] = ui ? json(ui->Path()) : json(nullptr);
            answer["hit"] = hit ? json(hit->Path()) : json(nullptr);
            Merge(answer, Clock());
        } else if (cmd == "key") {
            if (args.size() < 2) throw Failure{"key needs a name"};
            const KeyCode key = KeyCodeFromName(args[1]);
            if (key == KeyCode::None) throw Failure{"unknown key " + args[1]};
            Input::QueueKey(key, true);
            Input::QueueKey(key, false);
            app_.StepFrames(2);
            answer["key"] = std::string(KeyCodeName(key));
            Merge(answer, Clock());
        } else if (cmd == "text") {
            Input::QueueText(Rest(line, 1));
            app_.Step();
            Merge(answer, Clock());
        } else if (cmd == "find") {
            const std::string path = Rest(line, 1);
            GameObject* go = app_.scene().FindPath(path);
            answer["exists"] = go != nullptr;
            if (go) {
                answer["active"] = go->activeInHierarchy();
                answer["activeSelf"] = go->activeSelf();
                glm::vec2 p;
                bool onScreen = false;
                if (ScreenPosition(*go, p, onScreen)) {
                    const glm::vec2 q = ToProtocol(p);
                    answer["x"] = q.x;
                    answer["y"] = q.y;
                    answer["onScreen"] = onScreen;
                }
                if (const auto* rt = dynamic_cast<const RectTransform*>(&go->transform())) {
                    const ScreenRect r = rt->GetScreenRect();
                    const glm::vec2 topLeft = ToProtocol({r.min.x, r.max().y});
                    answer["rect"] = {topLeft.x, topLeft.y, r.size.x, r.size.y};
                }
                if (auto* field = go->GetComponent<InputField>()) answer["text"] = field->text();
                else if (auto* text = go->GetComponent<Text>()) answer["text"] = text->text();
                else if (auto* child = go->GetComponentInChildren<Text>()) answer["text"] = child->text();
            }
        } else if (cmd == "state") {
            Merge(answer, Clock());
            answer["screen"] = {{"width", Screen::width()}, {"height", Screen::height()}};
            answer["timeScale"] = Time::timeScale();
            for (const auto& [name, provider] : Providers()) {
                const std::string text = provider ? provider() : "null";
                json value = json::parse(text, nullptr, false);
                if (value.is_discarded()) throw Failure{"state provider " + name + " gave invalid JSON"};
                answer[name] = std::move(value);
            }
        } else if (cmd == "screenshot") {
            const std::string file = Rest(line, 1);
            if (file.empty()) throw Failure{"screenshot needs a file name"};
            if (!platform) throw Failure{"no platform"};
            std::string error;
            if (!platform->SaveScreenshot(file, error)) throw Failure{error};
            answer["file"] = file;
            answer["width"] = Screen::width();
            answer["height"] = Screen::height();
        } else if (cmd == "resize") {
            const int w = static_cast<int>(Number(args, 1, "width"));
            const int h = static_cast<int>(Number(args, 2, "height"));
            if (w <= 0 || h <= 0) throw Failure{"size must be positive"};
            if (platform) platform->SetScreenSize(w, h);
            else Screen::SetSize(w, h);
            answer["width"] = Screen::width();
            answer["height"] = Screen::height();
        } else if (cmd == "timescale") {
            Time::SetTimeScale(Number(args, 1, "time scale"));
            answer["timeScale"] = Time::timeScale();
        } else if (cmd == "quit") {
            quit_ = true;
            app_.Quit(0);
        } else {
            throw Failure{"unknown command " + cmd};
        }
    } catch (const Failure& f) {
        return json{{"ok", false}, {"error", f.message}}.dump();
    } catch (const std::exception& e) {
        return json{{"ok", false}, {"error", std::string("exception: ") + e.what()}}.dump();
    }
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

int AutomationServer::Run(std::istream& in, std::ostream& out) {
    int failures = 0;
    std::string line;
    while (!quit_ && !app_.quitRequested() && std::getline(in, line)) {
        const std::string answer = Execute(line);
        if (answer.empty()) continue;
        if (answer.rfind("{\"ok\":false", 0) == 0) ++failures;
        out << answer << '\n';
        out.flush();
    }
    return failures;
}

}  // namespace engine
