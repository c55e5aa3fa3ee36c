// Template reading (JSON to a checked tree) and instancing. Field values are converted
// by the field's declared type here, once, so an instance only copies values.
#include "engine/assets/Template.h"

#include <algorithm>
#include <string_view>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using nlohmann::json;

namespace {

// Reads an array of exactly n numbers into out, which must have room for n floats. On failure the
// leading elements may already be overwritten, so callers use out only after true.
bool Numbers(const json& j, std::size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Builds a list from an array whose items all pass check. The result goes into out only at the
// end, so one bad item leaves out untouched; an empty array gives an empty list.
template <class E>
bool ListOf(const json& j, bool (*check)(const json&), FieldValue& out) {
    if (!j.is_array()) return false;
    std::vector<E> list;
    for (const auto& item : j) {
        if (!check(item)) return false;
        list.push_back(item.get<E>());
    }
    out = std::move(list);
    return true;
}

// Accepts floating-point literals without a fraction too: 3.0 survives the round trip through long
// long and passes, 3.5 becomes 3 and fails.
bool IsInteger(const json& j) {
    return j.is_number_integer() || (j.is_number_float() && j.get<double>() == double(static_cast<long long>(j.get<double>())));
}
bool IsNumber(const json& j) { return j.is_number(); }
bool IsString(const json& j) { return j.is_string(); }

// Converts a JSON value to the field's type; false when the value does not fit it.
bool ToValue(const json& j, FieldType type, FieldValue& out) {
    float v[4] = {0, 0, 0, 1};
    switch (type) {
        case FieldType::Bool:
            if (!j.is_boolean()) return false;
            out = j.get<bool>();
            return true;
        case FieldType::Int:
            if (!IsInteger(j)) return false;
            // Reading through double handles 3 and 3.0 alike, and a double holds every 32-bit
            // integer exactly.
            out = static_cast<int>(j.get<double>());
            return true;
        case FieldType::Float:
            if (!j.is_number()) return false;
            out = j.get<float>();
            return true;
        case FieldType::String:
            if (!j.is_string()) return false;
            out = j.get<std::string>();
            return true;
        case FieldType::Vector2:
            if (!Numbers(j, 2, v)) return false;
            out = glm::vec2(v[0], v[1]);
            return true;
        case FieldType::Vector3:
            if (!Numbers(j, 3, v)) return false;
            out = glm::vec3(v[0], v[1], v[2]);
            return true;
        case FieldType::Color:
            // A colour may leave out alpha, which is then 1.
            if (Numbers(j, 3, v)) {
                // [1, 0.5, 0] becomes (1, 0.5, 0, 1). An array of any other length fails the first
                // test and falls through to the four-number case, which has the final say.
                out = glm::vec4(v[0], v[1], v[2], 1.0f);
                return true;
            }
            [[fallthrough]];
        case FieldType::Vector4:
            if (!Numbers(j, 4, v)) return false;
            out = glm::vec4(v[0], v[1], v[2], v[3]);
            return true;
        case FieldType::IntList: return ListOf<int>(j, IsInteger, out);
        case FieldType::FloatList: return ListOf<float>(j, IsNumber, out);
        case FieldType::StringList: return ListOf<std::string>(j, IsString, out);
        case FieldType::Vector2List: {
            if (!j.is_array()) return false;
            std::vector<glm::vec2> list;
            for (const auto& item : j) {
                if (!Numbers(item, 2, v)) return false;
                list.emplace_back(v[0], v[1]);
            }
            out = std::move(list);
            return true;
        }
        case FieldType::Reference:
        case FieldType::ReferenceList:
        case FieldType::Enum:
        case FieldType::Asset: return false;  // handled by the caller
    }
    return false;
}

// The second half of the "expected ..." messages. Each text describes what ToValue or ReadFields
// accepts for the type, so a change to the accepted form belongs in both places.
const char* ExpectedText(FieldType type) {
    switch (type) {
        case FieldType::Bool: return "true or false";
        case FieldType::Int: return "a whole number";
        case FieldType::Float: return "a number";
        case FieldType::String: return "a string";
        case FieldType::Vector2: return "an array of 2 numbers";
        case FieldType::Vector3: return "an array of 3 numbers";
        case FieldType::Vector4: return "an array of 4 numbers";
        case FieldType::Color: return "an array of 3 or 4 numbers";
        case FieldType::IntList: return "an array of whole numbers";
        case FieldType::FloatList: return "an array of numbers";
        case FieldType::StringList: return "an array of strings";
        case FieldType::Reference: return "{\"ref\": \"relative/object/path\"} or null";
        case FieldType::Enum: return "the name of a value";
        case FieldType::Asset: return "a resource id or null";
        case FieldType::Vector2List: return "an array of arrays of 2 numbers";
        case FieldType::ReferenceList: return "an array of {\"ref\": \"relative/object/path\"} or null";
    }
    return "?";
}

// Splits a reference path at slashes, dropping empty and "." parts: "../Arm//Hand" gives "..",
// "Arm", "Hand". An empty path gives no segments, which Walk takes as the starting object itself.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        // When no slash is left, find returns npos and min turns it into the path's length; start
        // then becomes length + 1 and the loop ends after this last part.
        const std::size_t end = std::min(path.find('/', start), path.size());
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".") out.push_back(std::move(part));
        start = end + 1;
    }
    return out;
}

