// AutomationServer: drives an Application by text commands, one per line, each answered
// by one JSON line ({"ok":true,...} or {"ok":false,"error":"..."}). Frames advance only
// when a command says so, so runs are deterministic. The game adds its own sections to
// `state` with RegisterStateProvider and its own commands with RegisterCommand. The
// protocol is documented in docs/automation.md.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Expected.h"

namespace engine {

class Application;

class AutomationServer {
public:
    // A provider returns a JSON value as text ("{\"level\":3}", "[1,2]", "42").
    using StateProvider = std::function<std::string()>;
    // A game command gets the words after its name and returns the fields of its answer
    // as a JSON object in text ("{\"soldiers\":3}", or "" for none), or the reason it
    // failed (Fail("no city B2")).
    using CommandHandler = std::function<Expected<std::string>(const std::vector<std::string>& args)>;

    // Bounds of the numbers commands take (docs/automation.md). They keep one command's
    // run time and memory sane and game time finite.
    static constexpr long long kMaxFramesPerCommand = 10000;
    static constexpr double kMaxFrameTime = 10.0;  // seconds of real time per frame
    static constexpr double kMaxTimeScale = 100.0;
    static constexpr long long kMaxScreenSize = 4096;  // pixels, each side
    static constexpr double kMaxCoordinate = 100000.0;  // pixels, either sign

    explicit AutomationServer(Application& app);
    // Runs one command line; returns the answer without a newline, or "" for a blank or
    // comment ('#') line. Never throws: whatever the line holds, the answer is one valid
    // JSON object.
    std::string Execute(std::string_view line);
    // Reads commands until `quit` or the end of input, writing one answer line each.
    // Returns the number of commands that failed.
    int Run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }

    // Adds a section to the `state` answer under `name` (replacing one of that name).
    static void RegisterStateProvider(const std::string& name, StateProvider provider);
    static void UnregisterStateProvider(const std::string& name);
    static void ClearStateProviders();

    // Adds the command `name` (one word, not a built-in command's name: both are
    // programmer errors), replacing a game command of that name.
    static void RegisterCommand(const std::string& name, CommandHandler handler);
    static void UnregisterCommand(const std::string& name);
    static void ClearCommands();

    // Replays: told of every command that changes the game other than through input
    // events and frames (the game's commands, `timescale`, `resize`), before it runs and
    // after, with whether it succeeded. Empty functions: none.
    struct CommandListener {
        std::function<void(std::string_view line)> started;
        std::function<void(std::string_view line, bool ok)> ended;
    };
    static void SetCommandListener(CommandListener listener);
    // Whether a command of this name is one the listener is told of: a replay runs it
    // again as a command (any other built-in reaches the game as input and frames, or
    // changes nothing).
    static bool IsReplayedAsCommand(std::string_view name);

private:
    std::string Dispatch(std::string_view line);

    Application& app_;
    bool quit_ = false;
};

}  // namespace engine
