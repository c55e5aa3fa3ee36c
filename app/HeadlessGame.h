// HeadlessGame: the game booted in a headless application of a phone's screen (1080 x
// 1920), for the benchmarks that measure the real game without a window. A start that
// fails ends the program with its reason: a benchmark of nothing would mislead. The
// tutorial stays out, whatever the data folder holds: its first hint freezes the battle
// until a button is pressed, and a benchmark of a frozen battle would mislead as much.
#pragma once

#include <memory>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"

namespace app {

class HeadlessGame {
  public:
    // A new application with the game booted in it; log lines below `level` are quiet.
    static std::unique_ptr<engine::Application> Boot(engine::LogLevel level);
};

}  // namespace app
