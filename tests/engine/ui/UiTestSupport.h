// Helpers for interface tests: rectangles under a canvas in one line.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace enginetest {

inline engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, glm::vec2 anchorMin,
                                       glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(&go->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

// A centred element of the given size and offset.
inline engine::RectTransform* Centered(const std::string& name, engine::Transform* parent, glm::vec2 position,
                                       glm::vec2 size) {
    return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

}  // namespace enginetest
