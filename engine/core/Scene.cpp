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

template <class T>
T* As(ObjectHandle h) {
    return dynamic_cast<T*>(Object::Resolve(h));
}

void CollectPostOrder(Transform* t, std::vector<GameObject*>& out) {
    for (std::size_t i = 0; i < t->children().size(); ++i) CollectPostOrder(t->children()[i], out);
    out.push_back(&t->gameObject());
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {
    if (!active_) active_ = this;
}

Scene::~Scene() {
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
    go->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    Transform& t = go->transform();
    t.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&t);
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
        if (Transform* t = root->Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindByName(std::string_view name, bool includeInactive) const {
    std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        if (go.name() == name && !go.destroying_) return &go;
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

// --- life cycle --------------------------------------------------------------------

void Scene::RegisterComponent(Component* component) {
    all_.push_back(component->Handle());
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
        startQueue_.push_back(h);
        Guard(c, "Awake", [c] { c->Awake(); });
        if (!Object::Resolve(h)) return;  // Awake destroyed it
    }
    const bool wanted = c->enabled_ && go->activeInHierarchy_ && !c->destroying_;
    if (wanted && !c->enableNotified_) {
        c->enableNotified_ = true;
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!wanted) {
        NotifyDisabled(c);
    }
}

void Scene::NotifyDisabled(Component* c) {
    if (!c->enableNotified_) return;
    c->enableNotified_ = false;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

void Scene::RefreshComponents(GameObject* go) {
    const ObjectHandle goHandle = go->Handle();
    for (std::size_t i = 1; Object::Resolve(goHandle) && i < go->components_.size(); ++i)
        SyncComponent(go->components_[i].get());
}

void Scene::RunStart() {
    ++passDepth_;
    const std::size_t n = startQueue_.size();
    std::vector<ObjectHandle> waiting;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = As<Component>(startQueue_[i]);
        if (!c || c->started_ || c->destroying_) continue;
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(startQueue_[i]);
            continue;
        }
        c->started_ = true;
        Guard(c, "Start", [c] { c->Start(); });
    }
    // Components awoken during this pass start next frame, after the ones still waiting.
    waiting.insert(waiting.end(), startQueue_.begin() + static_cast<std::ptrdiff_t>(n), startQueue_.end());
    startQueue_ = std::move(waiting);
    --passDepth_;
}

template <void (Component::*Hook)()>
void Scene::RunComponentPass(const char* hook) {
    ++passDepth_;
    // Components created during the pass wait for the next one.
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = static_cast<Component*>(Object::Resolve(all_[i]));
        if (c && c->started_ && c->isActiveAndEnabled()) Guard(c, hook, [c] { (c->*Hook)(); });
    }
    --passDepth_;
}

void Scene::RunFixedUpdate() {
    RunComponentPass<&Component::FixedUpdate>("FixedUpdate");
    if (routines_) routines_->ResumeFixed();
}

void Scene::RunUpdate() { RunComponentPass<&Component::Update>("Update"); }

void Scene::RunRoutines() {
    if (routines_) routines_->ResumeFrame();
}

void Scene::RunLateUpdate() { RunComponentPass<&Component::LateUpdate>("LateUpdate"); }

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

void Scene::TearDown(GameObject* go) {
    go->destroying_ = true;
    if (routines_) routines_->StopAllOf(go->Handle());
    const ObjectHandle goHandle = go->Handle();
    for (std::size_t i = 1; Object::Resolve(goHandle) && i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroying_) continue;
        const ObjectHandle h = c->Handle();
        NotifyDisabled(c);
        if (!Object::Resolve(h)) continue;
        c->destroying_ = true;
        if (routines_) routines_->StopAll(*c);
        if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
}

void Scene::DestroyObjectNow(GameObject* root) {
    if (root->destroying_) return;
    const ObjectHandle rootHandle = root->Handle();
    // Hooks first, children before parents. A hook may attach new children to the dying
    // subtree, so repeat until every object in it has been torn down.
    for (bool again = true; again && Object::Resolve(rootHandle);) {
        again = false;
        std::vector<GameObject*> order;
        CollectPostOrder(&root->transform(), order);
        std::vector<ObjectHandle> handles;
        for (GameObject* g : order) handles.push_back(g->Handle());
        for (ObjectHandle h : handles) {
            auto* g = As<GameObject>(h);
            if (!g || g->destroying_) continue;
            again = true;
            TearDown(g);
        }
    }
    if (!Object::Resolve(rootHandle)) return;

    std::vector<GameObject*> order;
    CollectPostOrder(&root->transform(), order);
    root->transform().DetachFromParent();
    for (GameObject* g : order) {
        for (auto& c : g->components_) c->Retire();
        g->Retire();
        deadEntries_ += g->components_.size();
    }
    for (GameObject* g : order) {
        // Swap-remove keeps objects_ dense; order there carries no meaning.
        const std::size_t slot = g->sceneSlot_;
        std::unique_ptr<GameObject> dying = std::move(objects_[slot]);
        if (slot + 1 != objects_.size()) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->sceneSlot_ = slot;
        }
        objects_.pop_back();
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
    if (!Object::Resolve(h) || c->destroying_) return;
    c->destroying_ = true;
    if (routines_) routines_->StopAll(*c);
    if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (!Object::Resolve(h)) return;
    GameObject* go = c->gameObject_;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    c->Retire();
    ++deadEntries_;
    list.erase(it);
}

void Scene::FlushDestroyed() {
    if (!timedDestroys_.empty()) {
        const float now = Time::time();
        std::vector<TimedDestroy> keep;
        for (const TimedDestroy& d : timedDestroys_) {
            if (!Object::Resolve(d.handle)) continue;
            if (now >= d.due)
                Destroy(Object::Resolve(d.handle));
            else
                keep.push_back(d);
        }
        timedDestroys_ = std::move(keep);
    }
    // OnDestroy hooks may queue more; those go in the same flush.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        std::vector<ObjectHandle> batch;
        batch.swap(destroyQueue_);
        for (ObjectHandle h : batch) DestroyImmediate(Object::Resolve(h));
    }
    if (passDepth_ == 0) CompactLists();
}

void Scene::CompactLists() {
    if (deadEntries_ * 4 < all_.size() + 64) return;
    auto dead = [](ObjectHandle h) { return Object::Resolve(h) == nullptr; };
    all_.erase(std::remove_if(all_.begin(), all_.end(), dead), all_.end());
    deadEntries_ = 0;
}

void Scene::Clear(bool keepPersistent) {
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

void Destroy(Object* object, float delay) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        go->scene().Destroy(go, delay);
    else if (auto* c = dynamic_cast<Component*>(object))
        c->gameObject().scene().Destroy(c, delay);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        go->scene().DestroyImmediate(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        c->gameObject().scene().DestroyImmediate(c);
}

}  // namespace engine
