// Fuzz target: a whole run of automation lines, read and answered by the automation
// interface of the booted game as a script on standard input is (the game's sections and
// commands included, the editor's content folder a scratch copy). Each answer must be one
// JSON object. Frames cost real time, so one input runs at most kFrameBudget frames in
// all: a `frames` line asking for more than is left is dropped, the rest of the run goes on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "FuzzGame.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/JsonText.h"
#include "engine/loop/Application.h"

namespace {

constexpr long kFrameBudget = 240;

// The frames a `frames` line asks for (0 for every other line).
long FramesAsked(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb != "frames") return 0;
    std::string count;
    words >> count;
    char* end = nullptr;
    const long n = std::strtol(count.c_str(), &end, 10);
    return end == count.c_str() ? 0 : (n < 0 ? 0 : n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Application& app = fuzz::FuzzGame::Boot();
    std::istringstream in{std::string(fuzz::FuzzGame::Text(data, size))};
    std::string script, line;
    long budget = kFrameBudget;
    while (std::getline(in, line)) {
        const long asked = FramesAsked(line);
        if (asked > budget) continue;
        budget -= asked;
        script += line + "\n";
    }
    engine::AutomationServer server(app);
    std::istringstream lines(script);
    std::ostringstream answers;
    server.Run(lines, answers);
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
