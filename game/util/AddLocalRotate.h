// AddLocalRotate: a one-shot turn added at run time: after a delay it turns its object's
// local Euler angles from one triple to another (each angle a plain number, no
// wrap-around) over a time in game time, ends exactly at the second triple, and removes
// itself on the frame after.
#pragma once

#include <glm/vec3.hpp>

#include "game/util/OneShotMotion.h"

class AddLocalRotate : public OneShotMotion {
  public:
    glm::vec3 form{0.0f};
    glm::vec3 to{0.0f};

    // After `delay` seconds: angles `form`, then the turn over `time` seconds. A time of 0
    // or less sets `to` at once.
    void OnPlay(glm::vec3 form, glm::vec3 to, float time, float delay);

    float progress() const { return m_progress; }

  protected:
    bool OnBegin() override;
    void OnStep(float dt, bool last) override;

  private:
    float m_progress = 0.0f;
};
