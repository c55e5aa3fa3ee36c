// Scene bookkeeping: creation, activation, the frame passes and destruction.
// Lists hold handles, not pointers, so a component destroyed in the middle of a pass is
// simply skipped; lists are compacted only between passes.
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RoutineHost.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The object behind a handle taken from an object of type T. A handle never names
// another object (a freed slot comes back with a new generation), so no cast test is due.
template <class T>
T* As(ObjectHandle h) {
    return static_cast<T*>(Object::Resolve(h));
}

// Appends the subtree with children before their parent: a root with children A and C, where A has
// child B, gives B, A, C, root.
void CollectPostOrder(Transform* t, std::vector<GameObject*>& out) {
    for (std::size_t i = 0; i < t->children().size(); ++i) CollectPostOrder(t->children()[i], out);
    out.push_back(&t->gameObject());
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {
    // The first scene becomes the active one; later scenes leave it in place until SetActive is
    // called.
    if (!active_) active_ = this;
}

Scene::~Scene() {
    // Persistent objects go too. The routine host must outlive this call, because tearing objects
    // down asks it to end their routines.
    Clear(false);
    routines_.reset();
    if (active_ == this) active_ = nullptr;
}

Scene* Scene::Active() { return active_; }
void Scene::SetActive(Scene* scene) { active_ = scene; }

void Scene::SetRoutineHost(std::unique_ptr<RoutineHost> host) { routines_ = std::move(host); }

void Scene::ReportHookException(Component* component, const char* hook, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        // Rethrowing is the only way to read a message out of an exception_ptr. Anything not
        // derived from std::exception keeps the default text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const std::string who = component ? TypeName(typeid(*component)) : std::string("?");
    const std::string where = component && component->gameObject_ ? component->gameObject_->Path() : "";
    Log::Error("exception in " + who + "." + hook + " (" + where + "): " + what);
}

GameObject* Scene::CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    if (!transform) transform = std::make_unique<Transform>();
    if (parent && (&parent->gameObject().scene() != this || parent->gameObject().destroying_)) parent = nullptr;
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name), std::move(transform)));
    GameObject* go = owned.get();
    ++hierarchyChanges_;
    go->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    Transform& t = go->transform();
    t.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&t);
    NoteInterfaceChange(t);
    go->activeInHierarchy_ = parent ? parent->gameObject().activeInHierarchy() : true;
    return go;
}