// Turns JSON into a Node tree in two passes: ReadNode builds and checks the whole tree, then
// CheckReferences follows the reference paths, which may name objects read later than the one
// holding them. Both stop at the first problem and leave its text in error.
class Reader {
public:
    std::string error;

    // `depth` is the node's level, the root being 1.
    bool ReadNode(const json& j, Template::Node& node, const std::string& where, std::size_t depth = 1) {
        if (!j.is_object()) return Fail(where, "an object must be a JSON object");
        // Unknown keys are an error, so a misspelt "childs" stops the load instead of silently
        // losing the objects under it.
        static const char* kKeys[] = {"name", "active", "layer", "transform", "rect", "components", "children"};
        for (const auto& [key, value] : j.items()) {
            // C++17 does not let a lambda capture a structured binding by name, hence the
            // init-capture of key.
            if (std::find_if(std::begin(kKeys), std::end(kKeys), [&key = key](const char* k) { return key == k; }) ==
                std::end(kKeys))
                return Fail(where, "unknown key \"" + key + "\"");
        }
        // The name is read before the other values because their error messages use the path built
        // from it. Without the key, the name set by the caller stays: the file's name for the
        // root, "GameObject" for a child. An empty name could not be reached by a reference, since
        // Segments drops empty parts.
        if (j.contains("name")) {
            if (!j["name"].is_string() || j["name"].get<std::string>().empty())
                return Fail(where, "\"name\" must be a non-empty string");
            node.name = j["name"].get<std::string>();
        }
        const std::string path = where.empty() ? node.name : where + "/" + node.name;
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) return Fail(path, "\"active\" must be true or false");
            node.active = j["active"].get<bool>();
        }
        if (j.contains("layer")) {
            if (!IsInteger(j["layer"])) return Fail(path, "\"layer\" must be a whole number");
            node.layer = j["layer"].get<int>();
        }
        // "rect" makes the object an interface element; its table also has the fields of
        // "transform", so the two may be combined.
        node.rect = j.contains("rect");
        // The type must be found before any fields are read, because ReadFields looks names up
        // through it. TransformFor later makes its choice from the same node.rect, so the setters
        // stored here meet the kind of transform they were made for.
        node.transform.type = ComponentRegistry::Instance().Find(node.rect ? "RectTransform" : "Transform");
        if (!node.transform.type) return Fail(path, node.rect ? "RectTransform is not registered" : "Transform is not registered");
        if (node.rect && !ReadFields(j["rect"], node.transform, path)) return false;
        // Both blocks append to the same entry and Apply runs its values in order, so where "rect"
        // and "transform" set the same field, the value from "transform" wins.
        if (j.contains("transform") && !ReadFields(j["transform"], node.transform, path)) return false;
        if (j.contains("components")) {
            if (!j["components"].is_array()) return Fail(path, "\"components\" must be an array");
            for (const auto& c : j["components"]) {
                Template::ComponentEntry entry;
                if (!ReadComponent(c, entry, path)) return false;
                node.components.push_back(std::move(entry));
            }
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) return Fail(path, "\"children\" must be an array");
            // Checked before going down: reading, checking, instancing and freeing a
            // template all recurse per level, so a deeper one would exhaust the stack.
            if (!j["children"].empty() && depth >= Template::kMaxDepth)
                return Fail(path, "objects nested deeper than " + std::to_string(Template::kMaxDepth) + " levels");
            // A node at the depth limit may still have an empty "children" array; only a real
            // child would go one level too deep. Children keep their order from the file, which
            // matters when two share a name, as paths find the first.
            for (const auto& c : j["children"]) {
                Template::Node child;
                child.name = "GameObject";
                if (!ReadNode(c, child, path, depth + 1)) return false;
                node.children.push_back(std::move(child));
            }
        }
        return true;
    }

    // Every reference must name an object of the template, from its own object.
    bool CheckReferences(const Template::Node& node, std::vector<const Template::Node*>& ancestors,
                         const std::string& path) {
        for (const auto& entry : node.components) {
            // Single references and list items are gathered as pointers to the stored strings, so
            // one loop can check both without copying paths.
            std::vector<std::pair<const FieldInfo*, const std::string*>> targets;
            for (const auto& [field, target] : entry.references) targets.emplace_back(field, &target);
            for (const auto& [field, list] : entry.referenceLists)
                for (const auto& target : list) targets.emplace_back(field, &target);
            // An empty target stands for null and needs no object. Only the object's existence is
            // checked here; whether it carries a fitting component is found out in Instantiate,
            // which logs a warning.
            for (const auto& [field, target] : targets)
                if (!target->empty() && !Walk(node, ancestors, *target))
                    return Fail(path, "field \"" + field->name + "\" of " + entry.type->name + ": no object \"" +
                                          *target + "\" in the template");
        }
        // While the children are checked, ancestors holds the chain from the root down to this
        // node, so the push needs a matching pop. The early return skips the pop, which does no
        // harm because a failure ends the whole check.
        ancestors.push_back(&node);
        for (const auto& child : node.children)
            if (!CheckReferences(child, ancestors, path + "/" + child.name)) return false;
        ancestors.pop_back();
        return true;
    }

