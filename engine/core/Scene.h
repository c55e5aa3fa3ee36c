// Scene: owns every GameObject of one world and runs their hooks in a fixed order.
// Frame passes (called by Application in this order): fixed steps, Start, Update,
// routines, LateUpdate, then FlushDestroyed. Components run in creation order. Each frame
// pass walks its own list, which drops the components of classes that do not override its
// hook (see Component.h); the start pass walks only the components waiting for Start.
// Destruction is queued and happens in FlushDestroyed; DestroyImmediate exists for the
// few places that need it. Exceptions thrown by hooks are logged and do not stop the pass.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class RoutineHost;

class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene new objects go to. A new scene becomes active when none is.
    static Scene* Active();
    static void SetActive(Scene* scene);

    const std::string& name() const { return name_; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr,
                             std::unique_ptr<Transform> transform = nullptr);
    // Object at a path of names from a root ("Canvas/Panel/Button"), inactive ones too.
    GameObject* FindPath(std::string_view path) const;
    // First object with that name, depth first over the roots; active ones only unless asked.
    GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
    const std::vector<Transform*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // Queues an object or component for destruction at the end of the frame, or after
    // `delay` seconds of game time. Destroying a transform destroys its object.
    void Destroy(Object* object, float delay = 0.0f);
    // Destroys now: OnDisable and OnDestroy run (children first), then memory is freed.
    void DestroyImmediate(Object* object);
    // Runs queued and due delayed destructions. Called once per frame.
    void FlushDestroyed();
    // Calls `call(object)` at the start of this frame's flush, before the destructions,
    // if the object (a component: and its object) is alive and not queued for
    // destruction by then: a pooled object
    // leaves at the point a destroyed one would. Calls run in the order asked.
    void AtFlush(Object* object, void (*call)(Object&));
    // Takes a pooled component back into use as a new one: it goes to the end of the
    // frame passes and runs Start again before its next update. Awake and OnEnable are
    // not repeated. Renew the handles of the component and its object when it is parked
    // (Object::RenewHandle), so that what held it then reads it as gone.
    void Rejoin(Component* component);
    // Destroys every object except those kept with SetDontDestroyOnLoad.
    void Clear(bool keepPersistent = true);

    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();

    // The runner of this scene's routines. The loop's Application installs one in the scene
    // it makes; a scene without one runs no routines (StartRoutine refuses).
    void SetRoutineHost(std::unique_ptr<RoutineHost> host);
    RoutineHost* routines() { return routines_.get(); }

    // Counts changes that can move what the interface shows under a resting pointer: an
    // interface element made, moved in the hierarchy, enabled, disabled or destroyed, or
    // its rectangle or raycast settings changed. The event system raycasts again only
    // when it moved on (or the pointer did).
    std::uint64_t interfaceChanges() const { return interfaceChanges_; }
    void InterfaceChanged() { ++interfaceChanges_; }

    // How many entries each pass walks now (tests and benchmarks watch the lists shrink).
    struct PassSizes {
        std::size_t fixedUpdate, update, lateUpdate, start;
    };
    PassSizes passSizes() const {
        return {fixedPass_.items.size(), updatePass_.items.size(), latePass_.items.size(), startQueue_.size()};
    }

    // Invokes a hook of a component, logging what it throws, so the pass goes on.
    template <class F>
    void Guard(Component* component, const char* hook, F&& call) {
        try {
            call();
        } catch (...) {
            ReportHookException(component, hook, std::current_exception());
        }
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void ReportHookException(Component* component, const char* hook, std::exception_ptr error);
    void RegisterComponent(Component* component);
    // Brings one component's Awake / OnEnable / OnDisable in line with its object's state.
    void SyncComponent(Component* component);
    // Delivers the OnDisable a component is owed (its OnEnable ran), once.
    void NotifyDisabled(Component* component);
    // The components one frame pass calls, in creation order. Entries of destroyed
    // components and of classes found not to use the pass stay until the next compaction.
    struct PassList {
        std::uint8_t pass;  // ComponentClass::kUpdate ...
        std::vector<ObjectHandle> items;
        std::size_t idle = 0;  // entries the last walk skipped as dead or unused
    };
    // Calls one frame hook of every started, active and enabled component in creation order.
    template <void (Component::*Hook)()>
    void RunComponentPass(PassList& list, const char* hook);
    // A parked component became active and enabled: it waits for Start again.
    void Unpark(Component* component);
    void RefreshComponents(GameObject* object);
    // Counts an interface change when the node (or its parent) is an interface element.
    void NoteInterfaceChange(const Transform& node);
    void TearDown(GameObject* object);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void CompactLists();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    PassList fixedPass_{ComponentClass::kFixedUpdate, {}};
    PassList updatePass_{ComponentClass::kUpdate, {}};
    PassList latePass_{ComponentClass::kLateUpdate, {}};
    // Awoken and waiting for Start, in the order of Awake. One found inactive or disabled
    // at its turn is parked (taken out) until it is enabled again, and then goes back in
    // its place by that order, so it starts as if it had waited in the queue.
    struct PendingStart {
        std::uint64_t awakeOrder;
        ObjectHandle handle;
    };
    std::vector<PendingStart> startQueue_;
    std::uint64_t nextAwakeOrder_ = 1;
    bool startQueueSorted_ = true;
    // While the start pass runs: the queue position it is at, and where its walk ends.
    std::size_t startCursor_ = 0, startEnd_ = 0;
    bool inStartPass_ = false;
    std::vector<ObjectHandle> destroyQueue_, destroyBatch_;
    struct TimedDestroy {
        ObjectHandle handle;
        float due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    struct FlushCall {
        ObjectHandle handle;
        void (*call)(Object&);
    };
    std::vector<FlushCall> flushCalls_, flushCallsRunning_;
    std::unique_ptr<RoutineHost> routines_;
    // Counts objects made, moved to another parent or place among siblings, or detached,
    // so a destruction can tell that the hooks it ran changed no part of the hierarchy.
    std::uint64_t hierarchyChanges_ = 0;
    std::uint64_t interfaceChanges_ = 0;
    int passDepth_ = 0;  // lists are only compacted outside the passes
    static inline Scene* active_ = nullptr;
};

// Convenience forms that find the object's scene.
void Destroy(Object* object, float delay = 0.0f);
void DestroyImmediate(Object* object);

}  // namespace engine
