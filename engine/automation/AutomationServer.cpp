// Automation commands. The one engine file outside assets that includes nlohmann json.
// Screen points in the protocol have the origin at the top left (y down), like
// screenshots; the engine's screen space has it at the bottom left, so y is flipped here.
// Index:
//   [registries]  state providers and game commands
//   [built-ins]   one function per command, and the table of their names
//   [server]      dispatch, answers, the line loop
#include "engine/automation/AutomationServer.h"

#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <utility>

#include "engine/automation/CommandArguments.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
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
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// An error answer's text is cut to this; the echoes inside it are shorter still.
constexpr std::size_t kErrorLimit = 1000;

// ---------------------------------------------------------------- [registries]
std::map<std::string, AutomationServer::StateProvider>& Providers() {
    static std::map<std::string, AutomationServer::StateProvider> p;
    return p;
}

std::map<std::string, AutomationServer::CommandHandler>& Commands() {
    static std::map<std::string, AutomationServer::CommandHandler> c;
    return c;
}

AutomationServer::CommandListener& Listener() {
    static AutomationServer::CommandListener l;
    return l;
}

// ---------------------------------------------------------------- [built-ins]
// Each command returns its failure as a value; a failed argument read ends the command
// with the reader's reason.
using Done = Expected<void>;
#define SR_TAKE(var, expr)                                   \
    auto var##Result = (expr);                               \
    if (!var##Result) return Fail(var##Result.error());      \
    const auto var = *var##Result

std::string Echo(std::string_view text) { return CommandArguments::Echo(text); }

// What a command works on and writes its answer fields into.
struct Call {
    Application& app;
    Platform* platform;
    const CommandArguments& args;
    json& answer;
    bool& quit;
};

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

json PathOrNull(const GameObject* go) { return go ? json(go->Path()) : json(nullptr); }

Done Frames(Call& c) {
    SR_TAKE(n, c.args.Integer(1, "frame count", 0, AutomationServer::kMaxFramesPerCommand));
    double dt = 1.0 / 60.0;
    if (c.args.size() > 2) {
        SR_TAKE(given, c.args.Real(2, "frame time", 0.0, AutomationServer::kMaxFrameTime));
        dt = given;
    }
    c.app.StepFrames(static_cast<int>(n), static_cast<float>(dt));
    Merge(c.answer, Clock());
    return {};
}

Done Touch(Call& c) {
    if (c.args.size() < 2) return Fail("touch needs down, move or up");
    PointerAction action;
    if (c.args[1] == "down") action = PointerAction::Down;
    else if (c.args[1] == "move") action = PointerAction::Move;
    else if (c.args[1] == "up") action = PointerAction::Up;
    else return Fail("touch needs down, move or up, not " + Echo(c.args[1]));
    SR_TAKE(x, c.args.Real(2, "x", -AutomationServer::kMaxCoordinate, AutomationServer::kMaxCoordinate));
    SR_TAKE(y, c.args.Real(3, "y", -AutomationServer::kMaxCoordinate, AutomationServer::kMaxCoordinate));
    Input::QueuePointer(action, ToEngine({float(x), float(y)}));
    c.app.Step();
    c.answer["ui"] = PathOrNull(EventSystem::currentHovered());
    c.answer["hit"] = PathOrNull(TouchDispatcher::pressed());
    Merge(c.answer, Clock());
    return {};
}

Done Click(Call& c) {
    const std::string path = c.args.Rest(1);
    GameObject* go = c.app.scene().FindPath(path);
    if (!go) return Fail("no object at " + Echo(path));
    if (!go->activeInHierarchy()) return Fail("object is inactive: " + Echo(path));
    glm::vec2 p;
    bool onScreen = false;
    if (!ScreenPosition(*go, p, onScreen) || !onScreen) return Fail("object is not on screen: " + Echo(path));
    Input::QueuePointer(PointerAction::Move, p);
    Input::QueuePointer(PointerAction::Down, p);
    Input::QueuePointer(PointerAction::Up, p);
    c.app.Step();  // the press
    // The element that takes the click is found as the event system finds it: from the
    // top-most graphic (often a caption) up to the first click receiver, else the press
    // receiver; with neither, the top-most element itself.
    GameObject* top = EventSystem::currentHovered();
    GameObject* taker = EventSystem::FindHandler<IPointerClickHandler>(top);
    if (!taker) taker = EventSystem::FindHandler<IPointerDownHandler>(top);
    if (!taker) taker = top;
    const json ui = PathOrNull(taker);
    const json hit = PathOrNull(TouchDispatcher::pressed());
    c.app.Step();  // the release
    const glm::vec2 q = ToProtocol(p);
    c.answer["x"] = q.x;
    c.answer["y"] = q.y;
    c.answer["ui"] = ui;
    c.answer["hit"] = hit;
    Merge(c.answer, Clock());
    return {};
}

Done Key(Call& c) {
    if (c.args.size() < 2) return Fail("key needs a name");
    const KeyCode key = KeyCodeFromName(c.args[1]);
    if (key == KeyCode::None) return Fail("unknown key " + Echo(c.args[1]));
    Input::QueueKey(key, true);
    Input::QueueKey(key, false);
    c.app.StepFrames(2);
    c.answer["key"] = std::string(KeyCodeName(key));
    Merge(c.answer, Clock());
    return {};
}

Done TypeText(Call& c) {
    Input::QueueText(c.args.Rest(1));
    c.app.Step();
    Merge(c.answer, Clock());
    return {};
}

Done Find(Call& c) {
    GameObject* go = c.app.scene().FindPath(c.args.Rest(1));
    c.answer["exists"] = go != nullptr;
    if (!go) return {};
    c.answer["active"] = go->activeInHierarchy();
    c.answer["activeSelf"] = go->activeSelf();
    glm::vec2 p;
    bool onScreen = false;
    if (ScreenPosition(*go, p, onScreen)) {
        const glm::vec2 q = ToProtocol(p);
        c.answer["x"] = q.x;
        c.answer["y"] = q.y;
        c.answer["onScreen"] = onScreen;
    }
    if (const auto* rt = dynamic_cast<const RectTransform*>(&go->transform())) {
        const ScreenRect r = rt->GetScreenRect();
        const glm::vec2 topLeft = ToProtocol({r.min.x, r.max().y});
        c.answer["rect"] = {topLeft.x, topLeft.y, r.size.x, r.size.y};
    }
    if (auto* field = go->GetComponent<InputField>()) c.answer["text"] = field->text();
    else if (auto* text = go->GetComponent<Text>()) c.answer["text"] = text->text();
    else if (auto* child = go->GetComponentInChildren<Text>()) c.answer["text"] = child->text();
    return {};
}

Done State(Call& c) {
    Merge(c.answer, Clock());
    c.answer["screen"] = {{"width", Screen::width()}, {"height", Screen::height()}};
    c.answer["timeScale"] = Time::timeScale();
    for (const auto& [name, provider] : Providers()) {
        const std::string text = provider ? provider() : "null";
        auto value = JsonText::ParseOrdered(text);
        if (!value) return Fail("state provider " + name + " gave " + value.error());
        c.answer[name] = std::move(*value);
    }
    return {};
}

Done Screenshot(Call& c) {
    const std::string file = c.args.Rest(1);
    if (file.empty()) return Fail("screenshot needs a file name");
    if (!c.platform) return Fail("no platform");
    if (Expected<void> saved = c.platform->SaveScreenshot(file); !saved) return Fail(saved.error());
    c.answer["file"] = file;
    c.answer["width"] = Screen::width();
    c.answer["height"] = Screen::height();
    return {};
}

Done Resize(Call& c) {
    SR_TAKE(w, c.args.Integer(1, "width", 1, AutomationServer::kMaxScreenSize));
    SR_TAKE(h, c.args.Integer(2, "height", 1, AutomationServer::kMaxScreenSize));
    if (c.platform) c.platform->SetScreenSize(int(w), int(h));
    else Screen::SetSize(int(w), int(h));
    c.answer["width"] = Screen::width();
    c.answer["height"] = Screen::height();
    return {};
}

Done TimeScale(Call& c) {
    SR_TAKE(scale, c.args.Real(1, "time scale", 0.0, AutomationServer::kMaxTimeScale));
    Time::SetTimeScale(float(scale));
    c.answer["timeScale"] = Time::timeScale();
    return {};
}

Done Quit(Call& c) {
    c.quit = true;
    c.app.Quit(0);
    return {};
}

#undef SR_TAKE

using BuiltIn = Done (*)(Call&);
constexpr std::pair<std::string_view, BuiltIn> kBuiltIns[] = {
    {"frames", &Frames}, {"touch", &Touch}, {"click", &Click},           {"key", &Key},
    {"text", &TypeText}, {"find", &Find},   {"state", &State},           {"screenshot", &Screenshot},
    {"resize", &Resize}, {"timescale", &TimeScale}, {"quit", &Quit},
};

BuiltIn FindBuiltIn(std::string_view name) {
    for (const auto& [n, f] : kBuiltIns)
        if (n == name) return f;
    return nullptr;
}

// A game command's answer: its fields after "ok" (an "ok" of its own is ignored). The
// handler is game code: what it throws is caught here, at the boundary, and answered.
Done RunGameCommand(const std::string& name, const AutomationServer::CommandHandler& handler, Call& c) {
    Expected<std::string> result = Fail("");
    try {
        result = handler(c.args.After(1));
    } catch (const std::exception& e) {
        return Fail("command " + name + " failed: " + e.what());
    } catch (...) {
        return Fail("command " + name + " failed");
    }
    if (!result) return Fail(result.error());
    if (result->empty()) return {};
    const auto fields = JsonText::ParseOrdered(*result);
    if (!fields || !fields->is_object())
        return Fail("command " + name + " gave an answer that is not a JSON object" +
                    (fields ? std::string() : " (" + fields.error() + ")"));
    for (auto it = fields->begin(); it != fields->end(); ++it)
        if (it.key() != "ok") c.answer[it.key()] = it.value();
    return {};
}

std::string ErrorAnswer(std::string_view message) {
    // Reasons from outside (a file system's, a game command's) may quote input too.
    return json{{"ok", false}, {"error", CommandArguments::Echo(message, kErrorLimit)}}.dump();
}

}  // namespace