private:
    // Stores the message and returns false, so a caller can report and leave in one statement. An
    // empty where means that the root's own name is not known yet.
    bool Fail(const std::string& where, const std::string& problem) {
        error = (where.empty() ? std::string("root") : "object \"" + where + "\"") + ": " + problem;
        return false;
    }

    bool ReadComponent(const json& j, Template::ComponentEntry& entry, const std::string& path) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            return Fail(path, "a component must be an object with a \"type\" string");
        const std::string type = j["type"].get<std::string>();
        entry.type = ComponentRegistry::Instance().Find(type);
        if (!entry.type) return Fail(path, "unknown component \"" + type + "\"");
        // Build calls add without testing it, so types registered without that function have to be
        // turned away here.
        if (!entry.type->add)
            return Fail(path, "component \"" + type + "\" is built in; use \"transform\" or \"rect\"");
        for (const auto& [key, value] : j.items())
            if (key != "type" && key != "enabled" && key != "fields")
                return Fail(path, "component \"" + type + "\": unknown key \"" + key + "\"");
        if (j.contains("enabled")) {
            if (!j["enabled"].is_boolean()) return Fail(path, "component \"" + type + "\": \"enabled\" must be true or false");
            entry.enabled = j["enabled"].get<bool>();
        }
        return !j.contains("fields") || ReadFields(j["fields"], entry, path);
    }

    // Checks each field against the type's table and sorts it into one of the entry's lists:
    // references and reference lists as paths, assets as ids, the rest as converted values.
    // nlohmann::json keeps object keys sorted, so values are stored, and later set, in
    // alphabetical order of their names, not in file order.
    bool ReadFields(const json& j, Template::ComponentEntry& entry, const std::string& path) {
        const std::string& type = entry.type->name;
        if (!j.is_object()) return Fail(path, type + ": the fields must be a JSON object");
        for (const auto& [name, value] : j.items()) {
            const FieldInfo* field = entry.type->Field(name);
            if (!field) return Fail(path, "unknown field \"" + name + "\" of " + type);
            if (field->type == FieldType::Reference) {
                std::string target;
                if (!ReferencePath(value, target))
                    return Fail(path, "field \"" + name + "\" of " + type + ": expected " + ExpectedText(field->type));
                entry.references.emplace_back(field, std::move(target));
                continue;
            }
            if (field->type == FieldType::ReferenceList) {
                const std::string problem = "field \"" + name + "\" of " + type + ": expected " + ExpectedText(field->type);
                if (!value.is_array()) return Fail(path, problem);
                std::vector<std::string> targets;
                for (const auto& item : value) {
                    std::string target;
                    if (!ReferencePath(item, target)) return Fail(path, problem);
                    targets.push_back(std::move(target));
                }
                entry.referenceLists.emplace_back(field, std::move(targets));
                continue;
            }
            if (field->type == FieldType::Enum) {
                const auto& names = field->enumNames;
                // A value that is not a string is treated as an unknown name, so both mistakes get
                // the message listing the valid names.
                auto it = value.is_string() ? std::find(names.begin(), names.end(), value.get<std::string>()) : names.end();
                if (it == names.end()) {
                    std::string known;
                    for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
                    return Fail(path, "field \"" + name + "\" of " + type + ": expected one of " + known);
                }
                // The position in enumNames is stored, not the name: for a mesh field with None,
                // Box, Cylinder, Cone, Sphere, the string "Sphere" becomes 4. Reordering the names
                // therefore needs the same change in the enum behind them.
                entry.values.emplace_back(field, FieldValue(static_cast<int>(it - names.begin())));
                continue;
            }
            if (field->type == FieldType::Asset) {
                // Null becomes the empty id. No asset is looked up while reading; Apply resolves
                // the id for each instance.
                if (value.is_null()) entry.assets.emplace_back(field, "");
                else if (value.is_string()) entry.assets.emplace_back(field, value.get<std::string>());
                else return Fail(path, "field \"" + name + "\" of " + type + ": expected " + ExpectedText(field->type));
                continue;
            }
            FieldValue v;
            if (!ToValue(value, field->type, v))
                return Fail(path, "field \"" + name + "\" of " + type + ": expected " + ExpectedText(field->type));
            entry.values.emplace_back(field, std::move(v));
        }
        return true;
    }

    // {"ref": "path"} gives the path, null gives "" (none).
    static bool ReferencePath(const json& value, std::string& target) {
        if (value.is_null()) {
            target.clear();
            return true;
        }
        // The size test rejects objects with further keys beside "ref". An empty "ref" string
        // gives the same result as null.
        if (value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_string()) {
            target = value["ref"].get<std::string>();
            return true;
        }
        return false;
    }

    // Follows a path through the node tree. Nodes have no parent pointer, so the ancestors serve
    // as a stack for "..". From Gun in Enemy/Body/Gun, "../Head" starts with the stack [Enemy,
    // Body], pops Body, and then looks for Head among Body's children.
    static bool Walk(const Template::Node& from, const std::vector<const Template::Node*>& ancestors,
                     const std::string& target) {
        // A copy, because the walk pushes and pops while the caller still needs its own chain for
        // the next reference.
        std::vector<const Template::Node*> chain = ancestors;
        const Template::Node* at = &from;
        for (const std::string& part : Segments(target)) {
            if (part == "..") {
                if (chain.empty()) return false;  // above the template's root
                at = chain.back();
                chain.pop_back();
                continue;
            }
            const Template::Node* next = nullptr;
            // The first child with the name wins, as in WalkInstance; the check and the instance
            // must agree on which of several equal names is meant.
            for (const auto& child : at->children)
                if (child.name == part) {
                    next = &child;
                    break;
                }
            if (!next) return false;
            chain.push_back(at);
            at = next;
        }
        return true;
    }
};

