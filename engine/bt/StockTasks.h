// StockTasks: the composites, decorators and the wait every graph may use, registered
// under their type names (docs/content.md lists them with their fields).
#pragma once

namespace engine::bt {

class TaskRegistry;

class StockTasks {
  public:
    static void Register(TaskRegistry& registry);
};

}  // namespace engine::bt
