// AiComponents: the opponents' start-up: the robot's field table, every game task in the
// behaviour-tree registry under the names graphs use, and the battle's robot and tree
// hooks, which from then on reach the robots and the runtime.
#pragma once

class AiComponents {
  public:
    static void Register();
    // Only the tasks (tests that build trees without the rest of the game).
    static void RegisterTasks();
};
