// UISize: keeps a follower element's size at this element's size plus a fixed amount,
// every frame (a frame around a text that grows).
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/MyBehaviour.h"

class UISize : public MyBehaviour {
  public:
    engine::Ref<engine::RectTransform> m_followRect;
    glm::vec2 m_xy{0.0f};

  protected:
    void LateUpdate() override;
};
