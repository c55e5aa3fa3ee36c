// Component: a piece of behaviour or data attached to a GameObject.
// Life cycle (the engine calls these, game bases map them onto their own hooks):
//   Awake      once, when the component first finds its object active in the hierarchy
//   OnEnable   each time it becomes active and enabled (right after Awake the first time)
//   Start      once, before its first Update
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while active and enabled
//   OnDisable  each time it stops being active and enabled (also just before OnDestroy)
//   OnDestroy  once, when destroyed, if Awake ran
// Deactivating an object only runs OnDisable/OnEnable, never Awake or OnDestroy.
// The three frame hooks are private here: a class overrides the ones it uses, and the
// empty defaults tell the scene, the first time one runs, that the class does not use that
// pass, so the scene stops calling it for any component of the class. No override can
// call them, so an override that runs never drops its class from a pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class Scene;

// What the scene has learnt about one component class: the frame passes whose default
// (empty) hook it has, found the first time one of them ran.
struct ComponentClass {
    static constexpr std::uint8_t kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4;
    std::uint8_t unusedPasses = 0;
    // The record of exactly T (AddComponent<T> makes a T, so that is the dynamic type).
    template <class T>
    static ComponentClass& Of() {
        static ComponentClass record;
        return record;
    }
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    // The object, or nullptr before the component joins one.
    GameObject* gameObjectOrNull() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Inline (GameObject.h): every frame pass asks it of every component it walks.
    inline bool isActiveAndEnabled() const;
    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }
    // True from the start of its teardown (OnDisable, OnDestroy) until it is freed;
    // component searches skip such components.
    bool IsBeingDestroyed() const { return destroying_; }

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
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineHost;
    virtual void FixedUpdate() { class_->unusedPasses |= ComponentClass::kFixedUpdate; }
    virtual void Update() { class_->unusedPasses |= ComponentClass::kUpdate; }
    virtual void LateUpdate() { class_->unusedPasses |= ComponentClass::kLateUpdate; }

    static inline ComponentClass unattached_;  // until the component joins an object
    GameObject* gameObject_ = nullptr;
    ComponentClass* class_ = &unattached_;
    std::uint64_t awakeOrder_ = 0;  // the order of Awake calls, which is the order of Start
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable delivered, OnDisable owed
    bool destroying_ = false;
    bool startParked_ = false;      // awoken, not started, set aside until it is enabled again
    bool ranRoutine_ = false;       // started a routine once (RoutineHost::MarkOwner)
};

}  // namespace engine
