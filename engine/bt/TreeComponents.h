// TreeComponents: the field table of the tree component, so object templates can carry
// trees ("BehaviorTree" with its graph named as TreeGraphs::Find knows it). The game calls
// it at start-up with the other registrations.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::bt {

class TreeComponents {
  public:
    static void Register(ComponentRegistry& registry);
};

}  // namespace engine::bt