GameObject* Scene::FindPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* root : roots_) {
        if (root->gameObject().name() != first) continue;
        if (slash == std::string_view::npos) return &root->gameObject();
        // When the rest of the path is missing under this root, the loop goes on, so a later root
        // with the same name can still match.
        if (Transform* t = root->Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindByName(std::string_view name, bool includeInactive) const {
    // An explicit stack gives a depth-first walk, parents first. Roots and children are pushed in
    // reverse so that the first of them is popped first.
    std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& go = t->gameObject();
        // Skipping before the children are pushed leaves out the whole subtree, as nothing below
        // an inactive object is active.
        if (!includeInactive && !go.activeInHierarchy()) continue;
        if (go.name() == name && !go.destroying_) return &go;
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

// --- life cycle --------------------------------------------------------------------

void Scene::RegisterComponent(Component* component) {
    const ObjectHandle h = component->Handle();
    // A class already found not to use a pass never joins it.
    for (PassList* list : {&fixedPass_, &updatePass_, &latePass_})
        if (!(component->class_->unusedPasses & list->pass)) list->items.push_back(h);
    // The handle is in the lists before any hook runs. If Awake destroys the component, the
    // entries left behind no longer resolve and the passes skip them.
    SyncComponent(component);
}

void Scene::SyncComponent(Component* c) {
    const ObjectHandle h = c->Handle();
    GameObject* go = c->gameObject_;
    if (!go->activeInHierarchy_ || c->destroying_) {
        NotifyDisabled(c);
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awakeOrder_ = nextAwakeOrder_++;
        startQueue_.push_back({c->awakeOrder_, h});
        Guard(c, "Awake", [c] { c->Awake(); });
        if (!Object::Resolve(h)) return;  // Awake destroyed it
    }
    const bool wanted = c->enabled_ && go->activeInHierarchy_ && !c->destroying_;
    if (wanted && !c->enableNotified_) {
        c->enableNotified_ = true;
        NoteInterfaceChange(go->transform());
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
        if (!Object::Resolve(h)) return;  // OnEnable destroyed it
    } else if (!wanted) {
        NotifyDisabled(c);
        return;
    }
    if (c->startParked_ && c->isActiveAndEnabled()) Unpark(c);
}

void Scene::Unpark(Component* c) {
    c->startParked_ = false;
    const PendingStart entry{c->awakeOrder_, c->Handle()};
    const auto byAwake = [](const PendingStart& a, const PendingStart& b) { return a.awakeOrder < b.awakeOrder; };
    // During the start pass a component whose place lies ahead of the walk starts in it,
    // as it would have had it waited in the queue; one whose place is behind starts next
    // frame, with those awoken during the pass.
    if (inStartPass_ && startQueue_[startCursor_].awakeOrder < entry.awakeOrder) {
        // The search covers only the entries still ahead of the cursor. With orders 2, 4, 9 and
        // the cursor on 4, unparking 7 gives 2, 4, 7, 9 and moves startEnd_ from 3 to 4, so 7
        // starts in this pass. Unparking 3 instead appends it beyond startEnd_.
        const auto first = startQueue_.begin() + static_cast<std::ptrdiff_t>(startCursor_ + 1);
        const auto last = startQueue_.begin() + static_cast<std::ptrdiff_t>(startEnd_);
        startQueue_.insert(std::upper_bound(first, last, entry, byAwake), entry);
        ++startEnd_;
        return;
    }
    // Appending an older component breaks the awake order; the flag makes the next RunStart sort
    // first.
    if (!startQueue_.empty() && entry.awakeOrder < startQueue_.back().awakeOrder) startQueueSorted_ = false;
    startQueue_.push_back(entry);
}

void Scene::NotifyDisabled(Component* c) {
    if (!c->enableNotified_) return;
    c->enableNotified_ = false;
    if (c->gameObject_) NoteInterfaceChange(c->gameObject_->transform());
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

void Scene::NoteInterfaceChange(const Transform& node) {
    if (node.interfaceNode_ || (node.parent_ && node.parent_->interfaceNode_)) ++interfaceChanges_;
}

void Scene::RefreshComponents(GameObject* go) {
    const ObjectHandle goHandle = go->Handle();
    // A hook may free the object or change its component list, so the handle is checked and the
    // size read again on each step. The entry at index 0 gets no sync here.
    for (std::size_t i = 1; Object::Resolve(goHandle) && i < go->components_.size(); ++i)
        SyncComponent(go->components_[i].get());
}

void Scene::RunStart() {
    if (startQueue_.empty()) return;
    // A nonzero depth keeps FlushDestroyed and Clear from compacting the pass lists while a hook
    // is running.
    ++passDepth_;
    if (!startQueueSorted_) {
        std::sort(startQueue_.begin(), startQueue_.end(),
                  [](const PendingStart& a, const PendingStart& b) { return a.awakeOrder < b.awakeOrder; });
        startQueueSorted_ = true;
    }
    // Components awoken during this pass start next frame; so do parked ones enabled
    // during it whose place the walk has passed (Unpark).
    inStartPass_ = true;
    startEnd_ = startQueue_.size();
    // The cursor and the end are members because Unpark, reached from a Start hook, reads the one
    // and moves the other.
    for (startCursor_ = 0; startCursor_ < startEnd_; ++startCursor_) {
        Component* c = As<Component>(startQueue_[startCursor_].handle);
        if (!c || c->started_ || c->destroying_) continue;
        if (!c->isActiveAndEnabled()) {
            c->startParked_ = true;  // back in the queue when it is enabled (SyncComponent)
            continue;
        }
        // Also opens the frame passes to the component: they run hooks only on started ones. Set
        // first, so a queue entry met later is skipped.
        c->started_ = true;
        Guard(c, "Start", [c] { c->Start(); });
    }
    // Drops every entry walked, parked ones included; those appended during the pass remain for
    // the next.
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(startEnd_));
    inStartPass_ = false;
    startCursor_ = startEnd_ = 0;
    --passDepth_;
}

template <void (Component::*Hook)()>
void Scene::RunComponentPass(PassList& list, const char* hook) {
    ++passDepth_;
    // Components created during the pass wait for the next one.
    const std::size_t n = list.items.size();
    std::size_t idle = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = As<Component>(list.items[i]);
        // The class is tested here as well as at registration, so a bit set after the component
        // joined also counts as idle.
        if (!c || (c->class_->unusedPasses & list.pass)) {
            ++idle;
            continue;
        }
        // State is tested at the component's turn, so one disabled by an earlier hook in the same
        // pass is left out.
        if (c->started_ && c->isActiveAndEnabled()) Guard(c, hook, [c] { (c->*Hook)(); });
    }
    list.idle = idle;
    --passDepth_;
}

void Scene::RunFixedUpdate() {
    RunComponentPass<&Component::FixedUpdate>(fixedPass_, "FixedUpdate");
    // Fixed-step routines resume after all FixedUpdate hooks of the step.
    if (routines_) routines_->ResumeFixed();
}

void Scene::RunUpdate() { RunComponentPass<&Component::Update>(updatePass_, "Update"); }

void Scene::RunRoutines() {
    if (routines_) routines_->ResumeFrame();
}

void Scene::RunLateUpdate() { RunComponentPass<&Component::LateUpdate>(latePass_, "LateUpdate"); }

// --- destruction -------------------------------------------------------------------

void Scene::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        timedDestroys_.push_back({object->Handle(), Time::time() + delay});
        return;
    }
    if (auto* t = dynamic_cast<Transform*>(object)) object = &t->gameObject();
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    if (auto* go = dynamic_cast<GameObject*>(object))
        NoteInterfaceChange(go->transform());
    else if (auto* c = dynamic_cast<Component*>(object); c && c->gameObject_)
        NoteInterfaceChange(c->gameObject_->transform());
    destroyQueue_.push_back(object->Handle());
}