// ---------------------------------------------------------------- [server]
AutomationServer::AutomationServer(Application& app) : app_(app) {}

void AutomationServer::RegisterStateProvider(const std::string& name, StateProvider provider) {
    Providers()[name] = std::move(provider);
}
void AutomationServer::UnregisterStateProvider(const std::string& name) { Providers().erase(name); }
void AutomationServer::ClearStateProviders() { Providers().clear(); }

void AutomationServer::RegisterCommand(const std::string& name, CommandHandler handler) {
    SR_ASSERT(CommandArguments(name).size() == 1 && CommandArguments(name)[0] == name && name[0] != '#',
              "an automation command name is one word: \"" + name + "\"");
    SR_ASSERT(!FindBuiltIn(name), "\"" + name + "\" is a built-in automation command");
    Commands()[name] = std::move(handler);
}
void AutomationServer::UnregisterCommand(const std::string& name) { Commands().erase(name); }
void AutomationServer::ClearCommands() { Commands().clear(); }
void AutomationServer::SetCommandListener(CommandListener listener) { Listener() = std::move(listener); }
bool AutomationServer::IsReplayedAsCommand(std::string_view name) {
    return !FindBuiltIn(name) || name == "timescale" || name == "resize";
}

std::string AutomationServer::Execute(std::string_view line) {
    try {
        return Dispatch(line);
    } catch (...) {
        // Dispatch answers every failure itself; this is the last guard of "one answer
        // per line" (an allocation failure, say).
        return R"({"ok":false,"error":"internal error"})";
    }
}

