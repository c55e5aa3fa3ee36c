// PoolWarmUp: brings the building pool to the state every later city finds it in. A
// building component skips its first growth tick only when it is newly made, so the
// first cities of a process would play slightly differently from the same cities later
// on; a warmed-up pool makes a game depend on its level and seed alone (the balancing
// harness and its tests).
#pragma once

namespace engine {
class Application;
}

class PoolWarmUp {
  public:
    // The most buildings a shipped city holds.
    static constexpr int kBuildings = 20;
    // Loads a throw-away city of kBuildings + 1 buildings and plays it until every one of
    // them has passed its first growth tick. The next city load clears it.
    static void Run(engine::Application& app);
};
