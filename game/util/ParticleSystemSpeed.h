// ParticleSystemSpeed: slows (or speeds) an effect when created: every particle system
// below its object (not on the object itself) plays at `speed`.
#pragma once

#include "game/framework/MyBehaviour.h"

class ParticleSystemSpeed : public MyBehaviour {
  public:
    float speed = 0.3f;

  protected:
    void OnCreated() override;
};