std::string AutomationServer::Dispatch(std::string_view line) {
    const CommandArguments args(line);
    if (args.empty() || args[0][0] == '#') return "";
    const std::string& cmd = args[0];
    json answer = {{"ok", true}};
    Call call{app_, dynamic_cast<Platform*>(app_.platform()), args, answer, quit_};
    Done done = Fail("unknown command " + Echo(cmd));
    BuiltIn builtIn = FindBuiltIn(cmd);
    const auto game = builtIn ? Commands().end() : Commands().find(cmd);
    const bool told = (game != Commands().end() || (builtIn && IsReplayedAsCommand(cmd)));
    const CommandListener& listener = Listener();
    if (told && listener.started) listener.started(line);
    try {
        if (builtIn) done = builtIn(call);
        else if (game != Commands().end()) done = RunGameCommand(cmd, game->second, call);
    } catch (const std::exception& e) {
        // A frame stepped by the command reached game hooks; what escaped them ends here.
        if (told && listener.ended) listener.ended(line, false);
        return ErrorAnswer(std::string("exception: ") + e.what());
    }
    if (told && listener.ended) listener.ended(line, bool(done));
    if (!done) return ErrorAnswer(done.error());
    // Texts from the scene (an input field's, typed by `text`) may hold invalid UTF-8.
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
