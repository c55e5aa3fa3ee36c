// Fuzz target: a whole run of automation lines, read and answered by the automation
// interface of the booted game as a script on standard input is (the game's sections and
// commands included, the editor's content folder a scratch copy). Each answer must be one
// JSON object. Frames cost real time, so one input runs at most kFrameBudget frames in
// all: a `frames` line asking for more than is left is dropped, the rest of the run goes on.
// A `quit` line ends the run there, as it ends the game's process: the game stays booted
// for the next input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "FuzzGame.h"
#include "engine/automation/AutomationServer.h"
#include "engine/automation/CommandArguments.h"
#include "engine/core/JsonText.h"
#include "engine/loop/Application.h"

namespace {

constexpr long kFrameBudget = 30;

// The frames a `frames` line asks for (0 for every other line), read as the server reads it.
long FramesAsked(const engine::CommandArguments& args) {
    if (args.size() < 2 || args[0] != "frames") return 0;
    char* end = nullptr;
    const long n = std::strtol(args[1].c_str(), &end, 10);
    return end == args[1].c_str() ? 0 : (n < 0 ? 0 : n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Application& app = fuzz::FuzzGame::Boot();
    std::istringstream in{std::string(fuzz::FuzzGame::Text(data, size))};
    std::string script, line;
    long budget = kFrameBudget;
    while (std::getline(in, line)) {
        const engine::CommandArguments args(line);
        if (!args.empty() && args[0] == "quit") break;
        const long asked = FramesAsked(args);
        if (asked > budget) continue;
        budget -= asked;
        script += line + "\n";
    }
    engine::AutomationServer server(app);
    std::istringstream lines(script);
    std::ostringstream answers;
    server.Run(lines, answers);
    if (app.quitRequested()) {
        std::fprintf(stderr, "the game quit without a quit line\n");
        std::abort();
    }
    std::istringstream read(answers.str());
    while (std::getline(read, line)) {
        const auto answer = engine::JsonText::Parse(line);
        if (!answer || !answer->is_object()) {
            std::fprintf(stderr, "automation answer is not one JSON object: %s\n", line.c_str());
            std::abort();
        }
    }
    return 0;
}
