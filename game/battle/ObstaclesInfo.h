// ObstaclesInfo: one obstacle of a city, placed in world space. The records are shared
// with the level description (not cloned), so m_Owner points at the live obstacle.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ObstaclesInfo {
  public:
    glm::vec3 obstacles_pos{0.0f};            // world position
    glm::vec3 obstacles_rot{0.0f};            // world Euler angles, degrees
    glm::vec3 obstacles_scale{1.0f};          // local scale
    engine::Ref<engine::GameObject> m_Owner;  // run time: the obstacle's object

    engine::GameObject* owner() const { return m_Owner.get(); }
};
