// Template: an object template (prefab) loaded from JSON: a tree of scene objects with
// their placement, layer, active flags and components with field values. Everything is
// checked when the template loads (component types, field names and value types, the
// targets of references), so instancing cannot fail half way.
// Instancing builds the whole tree inactive, adds the components and sets their fields,
// resolves references (relative object paths) to the new objects, places the root under
// the parent with reset local placement and only then activates it, so Awake sees
// finished objects. Each call makes a new instance. Asset fields (sprites, materials,
// fonts, clips by id) are resolved at instancing through the registry's resolvers.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Expected.h"

namespace engine {

class Template final : public Asset {
public:
    struct ComponentEntry {
        std::shared_ptr<const ComponentTypeInfo> type;
        bool enabled = true;
        std::vector<std::pair<const FieldInfo*, FieldValue>> values;
        // Reference fields: the object path relative to the component's object ("" none).
        std::vector<std::pair<const FieldInfo*, std::string>> references;
        // Reference list fields: one path per item ("" for a none).
        std::vector<std::pair<const FieldInfo*, std::vector<std::string>>> referenceLists;
        // Asset fields: the resource id ("" none), resolved when an instance is made
        // (the resources it names may be registered after the template loads).
        std::vector<std::pair<const FieldInfo*, std::string>> assets;
    };
    struct Node {
        std::string name;
        bool active = true;
        int layer = 0;
        bool rect = false;         // an interface element: its transform is a RectTransform
        ComponentEntry transform;  // values for the built-in Transform (or RectTransform)
        std::vector<ComponentEntry> components;
        std::vector<Node> children;
    };

    // The deepest nesting of objects a template may have (the root is level 1). Deeper
    // templates are refused at load: their readers and instancing recurse per level.
    static constexpr std::size_t kMaxDepth = 64;

    Template(std::string loadPath, std::string file, Node root);

    // Reads a template document; the reason (naming the object) when it is wrong.
    static Expected<std::shared_ptr<const Template>> FromJson(std::string loadPath, std::string file,
                                                              const nlohmann::json& json);

    const Node& root() const { return root_; }

    // A new instance in the parent's scene (the active scene without parent). With a
    // parent, the root's local position and rotation are zero and its scale one; without,
    // the root keeps the template's placement. The root ends active as the template says.
    // Null (and a log line) when there is no scene.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    Node root_;
    std::string logName_;  // "template \"<load path>\"", what asset log lines name it by
};

}  // namespace engine
