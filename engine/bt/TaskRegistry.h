// TaskRegistry: task types by exact name, each with a factory and the table of fields a
// graph may set on it (name, type, whether the graph must give it). The graph reader
// looks every node's type up here, so the stock composites and decorators and the game's
// tasks are written in graphs the same way. Stock types register when the registry is
// first used; the game registers its tasks at start-up:
//   TaskRegistry::Instance().Register<IsLevelTime>("IsLevelTime")
//       .Enum("Type", &IsLevelTime::Type, {"Greater", "Less", "Equal"})
//       .Field("m_Value", &IsLevelTime::m_Value).Required();
// Member types: bool, int, float, std::string, glm::vec2, glm::vec3, vectors of int,
// float and std::string, an enum (a whole number, or by name with Enum / EnumList),
// Shared<T> (a value or a tree variable), and lists of records with fields of their own
// (Records).
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/bt/Action.h"
#include "engine/bt/Composite.h"
#include "engine/bt/Conditional.h"
#include "engine/bt/Decorator.h"
#include "engine/bt/Shared.h"

namespace engine::bt {

enum class TaskFieldType {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    IntList,
    FloatList,
    StringList,
    Enum,      // an int member written by the name of its value (or the value's number)
    EnumList,  // a list of those
    Shared,    // a Shared<T>: a value of T, or {"var": "<name>"}
    Records,   // a list of records, each an object of its own fields
};

// The names graphs and log lines use ("bool", "int", "float", "string", ...).
const char* TaskFieldTypeName(TaskFieldType type);

// A plain field's value on its way from the graph to the member. Enums travel as ints.
using TaskFieldValue = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3,
                                    std::vector<int>, std::vector<float>, std::vector<std::string>>;

// One field of a task type or of a record type. `owner` is the task (as a Task*) or the
// record the field belongs to.
struct TaskField {
    std::string name;
    TaskFieldType type = TaskFieldType::Int;
    bool required = false;
    std::vector<std::string> enumNames;              // Enum, EnumList: value names from 0
    VariableType variableType = VariableType::Bool;  // Shared
    std::function<void(void* owner, const TaskFieldValue&)>
        set;                                          // every type but Shared and Records
    std::function<SharedField&(void* owner)> shared;  // Shared
    std::vector<TaskField> recordFields;              // Records: a record's fields
    std::function<void(void* owner, std::size_t count)> resizeRecords;
    std::function<void*(void* owner, std::size_t index)> record;
};

enum class TaskKind { Action, Conditional, Composite, Decorator, Other };
const char* TaskKindName(TaskKind kind);

struct TaskTypeInfo {
    std::string name;
    TaskKind kind = TaskKind::Other;
    std::function<std::unique_ptr<Task>()> make;
    std::vector<TaskField> fields;
    // For sub-tree types: the string field naming the graph read in the node's place.
    std::string inlinesGraphField;

    const TaskField* Field(std::string_view fieldName) const;
};

namespace detail {

template <class M>
struct TaskFieldTraits {
    static constexpr bool supported = false;
};
#define STONERIDGE_TASK_FIELD_TRAIT(CppType, Kind)                 \
    template <>                                                    \
    struct TaskFieldTraits<CppType> {                              \
        static constexpr bool supported = true;                    \
        static constexpr TaskFieldType type = TaskFieldType::Kind; \
    };
STONERIDGE_TASK_FIELD_TRAIT(bool, Bool)
STONERIDGE_TASK_FIELD_TRAIT(int, Int)
STONERIDGE_TASK_FIELD_TRAIT(float, Float)
STONERIDGE_TASK_FIELD_TRAIT(std::string, String)
STONERIDGE_TASK_FIELD_TRAIT(glm::vec2, Vector2)
STONERIDGE_TASK_FIELD_TRAIT(glm::vec3, Vector3)
STONERIDGE_TASK_FIELD_TRAIT(std::vector<int>, IntList)
STONERIDGE_TASK_FIELD_TRAIT(std::vector<float>, FloatList)
STONERIDGE_TASK_FIELD_TRAIT(std::vector<std::string>, StringList)
#undef STONERIDGE_TASK_FIELD_TRAIT

template <class M>
struct IsShared : std::false_type {};
template <class U>
struct IsShared<Shared<U>> : std::true_type {
    using Value = U;
};

}  // namespace detail

template <class R>
class RecordBuilder;

// The field-adding half shared by task types and record types. Owner is the class the
// members belong to; Base is what `owner` pointers point at (Task for tasks).
template <class Derived, class Owner, class Base>
class FieldTableBuilder {
  public:
    explicit FieldTableBuilder(std::vector<TaskField>& fields) : fields_(&fields) {}

