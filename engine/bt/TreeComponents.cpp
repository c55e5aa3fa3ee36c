// The tree component's template fields.
#include "engine/bt/TreeComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/bt/BehaviorTree.h"

namespace engine::bt {

// Describes the tree component to the component registry under the name "BehaviorTree", as
// properties that each pair a getter with a setter. Values go in through the component's own
// setters, not straight into its members, so whatever a setter does also happens for a value from
// a template. The graph travels as a name in both directions: graphName() reads it and
// SetGraphByName() takes it.
void TreeComponents::Register(ComponentRegistry& registry) {
    registry.Register<BehaviorTree>("BehaviorTree")
        .Property<std::string>(
            "treeName", FieldType::String, [](const BehaviorTree& t) { return t.treeName(); },
            [](BehaviorTree& t, const std::string& v) { t.SetTreeName(v); })
        .Property<std::string>(
            "graph", FieldType::String, [](const BehaviorTree& t) { return t.graphName(); },
            [](BehaviorTree& t, const std::string& v) { t.SetGraphByName(v); })
        .Property<bool>(
            "startWhenEnabled", FieldType::Bool,
            [](const BehaviorTree& t) { return t.startWhenEnabled(); },
            [](BehaviorTree& t, const bool& v) { t.SetStartWhenEnabled(v); })
        .Property<bool>(
            "pauseWhenDisabled", FieldType::Bool,
            [](const BehaviorTree& t) { return t.pauseWhenDisabled(); },
            [](BehaviorTree& t, const bool& v) { t.SetPauseWhenDisabled(v); })
        .Property<bool>(
            "restartWhenComplete", FieldType::Bool,
            [](const BehaviorTree& t) { return t.restartWhenComplete(); },
            [](BehaviorTree& t, const bool& v) { t.SetRestartWhenComplete(v); });
}

}  // namespace engine::bt
