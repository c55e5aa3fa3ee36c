// The registry singleton, its asset resolvers and the readable names of field types.
// The engine's own component types are registered by EngineComponents when the registry
// is first used.
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>

#include "engine/assets/EngineComponents.h"
#include "engine/core/Log.h"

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
        case FieldType::Enum: return "enum";
        case FieldType::Asset: return "asset";
        case FieldType::Vector2List: return "List<Vector2>";
        case FieldType::ReferenceList: return "List<reference>";
    }
    return "?";
}

const char* AssetRefKindName(AssetRefKind kind) {
    switch (kind) {
        case AssetRefKind::Sprite: return "sprite";
        case AssetRefKind::Material: return "material";
        case AssetRefKind::Font: return "font";
        case AssetRefKind::AudioClip: return "audio clip";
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

ComponentRegistry::ComponentRegistry() { EngineComponents::Register(*this); }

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

void ComponentRegistry::SetAssetResolver(AssetRefKind kind, AssetResolver resolver) {
    if (resolver) resolvers_[kind] = std::move(resolver);
    else resolvers_.erase(kind);
    // A new resolver may know ids the old one did not: report them afresh.
    reported_.clear();
}

bool ComponentRegistry::HasAssetResolver(AssetRefKind kind) const { return resolvers_.count(kind) != 0; }

std::shared_ptr<void> ComponentRegistry::ResolveAsset(AssetRefKind kind, const std::string& id,
                                                      const std::string& user) {
    if (id.empty()) return nullptr;
    auto it = resolvers_.find(kind);
    std::shared_ptr<void> object = it == resolvers_.end() ? nullptr : it->second(id);
    if (!object) {
        // Templates are instanced many times; one line per template and id is enough.
        const std::string key = user + '\n' + AssetRefKindName(kind) + '\n' + id;
        if (reported_.insert(key).second)
            Log::Error(user + ": " + AssetRefKindName(kind) + " \"" + id + "\" " +
                       (it == resolvers_.end() ? "cannot be resolved: no resolver for that kind is installed"
                                               : "is not a known resource") +
                       "; the field stays empty");
        return nullptr;
    }
    // Templates resolve the same few ids for every instance: an entry that already names
    // this live object by this id stays as it is.
    auto [entry, added] = resolvedIds_.try_emplace(object.get());
    if (added || entry->second.first.expired() || entry->second.second != id) entry->second = {object, id};
    // Resolvers hand out shared objects, so the table stays small; forget the dead ones
    // now and then rather than on every call.
    if (resolvedIds_.size() > sweepAt_) {
        for (auto i = resolvedIds_.begin(); i != resolvedIds_.end();)
            i = i->second.first.expired() ? resolvedIds_.erase(i) : std::next(i);
        sweepAt_ = std::max<std::size_t>(64, resolvedIds_.size() * 2);
    }
    return object;
}

std::string ComponentRegistry::AssetId(const void* object) const {
    if (!object) return {};
    auto it = resolvedIds_.find(object);
    if (it == resolvedIds_.end() || it->second.first.expired()) return {};
    return it->second.second;
}

}  // namespace engine
