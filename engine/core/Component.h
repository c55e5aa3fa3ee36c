// Component: a piece of behaviour or data attached to a GameObject.
// Life cycle (the engine calls these, game bases map them onto their own hooks):
//   Awake      once, when the component first finds its object active in the hierarchy
//   OnEnable   each time it becomes active and enabled (right after Awake the first time)
//   Start      once, before its first Update
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while active and enabled
//   OnDisable  each time it stops being active and enabled (also just before OnDestroy)
//   OnDestroy  once, when destroyed, if Awake ran
// Deactivating an object only runs OnDisable/OnEnable, never Awake or OnDestroy.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class Scene;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

    template <class T>
    T* GetComponent() const;

    // Runs a routine owned by this component: it runs at once up to its first wait and
    // ends when the component is destroyed or its object is deactivated.
    // Returns an id for StopRoutine, or 0 when the object is inactive or its scene has no
    // routine runner (a scene made outside an Application): then nothing runs.
    std::uint64_t StartRoutine(Routine&& routine);
    void StopRoutine(std::uint64_t id);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable delivered, OnDisable owed
    bool destroying_ = false;
};

}  // namespace engine
