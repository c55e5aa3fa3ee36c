// Rotate: spins its object about the world's vertical axis at 100 degrees a second,
// keeping the tilt it had on its first frame.
#pragma once

#include <glm/vec3.hpp>

#include "game/framework/MyBehaviour.h"

class Rotate : public MyBehaviour {
  public:
    glm::vec3 angle{0.0f};  // world Euler angles: recorded on the first frame, y advancing

  protected:
    void OnStart() override;
    void Update() override;
};