// A reference field (or a reference list, `list` set) waiting for its targets to exist.
struct PendingReference {
    Component* component;
    GameObject* owner;
    const FieldInfo* field;
    // These pointers lead into the template's own node tree, so a pending reference is good only
    // while the template lives; Instantiate uses up its list before it returns.
    const std::string* target;
    const std::vector<std::string>* list = nullptr;
};

// As Segments splits the path, without making strings: every instance walks its
// references again.
GameObject* WalkInstance(GameObject* from, std::string_view target) {
    GameObject* at = from;
    for (std::size_t start = 0; start <= target.size();) {
        const std::size_t end = std::min(target.find('/', start), target.size());
        const std::string_view part = target.substr(start, end - start);
        // start moves on before the continue statements below, as the loop header has no step of
        // its own.
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // The root has no parent while references are resolved, so ".." above it gives null
            // here just as Walk refuses it.
            at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr;
        } else {
            Transform* next = nullptr;
            for (Transform* child : at->transform().children())
                if (child->gameObject().name() == part) {
                    next = child;
                    break;
                }
            at = next ? &next->gameObject() : nullptr;
        }
        if (!at) return nullptr;
    }
    return at;
}

// The transform's kind is settled when the object is created, before Apply sets fields from the
// RectTransform or Transform table on it.
std::unique_ptr<Transform> TransformFor(const Template::Node& node) {
    if (node.rect) return std::make_unique<RectTransform>();
    return nullptr;  // the scene's plain Transform
}

