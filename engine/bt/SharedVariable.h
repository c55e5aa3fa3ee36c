// SharedVariable: a named, typed value a behaviour tree shares among its tasks and with
// the code hosting it. The type is fixed when the variable is made; writes of another
// type are refused. Besides plain values a variable can hold a scene object or component,
// another tree component (the tree-reference type that sub-trees use to find their
// parent) or a graph.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Ref.h"

namespace engine {
class TreeGraphAsset;
}

namespace engine::bt {

class BehaviorTree;

enum class VariableType { Bool, Int, Float, String, Vector3, Object, Tree, Graph };

// "Bool", "Int", "Float", "String", "Vector3", "Object", "Tree", "Graph": the names graphs use.
const char* VariableTypeName(VariableType type);
// The type of that name, or false.
bool VariableTypeFromName(std::string_view name, VariableType& out);

// The alternatives in the order of VariableType.
using VariableValue = std::variant<bool, int, float, std::string, glm::vec3, Ref<Object>,
                                   Ref<BehaviorTree>, std::shared_ptr<const TreeGraphAsset>>;

namespace detail {
template <class T>
struct VariableTraits;
#define STONERIDGE_VARIABLE_TRAIT(CppType, Kind)                 \
    template <>                                                  \
    struct VariableTraits<CppType> {                             \
        static constexpr VariableType type = VariableType::Kind; \
    };
STONERIDGE_VARIABLE_TRAIT(bool, Bool)
STONERIDGE_VARIABLE_TRAIT(int, Int)
STONERIDGE_VARIABLE_TRAIT(float, Float)
STONERIDGE_VARIABLE_TRAIT(std::string, String)
STONERIDGE_VARIABLE_TRAIT(glm::vec3, Vector3)
STONERIDGE_VARIABLE_TRAIT(Ref<Object>, Object)
STONERIDGE_VARIABLE_TRAIT(Ref<BehaviorTree>, Tree)
STONERIDGE_VARIABLE_TRAIT(std::shared_ptr<const TreeGraphAsset>, Graph)
#undef STONERIDGE_VARIABLE_TRAIT
}  // namespace detail

class SharedVariable {
  public:
    // A variable of `type` holding that type's default (false, 0, "", none ...).
    SharedVariable(std::string name, VariableType type);
    // A variable holding `value`; its type is the value's.
    SharedVariable(std::string name, VariableValue value);

    template <class T>
    static std::shared_ptr<SharedVariable> Make(std::string name, T value = T{}) {
        return std::make_shared<SharedVariable>(std::move(name), VariableValue(std::move(value)));
    }

    const std::string& name() const { return name_; }
    VariableType type() const { return static_cast<VariableType>(value_.index()); }
    const VariableValue& value() const { return value_; }

    // The value when the variable is of type T, else null.
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&value_);
    }
    // Writes a value of the variable's type; false (nothing changes) for another type.
    template <class T>
    bool Set(T value) {
        if (detail::VariableTraits<T>::type != type()) return false;
        value_ = std::move(value);
        return true;
    }
    bool SetValue(const VariableValue& value);

    // A new variable with the same name, type and value (trees never share the copy).
    std::shared_ptr<SharedVariable> Clone() const;
    // The value as the developer view shows it.
    std::string ValueText() const;

  private:
    std::string name_;
    VariableValue value_;
};

}  // namespace engine::bt
