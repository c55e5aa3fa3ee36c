// Scene-tree helpers of CommonFunction: placement, searches, creation and destruction.
#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "game/framework/MyDebug.h"
#include "engine/core/Scene.h"
#include "game/resources/LoadManager.h"
#include "game/util/CommonFunction.h"

void CommonFunction::Static_InitParent(Node* target, Node* parent, glm::vec3 position, glm::vec3 euler,
                                       glm::vec3 scale) {
    if (!target) return;
    if (parent) target->SetParent(parent, false);
    target->SetLocalPosition(position);
    target->SetLocalScale(scale);
    target->SetLocalEulerAngles(euler);
}

namespace {

void Collect(const engine::Transform* node, std::vector<engine::Transform*>& out) {
    for (engine::Transform* child : node->children()) {
        out.push_back(child);
        Collect(child, out);
    }
}

}  // namespace

std::vector<CommonFunction::Node*> CommonFunction::GetChildFormList(const Node* object) {
    std::vector<Node*> out;
    if (object) Collect(object, out);
    return out;
}

const CommonFunction::Node* CommonFunction::FindPreorder(const Node* object, std::string_view name) {
    for (const Node* child : object->children()) {
        if (child->gameObject().name() == name) return child;
        if (const Node* found = FindPreorder(child, name)) return found;
    }
    return nullptr;
}

CommonFunction::Node* CommonFunction::Find(const Node* object, std::string_view name) {
    if (!object) return nullptr;
    return const_cast<Node*>(FindPreorder(object, name));
}

engine::GameObject* CommonFunction::CreateSceneObject(const std::string& name, Node* parent) {
    engine::Scene* scene = parent ? &parent->gameObject().scene() : engine::Scene::Active();
    if (!scene) {
        MyDebug::LogError("CommonFunction.CreateSceneObject: no active scene for \"" + name + "\"");
        return nullptr;
    }
    // Created under the parent, so the local placement starts at zero, scale one.
    return scene->CreateObject(name, parent);
}

void CommonFunction::Destroy(engine::Object* object) { engine::Destroy(object); }

void CommonFunction::DestroyList(ObjectList& list) {
    for (const auto& item : list) engine::Destroy(item.get());
    list.clear();
}

void CommonFunction::HideScenesObject(std::string_view name) {
    if (engine::GameObject* go = engine::GameObject::Find(name)) go->SetActive(false);
}

void CommonFunction::SetPosition(Node* a, const Node* b) {
    if (!a || !b) return;
    const glm::vec3 p = b->position();
    a->SetPosition({p.x, 0.0f, p.z});
}

namespace {

struct InstanceRoot {
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::Transform> root;
};

// By the item object's run-unique id. Entries of destroyed items are pruned as the table
// grows, so it holds roughly the live pooled instances whose component sits below the root.
std::unordered_map<std::uint64_t, InstanceRoot>& InstanceRoots() {
    static std::unordered_map<std::uint64_t, InstanceRoot> roots;
    return roots;
}

}  // namespace

void CommonFunction::RememberInstanceRoot(engine::GameObject& item, Node& root) {
    auto& roots = InstanceRoots();
    static std::size_t pruneAt = 64;
    if (roots.size() >= pruneAt) {
        std::erase_if(roots, [](const auto& entry) { return !entry.second.item; });
        pruneAt = std::max<std::size_t>(64, roots.size() * 2);
    }
    roots[item.InstanceId()] = InstanceRoot{&item, &root};
}

CommonFunction::Node& CommonFunction::InstanceRootOf(engine::GameObject& item) {
    auto& roots = InstanceRoots();
    auto it = roots.find(item.InstanceId());
    if (it == roots.end()) return item.transform();
    // Game code may have moved the item out of its instance since; then it stands alone.
    if (Node* root = it->second.root.get(); root && item.transform().IsChildOf(root)) return *root;
    roots.erase(it);
    return item.transform();
}

void CommonFunction::DiscardInstance(engine::GameObject& instance, const std::string& name,
                                     const std::type_info& type) {
    MyDebug::LogError("CommonFunction.InstanceTemplate: template \"" + name + "\" has no " +
                       engine::TypeName(type) + "; its instance is destroyed");
    // At once rather than at the end of the frame: nobody holds it, and until then it
    // would live in the scene (findable, registered on the bus) as an orphan.
    engine::DestroyImmediate(&instance);
}

engine::GameObject* CommonFunction::InstanceTemplate(const std::string& name, Node* parent, bool isSale) {
    // With a parent the loader's instancing already places it at zero position and
    // rotation with scale one; only the zero scale is left to do here.
    engine::GameObject* instance = LoadManager::Load(name, parent);
    if (instance && parent && isSale) instance->transform().SetLocalScale(glm::vec3(0.0f));
    return instance;
}
