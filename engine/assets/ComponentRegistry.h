// ComponentRegistry: component types by name with their field tables (name, type, getter,
// setter). Templates use it to add components by type name and set their fields; the
// level editor will use the same tables to show and edit them. Engine types register
// themselves when the registry is first used; game types register at start-up:
//   ComponentRegistry::Instance().Register<ItemBuilding>("ItemBuilding")
//       .Field("m_Side", &ItemBuilding::m_Side)
//       .Field("m_Tower", &ItemBuilding::m_Tower);   // a Ref<...>: a reference field
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

enum class FieldType {
    Bool, Int, Float, String, Vector2, Vector3, Vector4, Color, IntList, FloatList, StringList,
    Reference  // a game object or a component, written in templates as a relative object path
};

const char* FieldTypeName(FieldType type);

// A field's value. Vector4 and Color share glm::vec4; a Reference holds the object itself.
using FieldValue = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, std::vector<int>,
                                std::vector<float>, std::vector<std::string>, Ref<Object>>;

struct FieldInfo {
    std::string name;
    FieldType type = FieldType::Int;
    std::function<FieldValue(const Component&)> get;
    std::function<void(Component&, const FieldValue&)> set;
    // Reference fields: whether an object fits (a GameObject, or a component of the type).
    std::function<bool(const Object&)> accepts;
    bool wantsComponent = false;  // reference to a component found on the target object
};

struct ComponentTypeInfo {
    std::string name;
    // Adds a new component of the type to an object; empty for the built-in Transform.
    std::function<Component*(GameObject&)> add;
    // The C++ type registered under the name.
    std::type_index type{typeid(void)};
    std::vector<FieldInfo> fields;

    const FieldInfo* Field(std::string_view fieldName) const;
};

template <class T>
class ComponentTypeBuilder;

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Registers (or replaces) a type; add fields on the returned builder.
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name);

    // The type of that exact name, or null.
    std::shared_ptr<const ComponentTypeInfo> Find(std::string_view name) const;
    // The registered type of exactly this component's class, or null (the editor's lookup).
    std::shared_ptr<const ComponentTypeInfo> TypeOf(const Component& component) const;
    std::vector<std::string> TypeNames() const;
    // Forgets a type (tests); templates already loaded keep what they hold.
    void Unregister(std::string_view name);

private:
    ComponentRegistry();
    template <class T>
    friend class ComponentTypeBuilder;
    std::map<std::string, std::shared_ptr<ComponentTypeInfo>, std::less<>> types_;
};

namespace detail {

template <class M>
struct FieldTraits {
    static constexpr bool supported = false;
};
#define STONERIDGE_FIELD_TRAIT(CppType, Kind)                   \
    template <>                                                 \
    struct FieldTraits<CppType> {                               \
        static constexpr bool supported = true;                 \
        static constexpr FieldType type = FieldType::Kind;      \
        using Stored = CppType;                                 \
    };
STONERIDGE_FIELD_TRAIT(bool, Bool)
STONERIDGE_FIELD_TRAIT(int, Int)
STONERIDGE_FIELD_TRAIT(float, Float)
STONERIDGE_FIELD_TRAIT(std::string, String)
STONERIDGE_FIELD_TRAIT(glm::vec2, Vector2)
STONERIDGE_FIELD_TRAIT(glm::vec3, Vector3)
STONERIDGE_FIELD_TRAIT(glm::vec4, Vector4)
STONERIDGE_FIELD_TRAIT(std::vector<int>, IntList)
STONERIDGE_FIELD_TRAIT(std::vector<float>, FloatList)
STONERIDGE_FIELD_TRAIT(std::vector<std::string>, StringList)
#undef STONERIDGE_FIELD_TRAIT

template <class U>
struct FieldTraits<Ref<U>> {
    static constexpr bool supported = std::is_base_of_v<Object, U>;
    static constexpr FieldType type = FieldType::Reference;
};

}  // namespace detail

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentTypeInfo& info) : info_(&info) {}

    // A data member; its type gives the field type (an enum is an Int field, a glm::vec4
    // is a Vector4 unless `asColor`, a Ref<U> a reference to a U).
    template <class M>
    ComponentTypeBuilder& Field(std::string name, M T::*member, bool asColor = false) {
        FieldInfo f;
        f.name = std::move(name);
        if constexpr (std::is_enum_v<M>) {
            f.type = FieldType::Int;
            f.get = [member](const Component& c) { return FieldValue(static_cast<int>(Self(c).*member)); };
            f.set = [member](Component& c, const FieldValue& v) { Self(c).*member = static_cast<M>(std::get<int>(v)); };
        } else {
            static_assert(detail::FieldTraits<M>::supported, "no field type for this member type");
            f.type = detail::FieldTraits<M>::type;
            if constexpr (detail::FieldTraits<M>::type == FieldType::Reference) {
                using U = std::remove_cvref_t<decltype(*std::declval<M>().get())>;
                f.wantsComponent = !std::is_same_v<U, GameObject>;
                f.accepts = [](const Object& o) { return dynamic_cast<const U*>(&o) != nullptr; };
                f.get = [member](const Component& c) { return FieldValue(Ref<Object>((Self(c).*member).get())); };
                f.set = [member](Component& c, const FieldValue& v) {
                    Self(c).*member = Ref<U>(dynamic_cast<U*>(std::get<Ref<Object>>(v).get()));
                };
            } else {
                if (asColor && f.type == FieldType::Vector4) f.type = FieldType::Color;
                f.get = [member](const Component& c) { return FieldValue(Self(c).*member); };
                f.set = [member](Component& c, const FieldValue& v) { Self(c).*member = std::get<M>(v); };
            }
        }
        Put(std::move(f));
        return *this;
    }

    // A field reached through accessors (for values kept private or derived).
    template <class V>
    ComponentTypeBuilder& Property(std::string name, FieldType type, std::function<V(const T&)> get,
                                   std::function<void(T&, const V&)> set) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = type;
        f.get = [get](const Component& c) { return FieldValue(get(Self(c))); };
        f.set = [set](Component& c, const FieldValue& v) { set(Self(c), std::get<V>(v)); };
        Put(std::move(f));
        return *this;
    }

private:
    static T& Self(Component& c) { return static_cast<T&>(c); }
    static const T& Self(const Component& c) { return static_cast<const T&>(c); }
    void Put(FieldInfo f) {
        for (auto& existing : info_->fields)
            if (existing.name == f.name) {
                existing = std::move(f);
                return;
            }
        info_->fields.push_back(std::move(f));
    }
    ComponentTypeInfo* info_;
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_shared<ComponentTypeInfo>();
    info->name = name;
    if constexpr (!std::is_base_of_v<Transform, T>)
        info->add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    info->type = std::type_index(typeid(T));
    auto& slot = types_[std::move(name)];
    slot = std::move(info);
    return ComponentTypeBuilder<T>(*slot);
}

}  // namespace engine
