// The registry singleton and the engine's own entries. Transform is registered here so
// templates set placement through the same field table the editor shows.
#include "engine/assets/ComponentRegistry.h"

#include "engine/core/Transform.h"

namespace engine {

const char* FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Bool: return "bool";
        case FieldType::Int: return "int";
        case FieldType::Float: return "float";
        case FieldType::String: return "string";
        case FieldType::Vector2: return "Vector2";
        case FieldType::Vector3: return "Vector3";
        case FieldType::Vector4: return "Vector4";
        case FieldType::Color: return "Color";
        case FieldType::IntList: return "List<int>";
        case FieldType::FloatList: return "List<float>";
        case FieldType::StringList: return "List<string>";
        case FieldType::Reference: return "reference";
    }
    return "?";
}

const FieldInfo* ComponentTypeInfo::Field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry() {
    Register<Transform>("Transform")
        .Property<glm::vec3>(
            "localPosition", FieldType::Vector3, [](const Transform& t) { return t.localPosition(); },
            [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); })
        .Property<glm::vec3>(
            "localEulerAngles", FieldType::Vector3, [](const Transform& t) { return t.localEulerAngles(); },
            [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); })
        .Property<glm::vec3>(
            "localScale", FieldType::Vector3, [](const Transform& t) { return t.localScale(); },
            [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); });
}

std::shared_ptr<const ComponentTypeInfo> ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::shared_ptr<const ComponentTypeInfo> ComponentRegistry::TypeOf(const Component& component) const {
    const std::type_index type(typeid(component));
    for (const auto& [name, info] : types_)
        if (info->type == type) return info;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : types_) names.push_back(name);
    return names;
}

void ComponentRegistry::Unregister(std::string_view name) {
    auto it = types_.find(name);
    if (it != types_.end()) types_.erase(it);
}

}  // namespace engine
