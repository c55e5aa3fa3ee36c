// GameObject: a named node of the scene with a Transform and an ordered list of
// components. Objects are created through the Scene (or GameObject::Create, which uses
// the active scene), owned by it, and destroyed through engine::Destroy.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // A new object in the active scene, under parent (or at the root), active, with a
    // transform of type TTransform at zero local placement.
    template <class TTransform = Transform>
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr) {
        return CreateWith(std::make_unique<TTransform>(), std::move(name), parent);
    }
    static GameObject* CreateWith(std::unique_ptr<Transform> transform, std::string name,
                                  Transform* parent);
    // First active object with that name anywhere in the active scene; a name containing
    // "/" is a path from a root object. nullptr when none.
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Free-form layer number, used by rendering and raycasts to sort and filter.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Kept when the scene is cleared for a new level (hosts of whole-run services).
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    void SetDontDestroyOnLoad(bool keep) { dontDestroyOnLoad_ = keep; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        raw->class_ = &ComponentClass::Of<T>();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive objects only when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    // Room for `count` components, for an object that takes one and drops it again (a
    // thrown part's body): the list never grows once made.
    void ReserveComponents(std::size_t count) { components_.reserve(count); }
    Component* GetComponentAt(std::size_t index) const { return components_[index].get(); }

    // Path of names from the root, joined by "/".
    std::string Path() const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class RoutineHost;
    GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    // What the frame's walks read of every object first, side by side (one cache line).
    Scene* scene_;
    Transform* transform_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroyOnLoad_ = false;
    bool destroying_ = false;
    bool ranRoutine_ = false;  // a component of it started a routine once
    std::string name_;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    std::size_t sceneSlot_ = 0;
};

inline bool Component::isActiveAndEnabled() const {
    return gameObject_ && enabled_ && gameObject_->activeInHierarchy() && !destroying_;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
