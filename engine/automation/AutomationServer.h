// AutomationServer: drives an Application by text commands, one per line, each answered
// by one JSON line ({"ok":true,...} or {"ok":false,"error":"..."}). Frames advance only
// when a command says so, so runs are deterministic. The game adds its own sections to
// `state` with RegisterStateProvider. The protocol is documented in docs/automation.md.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class Application;

class AutomationServer {
public:
    // A provider returns a JSON value as text ("{\"level\":3}", "[1,2]", "42").
    using StateProvider = std::function<std::string()>;

    explicit AutomationServer(Application& app);
    // Runs one command line; returns the answer without a newline, or "" for a blank or
    // comment ('#') line.
    std::string Execute(std::string_view line);
    // Reads commands until `quit` or the end of input, writing one answer line each.
    // Returns the number of commands that failed.
    int Run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }

    // Adds a section to the `state` answer under `name` (replacing one of that name).
    static void RegisterStateProvider(const std::string& name, StateProvider provider);
    static void UnregisterStateProvider(const std::string& name);
    static void ClearStateProviders();

private:
    Application& app_;
    bool quit_ = false;
};

}  // namespace engine
