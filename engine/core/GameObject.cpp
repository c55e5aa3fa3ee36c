// GameObject construction, activation and lookups.
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/RoutineHost.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform)
    : scene_(&scene), name_(std::move(name)) {
    components_.reserve(2);  // most objects are a transform and one component (a part)
    // The raw pointer is taken before the move below empties the unique_ptr. The transform is
    // stored directly as entry 0, without the RegisterComponent call that Attach makes.
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go first, while the object they point at still exists.
    while (!components_.empty()) components_.pop_back();
    Retire();
}

GameObject* GameObject::CreateWith(std::unique_ptr<Transform> transform, std::string name,
                                   Transform* parent) {
    Scene* scene = Scene::Active();
    // Creating without an active scene throws, whereas Find just returns nullptr.
    if (!scene) throw std::logic_error("GameObject::Create needs an active scene");
    return scene->CreateObject(std::move(name), parent, std::move(transform));
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* go = scene->FindPath(nameOrPath);
        // An inactive object at the path counts as not found; no further match is tried.
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    return scene->FindByName(nameOrPath, false);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and ownership are in place before the scene learns of the component, so
    // registration can already reach its object.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->RegisterComponent(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    const Transform* parent = transform_->parent();
    // A root counts as having an active parent. Under an inactive parent, SetActive(true) changes
    // only activeSelf_, and the object stays inactive in the hierarchy.
    RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result cannot alter the children's state, so the whole subtree is skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Parents change before children: Awake and OnEnable run top down, OnDisable too.
    scene_->RefreshComponents(this);
    // activeInHierarchy_ is already false here, so StartRoutine refuses new routines while the old
    // ones are stopped.
    if (!now && ranRoutine_ && scene_->routines()) scene_->routines()->StopAllOf(Handle());
    // The size is read again on each pass because hooks run by the recursion may change the child
    // list, which would invalidate an iterator.
    for (std::size_t i = 0; i < transform_->children().size(); ++i)
        transform_->children()[i]->gameObject().RefreshActiveInHierarchy(now);
}

std::string GameObject::Path() const {
    std::string path = name_;
    // Names are prepended while climbing, so Barrel under Turret under Tank gives
    // "Tank/Turret/Barrel".
    for (const Transform* t = transform_->parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace engine
