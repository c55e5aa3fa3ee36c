// The task registry: lookups by name and the generation that tells cached graphs they are
// stale. The stock types come from StockTasks.
#include "engine/bt/TaskRegistry.h"

#include "engine/bt/StockTasks.h"

namespace engine::bt {

// Keeps the table that maps a task type's exact name to its factory and fields, along with the
// text names for field types and task kinds. Building the single instance fills in the stock
// types, and Find then hands out shared, read-only entries. Registering or removing a type raises
// a counter that TreeGraphs::Compile compares with the one stored beside each cached graph.
const char* TaskFieldTypeName(TaskFieldType type) {
    switch (type) {
        case TaskFieldType::Bool:
            return "bool";
        case TaskFieldType::Int:
            return "int";
        case TaskFieldType::Float:
            return "float";
        case TaskFieldType::String:
            return "string";
        case TaskFieldType::Vector2:
            return "Vector2";
        case TaskFieldType::Vector3:
            return "Vector3";
        case TaskFieldType::IntList:
            return "List<int>";
        case TaskFieldType::FloatList:
            return "List<float>";
        case TaskFieldType::StringList:
            return "List<string>";
        case TaskFieldType::Enum:
            return "enum";
        case TaskFieldType::EnumList:
            return "List<enum>";
        case TaskFieldType::Shared:
            return "shared";
        case TaskFieldType::Records:
            return "List<record>";
    }
    return "?";
}

const char* TaskKindName(TaskKind kind) {
    switch (kind) {
        case TaskKind::Action:
            return "action";
        case TaskKind::Conditional:
            return "conditional";
        case TaskKind::Composite:
            return "composite";
        case TaskKind::Decorator:
            return "decorator";
        case TaskKind::Other:
            return "task";
    }
    return "?";
}

const TaskField* TaskTypeInfo::Field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

TaskRegistry& TaskRegistry::Instance() {
    static TaskRegistry registry;
    return registry;
}

// The registry passes itself because Instance() is still initialising its static here; calling
// Instance() from the stock registration would re-enter that initialisation.
TaskRegistry::TaskRegistry() { StockTasks::Register(*this); }

void TaskRegistry::RegisterStock() { StockTasks::Register(*this); }

std::shared_ptr<const TaskTypeInfo> TaskRegistry::Find(std::string_view name) const {
    // The map's std::less<> comparator takes the string_view directly, so no temporary string is
    // built.
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> TaskRegistry::TypeNames() const {
    std::vector<std::string> names;
    names.reserve(types_.size());
    for (const auto& [name, info] : types_) names.push_back(name);
    return names;
}

void TaskRegistry::Unregister(std::string_view name) {
    auto it = types_.find(name);
    // An unknown name leaves the generation alone, so cached graphs stay valid.
    if (it == types_.end()) return;
    // This drops only the map's share; a pointer got earlier from Find keeps its entry alive.
    types_.erase(it);
    ++generation_;
}

}  // namespace engine::bt