// Values, then assets; `user` names the template in the resolver's log line.
void Apply(Component& component, const Template::ComponentEntry& entry, const std::string& user) {
    for (const auto& [field, value] : entry.values) field->set(component, value);
    for (const auto& [field, id] : entry.assets) {
        // The lookup happens on every instancing. The id travels with the resolved object in
        // AssetValue, so the field's setter receives both.
        auto object = ComponentRegistry::Instance().ResolveAsset(field->assetKind, id, user);
        field->set(component, FieldValue(AssetValue{id, std::move(object)}));
    }
}

// Fills an object that already exists: its own layer, transform and components first, then each
// child, depth first. References are only collected in pending, because a target may be a later
// sibling or a descendant that has not been created yet.
void Build(const Template::Node& node, GameObject& go, std::vector<PendingReference>& pending, const std::string& user) {
    go.SetLayer(node.layer);
    Apply(go.transform(), node.transform, user);
    for (const auto& entry : node.components) {
        Component* c = entry.type->add(go);
        // The enabled state is set before the field values, so setters run on a component that
        // already has its final state.
        c->SetEnabled(entry.enabled);
        Apply(*c, entry, user);
        for (const auto& [field, target] : entry.references) pending.push_back({c, &go, field, &target});
        for (const auto& [field, list] : entry.referenceLists) pending.push_back({c, &go, field, nullptr, &list});
    }
    for (const auto& childNode : node.children) {
        GameObject* child = go.scene().CreateObject(childNode.name, &go.transform(), TransformFor(childNode));
        child->SetActive(childNode.active);
        Build(childNode, *child, pending, user);
    }
}

}  // namespace

