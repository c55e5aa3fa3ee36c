// Interface roots looked up by name, cached by reference.
#include "game/framework/UIManager.h"

namespace {

// Each accessor returns its cached object while that still exists and otherwise searches the scene
// by name, storing the result even when it is null.
engine::Transform* FindNode(engine::Ref<engine::Transform>& cache, const char* name) {
    if (engine::Transform* t = cache.get()) return t;
    engine::GameObject* go = engine::GameObject::Find(name);
    cache = go ? &go->transform() : nullptr;
    return cache.get();
}

}  // namespace

engine::Transform* UIManager::UIRoot() { return FindNode(mUIRoot, kUIRootName); }

engine::Transform* UIManager::Canvas() { return FindNode(mCanvas, kCanvasName); }

engine::GameObject* UIManager::FindRootObject() {
    if (engine::GameObject* go = m_rootObject.get()) return go;
    // This cache is separate from mCanvas although both use the same name, so each does its own
    // first search.
    m_rootObject = engine::GameObject::Find(kCanvasName);
    return m_rootObject.get();
}
