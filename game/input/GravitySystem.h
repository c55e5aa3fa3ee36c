// GravitySystem: pulls its object toward a point in the x-y plane (a coin flying to the
// gold counter): its velocity gains the pull each frame, the limits keep it from
// overshooting the point's axes, and on arrival it sits on the point and lets go. A
// launch velocity can be drawn at random first (OnSetSpeed).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/framework/MyBehaviour.h"

enum class GravitySystemLimitType { Free = 0, LimitY = 1, LimitX = 2, LimitXY = 3 };

class GravitySystem : public MyBehaviour {
  public:
    engine::Ref<engine::Transform> m_gravityPoint;  // cleared on arrival
    GravitySystemLimitType type = GravitySystemLimitType::LimitY;
    float m_g = 1.0f;
    float m_speedX = 0.0f;
    float m_speedY = 0.0f;
    bool isSetSpeed = false;  // draw a launch velocity on the next frame

    // A launch velocity: an angle of 150 to 209 degrees and a force of 300 to 499.
    void OnSetSpeed();
    // The step (offsetX, offsetY, 0), with an axis the limit covers cut so that it does
    // not carry p across 0 on that axis.
    glm::vec3 LimitType(glm::vec3 p, float offsetX, float offsetY) const;

  protected:
    void Update() override;
};