// The message prefix reads this->loadPath() because the parameter of the same name has already
// been moved into the base class.
Template::Template(std::string loadPath, std::string file, Node root)
    : Asset(AssetKind::Template, std::move(loadPath), std::move(file)),
      root_(std::move(root)),
      logName_("template \"" + this->loadPath() + "\"") {}

// Reads and checks the document completely before a Template is made, so a caller gets either a
// whole template or the reader's first error, never a partial tree.
Expected<std::shared_ptr<const Template>> Template::FromJson(std::string loadPath, std::string file, const json& j) {
    Reader reader;
    // For the default name, "units/Enemy" gives "Enemy". Without a slash, find_last_of returns
    // npos, adding 1 wraps to 0, and the whole path is used.
    Node root;
    // The root is named after the file unless the template names it.
    root.name = loadPath.substr(loadPath.find_last_of('/') + 1);
    std::vector<const Node*> ancestors;
    if (!reader.ReadNode(j, root, "") || !reader.CheckReferences(root, ancestors, root.name))
        return engine::Fail(reader.error);
    return std::shared_ptr<const Template>(
        std::make_shared<Template>(std::move(loadPath), std::move(file), std::move(root)));
}

// Creates the objects in the parent's scene, or in the active scene without a parent, and returns
// the new root, or null when there is no scene. The order matters: build everything, resolve the
// references, attach to the parent, and only then give the root its active state.
GameObject* Template::Instantiate(Transform* parent) const {
    Scene* scene = parent ? &parent->gameObject().scene() : Scene::Active();
    if (!scene) {
        Log::Error("template \"" + loadPath() + "\": no scene to create an instance in");
        return nullptr;
    }
    GameObject* root = scene->CreateObject(root_.name, nullptr, TransformFor(root_));
    // The root stays inactive until the end, so the instance does not become active with
    // references still unset or before it is under its parent.
    root->SetActive(false);
    std::vector<PendingReference> pending;
    Build(root_, *root, pending, logName_);
    // Turns one path into a reference. A field that wants a component gets the first one on the
    // target that it accepts; a field that wants an object gets the target itself. An empty path
    // or a failed search gives an empty reference, and instancing carries on.
    auto resolve = [this](const PendingReference& p, const std::string& path) {
        Ref<Object> value;
        if (path.empty()) return value;
        GameObject* target = WalkInstance(p.owner, path);
        if (target && p.field->wantsComponent) {
            for (std::size_t i = 0; i < target->componentCount(); ++i)
                if (Component* c = target->GetComponentAt(i); p.field->accepts(*c)) {
                    value = Ref<Object>(c);
                    break;
                }
            if (!value)
                Log::Warning("template \"" + loadPath() + "\": field \"" + p.field->name + "\" on " + p.owner->Path() +
                             ": no fitting component on \"" + path + "\"");
        } else if (target && p.field->accepts(*target)) {
            value = Ref<Object>(target);
        }
        return value;
    };
    for (const auto& p : pending) {
        if (p.list) {
            std::vector<Ref<Object>> values;
            // Paths that resolve to nothing still add an empty entry, so the list keeps the length
            // and positions written in the data.
            for (const auto& path : *p.list) values.push_back(resolve(p, path));
            p.field->set(*p.component, FieldValue(std::move(values)));
        } else {
            p.field->set(*p.component, FieldValue(resolve(p, *p.target)));
        }
    }
    // Attaching comes after resolving, since with a parent in place ".." could climb out of the
    // instance. The root's local position, rotation and scale are then reset, replacing what the
    // template set; without a parent, the template's placement stays.
    if (parent) {
        Transform& t = root->transform();
        t.SetParent(parent, false);
        t.SetLocalPosition(glm::vec3(0.0f));
        // glm's quaternion constructor takes w first, so this is the identity rotation.
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(glm::vec3(1.0f));
    }
    root->SetActive(root_.active);
    return root;
}

}  // namespace engine
