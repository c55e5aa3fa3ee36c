// ComponentRegistry: component types by name with their field tables (name, type, getter,
// setter). Templates use it to add components by type name and set their fields; the
// level editor will use the same tables to show and edit them. Engine types register
// themselves when the registry is first used (EngineComponents); game types register at
// start-up:
//   ComponentRegistry::Instance().Register<ItemBuilding>("ItemBuilding")
//       .Field("m_Side", &ItemBuilding::m_Side)
//       .Field("m_Tower", &ItemBuilding::m_Tower);   // a Ref<...>: a reference field
// Asset fields (a sprite, material, font or audio clip named by id in content) resolve
// through resolvers the game installs, so the engine never learns how the game names
// its resources.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Sprite;
class Material;
class Font;
class AudioClip;

enum class FieldType {
    Bool, Int, Float, String, Vector2, Vector3, Vector4, Color, IntList, FloatList, StringList,
    Reference,    // a game object or a component, written in templates as a relative object path
    Enum,         // an enumeration written by the name of its value; the value is an int
    Asset,        // a sprite, material, font or audio clip written by its resource id
    Vector2List,  // a list of pairs of numbers
    ReferenceList,  // a list of references (objects shown or hidden together ...)
};

const char* FieldTypeName(FieldType type);

// What an Asset field holds; each kind has its own resolver.
enum class AssetRefKind { Sprite, Material, Font, AudioClip };
const char* AssetRefKindName(AssetRefKind kind);

// The value of an Asset field: the id content names it by and the resolved object (a
// Sprite, Material, Font or AudioClip by the field's kind; null when none or unresolved).
struct AssetValue {
    std::string id;
    std::shared_ptr<void> object;
};

// A field's value. Vector4 and Color share glm::vec4; a Reference holds the object itself;
// an Enum is the value's int.
using FieldValue = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, std::vector<int>,
                                std::vector<float>, std::vector<std::string>, Ref<Object>, AssetValue,
                                std::vector<glm::vec2>, std::vector<Ref<Object>>>;

struct FieldInfo {
    std::string name;
    FieldType type = FieldType::Int;
    std::function<FieldValue(const Component&)> get;
    std::function<void(Component&, const FieldValue&)> set;
    // Reference (and reference list) fields: whether an object fits (a GameObject, or a
    // component of the type).
    std::function<bool(const Object&)> accepts;
    bool wantsComponent = false;  // reference to a component found on the target object
    // Enum fields: the value names, the value being the position in this list.
    std::vector<std::string> enumNames;
    // Asset fields: the kind of asset named.
    AssetRefKind assetKind = AssetRefKind::Sprite;
};

namespace detail {
template <class A>
struct AssetTraits {
    static constexpr bool supported = false;
};
#define STONERIDGE_ASSET_TRAIT(CppType, Kind)                       \
    template <>                                                     \
    struct AssetTraits<CppType> {                                   \
        static constexpr bool supported = true;                     \
        static constexpr AssetRefKind kind = AssetRefKind::Kind;    \
    };
STONERIDGE_ASSET_TRAIT(Sprite, Sprite)
STONERIDGE_ASSET_TRAIT(Material, Material)
STONERIDGE_ASSET_TRAIT(Font, Font)
STONERIDGE_ASSET_TRAIT(AudioClip, AudioClip)
#undef STONERIDGE_ASSET_TRAIT

template <class M>
struct IsAssetPointer : std::false_type {};
template <class A>
struct IsAssetPointer<std::shared_ptr<A>> : std::bool_constant<AssetTraits<A>::supported> {};
}  // namespace detail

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

    // Turns a resource id into the object an Asset field of that kind holds, or null for
    // an id it does not know. An empty resolver removes the kind's resolver.
    using AssetResolver = std::function<std::shared_ptr<void>(const std::string& id)>;
    void SetAssetResolver(AssetRefKind kind, AssetResolver resolver);
    template <class A>
    void SetAssetResolver(std::function<std::shared_ptr<A>(const std::string& id)> resolver) {
        static_assert(detail::AssetTraits<A>::supported, "not an asset kind");
        if (!resolver) return SetAssetResolver(detail::AssetTraits<A>::kind, AssetResolver());
        SetAssetResolver(detail::AssetTraits<A>::kind,
                         [resolver](const std::string& id) -> std::shared_ptr<void> { return resolver(id); });
    }
    bool HasAssetResolver(AssetRefKind kind) const;
    // The object for an id, for the template (or other user) named by `user`. Without a
    // resolver for the kind, or for an id the resolver does not know, null and one log
    // line naming the user and the id (once per user, kind and id).
    std::shared_ptr<void> ResolveAsset(AssetRefKind kind, const std::string& id, const std::string& user);
    // The id an object was resolved from, or "" (the editor shows assets by id).
    std::string AssetId(const void* object) const;

private:
    ComponentRegistry();
    template <class T>
    friend class ComponentTypeBuilder;
    std::map<std::string, std::shared_ptr<ComponentTypeInfo>, std::less<>> types_;
    std::map<AssetRefKind, AssetResolver> resolvers_;
    // Resolved objects by address, kept weakly: an address reused by a new object is
    // not mistaken for the old one.
    std::map<const void*, std::pair<std::weak_ptr<void>, std::string>> resolvedIds_;
    std::size_t sweepAt_ = 64;
    std::set<std::string> reported_;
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
STONERIDGE_FIELD_TRAIT(std::vector<glm::vec2>, Vector2List)
#undef STONERIDGE_FIELD_TRAIT

