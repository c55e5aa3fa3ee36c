// Shared variables: type names, copies and the text the developer view shows.
#include "engine/bt/SharedVariable.h"

#include <cstdio>

#include "engine/assets/TreeGraphAsset.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/GameObject.h"

namespace engine::bt {

namespace {
// Converts variable types to names and back, makes default values, and copies or prints what a
// variable holds. The type has no member of its own: it is the index of the alternative in value_,
// so this table, the enum and the variant must keep the same order. A constructor settles the
// alternative, from DefaultOf or from the value given, and SetValue refuses a value that would
// change it.
constexpr const char* kTypeNames[] = {"Bool",    "Int",    "Float", "String",
                                      "Vector3", "Object", "Tree",  "Graph"};

// The C++ type of each returned expression picks the variant alternative, so 0 makes an Int and
// 0.0f a Float; a literal of the wrong type would change the variable's type.
VariableValue DefaultOf(VariableType type) {
    switch (type) {
        case VariableType::Bool:
            return false;
        case VariableType::Int:
            return 0;
        case VariableType::Float:
            return 0.0f;
        case VariableType::String:
            return std::string();
        case VariableType::Vector3:
            return glm::vec3(0.0f);
        case VariableType::Object:
            return Ref<Object>();
        case VariableType::Tree:
            return Ref<BehaviorTree>();
        case VariableType::Graph:
            return std::shared_ptr<const TreeGraphAsset>();
    }
    return false;
}
}  // namespace

const char* VariableTypeName(VariableType type) {
    const auto i = static_cast<std::size_t>(type);
    // A number past the table, such as 8, gives "?" instead of reading beyond it; a negative one
    // becomes huge in the cast and ends the same way.
    return i < std::size(kTypeNames) ? kTypeNames[i] : "?";
}

// The match is exact and case-sensitive, and out keeps its old value when no name fits.
bool VariableTypeFromName(std::string_view name, VariableType& out) {
    for (std::size_t i = 0; i < std::size(kTypeNames); ++i)
        if (name == kTypeNames[i]) {
            out = static_cast<VariableType>(i);
            return true;
        }
    return false;
}

SharedVariable::SharedVariable(std::string name, VariableType type)
    : name_(std::move(name)), value_(DefaultOf(type)) {}

SharedVariable::SharedVariable(std::string name, VariableValue value)
    : name_(std::move(name)), value_(std::move(value)) {}

bool SharedVariable::SetValue(const VariableValue& value) {
    // Equal indexes mean equal types, so the assignment below cannot alter type().
    if (value.index() != value_.index()) return false;
    value_ = value;
    return true;
}

std::shared_ptr<SharedVariable> SharedVariable::Clone() const {
    // For a graph value this copies the shared_ptr, so both variables point to the same asset
    // until one is written.
    return std::make_shared<SharedVariable>(name_, value_);
}

std::string SharedVariable::ValueText() const {
    // Large enough for three %g floats of at most 12 characters each plus the punctuation of a
    // vector.
    char buffer[96];
    switch (type()) {
        case VariableType::Bool:
            return std::get<bool>(value_) ? "true" : "false";
        case VariableType::Int:
            return std::to_string(std::get<int>(value_));
        case VariableType::Float:
            std::snprintf(buffer, sizeof buffer, "%g", double(std::get<float>(value_)));
            return buffer;
        case VariableType::String:
            return "\"" + std::get<std::string>(value_) + "\"";
        case VariableType::Vector3: {
            const glm::vec3& v = std::get<glm::vec3>(value_);
            std::snprintf(buffer, sizeof buffer, "(%g, %g, %g)", double(v.x), double(v.y),
                          double(v.z));
            return buffer;
        }
        case VariableType::Object: {
            Object* o = std::get<Ref<Object>>(value_).get();
            if (!o) return "none";
            // A game object shows its name, a component its type and the object it sits on,
            // anything else its type alone.
            if (auto* go = dynamic_cast<GameObject*>(o)) return go->name();
            if (auto* c = dynamic_cast<Component*>(o))
                return TypeName(typeid(*c)) + " on " + c->gameObject().name();
            return TypeName(typeid(*o));
        }
        case VariableType::Tree: {
            BehaviorTree* t = std::get<Ref<BehaviorTree>>(value_).get();
            if (!t) return "none";
            return "tree \"" + t->treeName() + "\" on " + t->gameObject().name();
        }
        case VariableType::Graph: {
            const auto& g = std::get<std::shared_ptr<const TreeGraphAsset>>(value_);
            return g ? g->loadPath() : "none";
        }
    }
    return "?";
}

}  // namespace engine::bt