    // A data member (of Owner or a base of it); its type gives the field type.
    template <class M, class C>
    Derived& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, Owner>);
        TaskField f;
        f.name = std::move(name);
        if constexpr (detail::IsShared<M>::value) {
            f.type = TaskFieldType::Shared;
            f.variableType = detail::VariableTraits<typename detail::IsShared<M>::Value>::type;
            f.shared = [member](void* owner) -> SharedField& { return Self(owner).*member; };
        } else if constexpr (std::is_enum_v<M>) {
            f.type = TaskFieldType::Int;
            f.set = [member](void* owner, const TaskFieldValue& v) {
                Self(owner).*member = static_cast<M>(std::get<int>(v));
            };
        } else {
            static_assert(detail::TaskFieldTraits<M>::supported,
                          "no task field type for this member type");
            f.type = detail::TaskFieldTraits<M>::type;
            f.set = [member](void* owner, const TaskFieldValue& v) {
                Self(owner).*member = std::get<M>(v);
            };
        }
        return Put(std::move(f));
    }

    // An enumeration member written by name; `names` lists the values in order from 0.
    template <class E, class C>
    Derived& Enum(std::string name, E C::*member, std::initializer_list<const char*> names) {
        static_assert(std::is_enum_v<E> && std::is_base_of_v<C, Owner>);
        TaskField f;
        f.name = std::move(name);
        f.type = TaskFieldType::Enum;
        f.enumNames.assign(names.begin(), names.end());
        f.set = [member](void* owner, const TaskFieldValue& v) {
            Self(owner).*member = static_cast<E>(std::get<int>(v));
        };
        return Put(std::move(f));
    }

    // A list of enumeration values written by name.
    template <class E, class C>
    Derived& EnumList(std::string name, std::vector<E> C::*member,
                      std::initializer_list<const char*> names) {
        static_assert(std::is_enum_v<E> && std::is_base_of_v<C, Owner>);
        TaskField f;
        f.name = std::move(name);
        f.type = TaskFieldType::EnumList;
        f.enumNames.assign(names.begin(), names.end());
        f.set = [member](void* owner, const TaskFieldValue& v) {
            std::vector<E> list;
            for (int i : std::get<std::vector<int>>(v)) list.push_back(static_cast<E>(i));
            Self(owner).*member = std::move(list);
        };
        return Put(std::move(f));
    }

    // A list of records; `describe` adds the record's fields on a RecordBuilder<R>.
    template <class R, class C, class F>
    Derived& Records(std::string name, std::vector<R> C::*member, F describe) {
        static_assert(std::is_base_of_v<C, Owner>);
        TaskField f;
        f.name = std::move(name);
        f.type = TaskFieldType::Records;
        RecordBuilder<R> records(f.recordFields);
        describe(records);
        f.resizeRecords = [member](void* owner, std::size_t n) { (Self(owner).*member).resize(n); };
        f.record = [member](void* owner, std::size_t i) -> void* {
            return static_cast<void*>(&(Self(owner).*member)[i]);
        };
        return Put(std::move(f));
    }

    // Marks the field added last as one the graph must give.
    Derived& Required() {
        if (!fields_->empty()) fields_->back().required = true;
        return static_cast<Derived&>(*this);
    }

  protected:
    static Owner& Self(void* owner) { return static_cast<Owner&>(*static_cast<Base*>(owner)); }
    Derived& Put(TaskField f) {
        for (auto& existing : *fields_)
            if (existing.name == f.name) {
                existing = std::move(f);
                return static_cast<Derived&>(*this);
            }
        fields_->push_back(std::move(f));
        return static_cast<Derived&>(*this);
    }
    std::vector<TaskField>* fields_;
};

template <class R>
class RecordBuilder : public FieldTableBuilder<RecordBuilder<R>, R, R> {
  public:
    using FieldTableBuilder<RecordBuilder<R>, R, R>::FieldTableBuilder;
};

template <class T>
class TaskTypeBuilder : public FieldTableBuilder<TaskTypeBuilder<T>, T, Task> {
  public:
    explicit TaskTypeBuilder(TaskTypeInfo& info)
        : FieldTableBuilder<TaskTypeBuilder<T>, T, Task>(info.fields), info_(&info) {}

    // Makes the type a sub-tree: the string field of that name names a graph that is read
    // in the node's place as its one child.
    TaskTypeBuilder& InlinesGraph(std::string fieldName) {
        info_->inlinesGraphField = std::move(fieldName);
        return *this;
    }

  private:
    TaskTypeInfo* info_;
};

class TaskRegistry {
  public:
    static TaskRegistry& Instance();

    // Registers (or replaces) a type; add its fields on the returned builder.
    template <class T>
    TaskTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Task, T> && std::is_default_constructible_v<T>);
        auto info = std::make_shared<TaskTypeInfo>();
        info->name = name;
        if constexpr (std::is_base_of_v<Conditional, T>)
            info->kind = TaskKind::Conditional;
        else if constexpr (std::is_base_of_v<Action, T>)
            info->kind = TaskKind::Action;
        else if constexpr (std::is_base_of_v<Decorator, T>)
            info->kind = TaskKind::Decorator;
        else if constexpr (std::is_base_of_v<ParentTask, T>)
            info->kind = TaskKind::Composite;
        info->make = [] { return std::unique_ptr<Task>(new T()); };
        auto& slot = types_[std::move(name)];
        slot = std::move(info);
        ++generation_;
        return TaskTypeBuilder<T>(*slot);
    }

    // The type of that exact name, or null.
    std::shared_ptr<const TaskTypeInfo> Find(std::string_view name) const;
    std::vector<std::string> TypeNames() const;
    // Forgets a type (tests); trees built already keep their tasks.
    void Unregister(std::string_view name);
    // Registers the stock composites, decorators and the wait again (restoring any that
    // was replaced).
    void RegisterStock();
    // Changes with every registration, so graphs read before it are read again.
    std::uint64_t generation() const { return generation_; }

  private:
    TaskRegistry();
    std::map<std::string, std::shared_ptr<TaskTypeInfo>, std::less<>> types_;
    std::uint64_t generation_ = 1;
};

}  // namespace engine::bt
