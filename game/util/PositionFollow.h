// PositionFollow: keeps a list of objects at its own world position: whenever it has moved
// since it last looked, every object of the list is put where it now is.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class PositionFollow : public MyBehaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> m_sons;

    // The step at once: when moved, record the position and bring the sons.
    void SetPosition();

  protected:
    void LateUpdate() override { SetPosition(); }

  private:
    glm::vec3 m_last{0.0f};
};
