// CanvasGroup: alpha, interactivity and raycast blocking for a whole interface subtree.
// Nested groups multiply their alphas.
#pragma once

#include "engine/core/Scene.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    // Whether the graphics below can catch pointer raycasts.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) {
        if (value == blocksRaycasts_) return;
        blocksRaycasts_ = value;
        if (GameObject* go = gameObjectOrNull()) go->scene().InterfaceChanged();
    }

private:
    bool blocksRaycasts_ = true;
};

}  // namespace engine