void Scene::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* t = dynamic_cast<Transform*>(object)) object = &t->gameObject();
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
}

// Runs the closing hooks of one object but frees nothing; DestroyObjectNow does that once the
// whole subtree has been through here.
void Scene::TearDown(GameObject* go) {
    // Set first, so CreateObject refuses this object as a parent and a nested DestroyObjectNow on
    // it returns at once.
    go->destroying_ = true;
    if (routines_ && go->ranRoutine_) routines_->StopAllOf(go->Handle());
    const ObjectHandle goHandle = go->Handle();
    for (std::size_t i = 1; Object::Resolve(goHandle) && i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroying_) continue;
        const ObjectHandle h = c->Handle();
        NotifyDisabled(c);
        // OnDisable may have destroyed this component, in which case c no longer points at
        // anything.
        if (!Object::Resolve(h)) continue;
        c->destroying_ = true;
        if (routines_ && c->ranRoutine_) routines_->StopAll(*c);
        // A component that never awoke gets no OnDestroy, just as it got no Awake.
        if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
}

void Scene::DestroyObjectNow(GameObject* root) {
    if (root->destroying_) return;
    const ObjectHandle rootHandle = root->Handle();
    // Hooks first, children before parents. A hook may attach new children to the dying
    // subtree, so repeat until every object in it has been torn down. A round in which no
    // object was made, moved or removed anywhere leaves nothing new below the root, so
    // the round that would only confirm it is skipped and its order serves the freeing.
    std::vector<GameObject*> order;
    // Handles are walked instead of the pointers in order, because a hook may free an object
    // before its turn comes.
    std::vector<ObjectHandle> handles;
    std::uint64_t orderMadeAt = 0;
    for (bool again = true; again && Object::Resolve(rootHandle);) {
        again = false;
        order.clear();
        handles.clear();
        orderMadeAt = hierarchyChanges_;
        CollectPostOrder(&root->transform(), order);
        for (GameObject* g : order) handles.push_back(g->Handle());
        for (ObjectHandle h : handles) {
            auto* g = As<GameObject>(h);
            if (!g || g->destroying_) continue;
            again = true;
            TearDown(g);
        }
        // If the counter was 10 before the round and still is, one round is enough. If a hook
        // created a child it reads 11, and another round tears that child down.
        if (hierarchyChanges_ == orderMadeAt) again = false;
    }
    if (!Object::Resolve(rootHandle)) return;

    if (hierarchyChanges_ != orderMadeAt) {
        order.clear();
        CollectPostOrder(&root->transform(), order);
    }
    root->transform().DetachFromParent();
    // Every handle in the subtree is retired before anything is deleted, so a destructor below
    // cannot reach a sibling or parent through a reference, even one not deleted yet.
    for (GameObject* g : order) {
        for (auto& c : g->components_) c->Retire();
        g->Retire();
    }
    for (GameObject* g : order) {
        // Swap-remove keeps objects_ dense; order there carries no meaning.
        const std::size_t slot = g->sceneSlot_;
        std::unique_ptr<GameObject> dying = std::move(objects_[slot]);
        // With five objects, removing slot 1 moves the one in slot 4 there and updates its index.
        // The last slot needs no move, only the pop.
        if (slot + 1 != objects_.size()) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->sceneSlot_ = slot;
        }
        objects_.pop_back();
        // Deleted only after objects_ is consistent again, so destructors run against a list
        // without a gap.
        dying.reset();
    }
}

