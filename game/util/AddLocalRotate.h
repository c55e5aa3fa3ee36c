// AddLocalRotate: a one-shot turn added at run time: after a delay it turns its object's
// local Euler angles from one triple to another (each angle a plain number, no
// wrap-around) over a time in game time, ends exactly at the second triple, and removes
// itself on the frame after.
#pragma once

#include <glm/vec3.hpp>

#include "game/framework/MyBehaviour.h"

class AddLocalRotate : public MyBehaviour {
  public:
    glm::vec3 form{0.0f};
    glm::vec3 to{0.0f};

    // After `delay` seconds: angles `form`, then the turn over `time` seconds. A time of 0
    // or less sets `to` at once.
    void OnPlay(glm::vec3 form, glm::vec3 to, float time, float delay);

    bool isRunning() const { return m_running; }
    float progress() const { return m_progress; }

  protected:
    void Update() override;

  private:
    void Begin();

    bool m_running = false;
    bool m_canRemove = false;
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
    float m_speed = 0.0f;
    float m_progress = 0.0f;
    float m_time = 0.0f;
};