template <class U>
struct FieldTraits<Ref<U>> {
    static constexpr bool supported = std::is_base_of_v<Object, U>;
    static constexpr FieldType type = FieldType::Reference;
};
template <class U>
struct FieldTraits<std::vector<Ref<U>>> {
    static constexpr bool supported = std::is_base_of_v<Object, U>;
    static constexpr FieldType type = FieldType::ReferenceList;
};

}  // namespace detail

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentTypeInfo& info) : info_(&info) {}

    // A data member; its type gives the field type (an enum is an Int field, a glm::vec4
    // is a Vector4 unless `asColor`, a Ref<U> a reference to a U (a vector of them a
    // reference list), a shared pointer to a
    // Sprite, Material, Font or AudioClip an asset). The member may belong to a base of T.
    template <class M, class C>
    ComponentTypeBuilder& Field(std::string name, M C::*member, bool asColor = false) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        if constexpr (detail::IsAssetPointer<M>::value) {
            using A = typename M::element_type;
            f.type = FieldType::Asset;
            f.assetKind = detail::AssetTraits<A>::kind;
            f.get = [member](const Component& c) { return AssetOf(Self(c).*member); };
            f.set = [member](Component& c, const FieldValue& v) {
                Self(c).*member = std::static_pointer_cast<A>(std::get<AssetValue>(v).object);
            };
        } else if constexpr (std::is_enum_v<M>) {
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
            } else if constexpr (detail::FieldTraits<M>::type == FieldType::ReferenceList) {
                using U = std::remove_cvref_t<decltype(*std::declval<M>().front().get())>;
                f.wantsComponent = !std::is_same_v<U, GameObject>;
                f.accepts = [](const Object& o) { return dynamic_cast<const U*>(&o) != nullptr; };
                f.get = [member](const Component& c) {
                    std::vector<Ref<Object>> out;
                    for (const auto& r : Self(c).*member) out.emplace_back(r.get());
                    return FieldValue(std::move(out));
                };
                f.set = [member](Component& c, const FieldValue& v) {
                    M list;
                    for (const auto& r : std::get<std::vector<Ref<Object>>>(v)) list.emplace_back(dynamic_cast<U*>(r.get()));
                    Self(c).*member = std::move(list);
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

    // An enumeration member written by name; `names` lists the values in order from 0.
    template <class E, class C>
    ComponentTypeBuilder& Enum(std::string name, E C::*member, std::initializer_list<const char*> names) {
        static_assert(std::is_enum_v<E> && std::is_base_of_v<C, T>);
        return EnumProperty<E>(
            std::move(name), [member](const T& t) { return t.*member; }, [member](T& t, E e) { t.*member = e; },
            names);
    }
    template <class E>
    ComponentTypeBuilder& EnumProperty(std::string name, std::function<E(const T&)> get, std::function<void(T&, E)> set,
                                       std::initializer_list<const char*> names) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldType::Enum;
        f.enumNames.assign(names.begin(), names.end());
        f.get = [get](const Component& c) { return FieldValue(static_cast<int>(get(Self(c)))); };
        f.set = [set](Component& c, const FieldValue& v) { set(Self(c), static_cast<E>(std::get<int>(v))); };
        Put(std::move(f));
        return *this;
    }

    // A reference to a U reached through accessors.
    template <class U>
    ComponentTypeBuilder& ReferenceProperty(std::string name, std::function<U*(const T&)> get,
                                            std::function<void(T&, U*)> set) {
        static_assert(std::is_base_of_v<Object, U>);
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldType::Reference;
        f.wantsComponent = !std::is_same_v<U, GameObject>;
        f.accepts = [](const Object& o) { return dynamic_cast<const U*>(&o) != nullptr; };
        f.get = [get](const Component& c) { return FieldValue(Ref<Object>(get(Self(c)))); };
        f.set = [set](Component& c, const FieldValue& v) { set(Self(c), dynamic_cast<U*>(std::get<Ref<Object>>(v).get())); };
        Put(std::move(f));
        return *this;
    }

    // An asset of kind A reached through accessors.
    template <class A>
    ComponentTypeBuilder& AssetProperty(std::string name, std::function<std::shared_ptr<A>(const T&)> get,
                                        std::function<void(T&, std::shared_ptr<A>)> set) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldType::Asset;
        f.assetKind = detail::AssetTraits<A>::kind;
        f.get = [get](const Component& c) { return AssetOf(get(Self(c))); };
        f.set = [set](Component& c, const FieldValue& v) {
            set(Self(c), std::static_pointer_cast<A>(std::get<AssetValue>(v).object));
        };
        Put(std::move(f));
        return *this;
    }

    // The placement fields every transform has (localPosition, localEulerAngles,
    // localScale), for Transform and its subclasses.
    ComponentTypeBuilder& TransformFields() {
        static_assert(std::is_base_of_v<Transform, T>);
        Property<glm::vec3>(
            "localPosition", FieldType::Vector3, [](const T& t) { return t.localPosition(); },
            [](T& t, const glm::vec3& v) { t.SetLocalPosition(v); });
        Property<glm::vec3>(
            "localEulerAngles", FieldType::Vector3, [](const T& t) { return t.localEulerAngles(); },
            [](T& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); });
        Property<glm::vec3>(
            "localScale", FieldType::Vector3, [](const T& t) { return t.localScale(); },
            [](T& t, const glm::vec3& v) { t.SetLocalScale(v); });
        return *this;
    }

private:
    template <class A>
    static FieldValue AssetOf(const std::shared_ptr<A>& object) {
        return FieldValue(AssetValue{ComponentRegistry::Instance().AssetId(object.get()), object});
    }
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
