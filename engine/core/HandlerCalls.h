// SendToHandlers: calls a method on every active, enabled component of an object that
// implements an interface (pointer and touch handlers). A handler may destroy the object:
// the walk stops there instead of reading freed components.
#pragma once

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T, class F>
void SendToHandlers(GameObject* go, F&& call) {
    if (!go) return;
    const Ref<GameObject> keep(go);
    for (std::size_t i = 0; keep && i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!c->isActiveAndEnabled() || c->IsDestroyQueued()) continue;
        if (auto* h = ComponentCast<T>(c)) call(*h);
    }
}

}  // namespace engine
