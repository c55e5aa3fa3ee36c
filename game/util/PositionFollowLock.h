// PositionFollowLock: PositionFollow for a list of items, with a forced placement (Zero)
// and an immediate step (FastUpdate).
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class PositionFollowLock : public MyBehaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> m_Items;
    glm::vec3 offset{0.0f};  // kept with the template; items sit at the position itself

    // Records the position and puts every item there, moved or not.
    void Zero();
    // The step at once: when moved, record the position and bring the items.
    void FastUpdate();

  protected:
    void LateUpdate() override { FastUpdate(); }

  private:
    void Place(glm::vec3 p);
    glm::vec3 m_last{0.0f};
};