void Scene::DestroyComponentNow(Component* c) {
    if (dynamic_cast<Transform*>(c)) {
        DestroyObjectNow(c->gameObject_);
        return;
    }
    if (c->destroying_) return;
    const ObjectHandle h = c->Handle();
    NotifyDisabled(c);
    // The OnDisable hook may have destroyed the component itself or started to; that call then
    // does the rest.
    if (!Object::Resolve(h) || c->destroying_) return;
    c->destroying_ = true;
    if (routines_ && c->ranRoutine_) routines_->StopAll(*c);
    if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (!Object::Resolve(h)) return;
    GameObject* go = c->gameObject_;
    auto& list = go->components_;
    // Looked up only after the hooks, since they may have changed the list and shifted positions.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    c->Retire();
    list.erase(it);
}

void Scene::AtFlush(Object* object, void (*call)(Object&)) {
    if (object && call) flushCalls_.push_back({object->Handle(), call});
}

void Scene::Rejoin(Component* c) {
    if (!c || !c->gameObject_ || c->destroying_) return;
    const ObjectHandle h = c->Handle();
    // Entries of a previous handle read as none and are compacted away.
    for (PassList* list : {&fixedPass_, &updatePass_, &latePass_})
        if (!(c->class_->unusedPasses & list->pass)) list->items.push_back(h);
    c->started_ = false;
    c->startParked_ = false;
    c->awakeOrder_ = nextAwakeOrder_++;
    startQueue_.push_back({c->awakeOrder_, h});
}

void Scene::FlushDestroyed() {
    if (!flushCalls_.empty()) {
        // Swapped with a kept second list: calls asked for during these go next flush,
        // and neither list gives its room back.
        flushCallsRunning_.swap(flushCalls_);
        for (const FlushCall& f : flushCallsRunning_) {
            Object* object = Object::Resolve(f.handle);
            if (!object || object->IsDestroyQueued()) continue;
            // A component goes with its object: one queued for destruction is not called.
            if (auto* c = dynamic_cast<Component*>(object); c && (c->destroying_ || c->gameObject().IsDestroyQueued()))
                continue;
            f.call(*object);
        }
        flushCallsRunning_.clear();
    }
    if (!timedDestroys_.empty()) {
        // Kept in place and in order: the list keeps its room from frame to frame.
        const float now = Time::time();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < timedDestroys_.size(); ++i) {
            const TimedDestroy d = timedDestroys_[i];
            if (!Object::Resolve(d.handle)) continue;
            if (now >= d.due)
                Destroy(Object::Resolve(d.handle));
            else
                timedDestroys_[kept++] = d;
        }
        timedDestroys_.resize(kept);
    }
    // OnDestroy hooks may queue more; those go in the same flush. The batch is a kept
    // second list, swapped with the queue, so neither gives its room back.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        destroyBatch_.swap(destroyQueue_);
        for (ObjectHandle h : destroyBatch_) DestroyImmediate(Object::Resolve(h));
        destroyBatch_.clear();
    }
    if (passDepth_ == 0) CompactLists();
}

void Scene::CompactLists() {
    for (PassList* list : {&fixedPass_, &updatePass_, &latePass_}) {
        // Compacts only when enough is idle to repay the walk: a list of 100 needs 41 idle
        // entries, as 41 * 4 reaches 164, while 40 does not.
        if (list->idle * 4 < list->items.size() + 64) continue;
        const std::uint8_t pass = list->pass;
        auto idle = [pass](ObjectHandle h) {
            const Component* c = As<Component>(h);
            return !c || (c->class_->unusedPasses & pass);
        };
        // remove_if keeps the remaining entries in their order, and with it the order in which
        // hooks run.
        list->items.erase(std::remove_if(list->items.begin(), list->items.end(), idle), list->items.end());
        list->idle = 0;
    }
}

void Scene::Clear(bool keepPersistent) {
    // Destroying a root changes roots_, so the walk uses a copy. It is turned into handles because
    // one root's hooks may destroy another.
    const std::vector<Transform*> roots = roots_;
    std::vector<ObjectHandle> handles;
    for (Transform* r : roots) handles.push_back(r->gameObject().Handle());
    for (ObjectHandle h : handles) {
        auto* go = As<GameObject>(h);
        if (go && !(keepPersistent && go->dontDestroyOnLoad())) DestroyObjectNow(go);
    }
    destroyQueue_.clear();
    if (passDepth_ == 0) CompactLists();
}

// Routes the request to the scene that owns the object, which need not be the active one. An
// object that is neither a game object nor a component is ignored.
void Destroy(Object* object, float delay) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        go->scene().Destroy(go, delay);
    else if (auto* c = dynamic_cast<Component*>(object))
        c->gameObject().scene().Destroy(c, delay);
}

// Picks the scene as Destroy does, but the hooks and the freeing happen before it returns, so the
// caller's pointer is dead afterwards.
void DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        go->scene().DestroyImmediate(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        c->gameObject().scene().DestroyImmediate(c);
}

}  // namespace engine
