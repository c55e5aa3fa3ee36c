// CanvasGroup: alpha, interactivity and raycast blocking for a whole interface subtree.
// Nested groups multiply their alphas.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
