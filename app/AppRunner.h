// AppRunner: what every StoneRidge executable shares: the common command line, the choice
// of the desktop or headless platform, the log file, audio, the frame services, and the
// frame loop or the automation interface. The executable says what scene it builds and
// which options of its own it takes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Expected.h"

namespace engine {
class Application;
}

namespace app {

struct AppDefinition {
    std::string name;  // the program name in messages ("stoneridge")
    // Lines appended to the common usage text: the program's own options.
    std::string usage;
    // Builds the scene once the platform runs. `options` holds the command-line words the
    // common parser did not take, in order; a failure ends the program with its reason.
    std::function<engine::Expected<void>(const std::vector<std::string>& options)> build;
    // Runs once after the last frame, however the run ended (the window closed, `quit`,
    // the end of the frames or of the commands), while the scene still stands: the
    // program keeps what is still pending. May be empty.
    std::function<void()> shutdown;
    // Asked after `build`: an exit code replaces the frame loop and the automation (a
    // batch mode of the program, such as the game's balancing harness); none runs them.
    std::function<std::optional<int>(engine::Application& app)> run;
    // A portrait program: a window wider than tall shows its picture between bars.
    bool portrait = false;
};

// Runs the program to its end and returns the process exit code.
int RunApp(int argc, char** argv, const AppDefinition& definition);

}  // namespace app
