// MoveWard: AddMove placed on a template: from its first frame it moves its object its
// distance along its direction at its speed, then stays (ReSet moves it again).
#pragma once

#include <array>

#include "game/framework/MyBehaviour.h"
#include "game/util/WardType.h"

class MoveWard : public MyBehaviour {
  public:
    WardType m_ward = WardType::Up;
    float m_distance = 100.0f;
    float m_speed = 10.0f;

    // Starts again with the whole distance.
    void ReSet();
    bool isRunning() const { return m_running; }

  protected:
    void OnStart() override;
    void Update() override;

  private:
    std::array<glm::vec3, 4> m_directions = kWardDirections;
    float m_remain = 0.0f;
    bool m_running = false;
};
