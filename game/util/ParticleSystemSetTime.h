// ParticleSystemSetTime: fast-forwards an effect each time it is shown: its particle
// systems (those below its object, collected the first time) play at `m_time` for one
// physics step, then at normal speed.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/MyBehaviour.h"

class ParticleSystemSetTime : public MyBehaviour {
  public:
    float m_time = 1.0f;
    bool loading = false;
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystemArrow;

    // Back to normal speed (one physics step after showing).
    void ResetSpeed();

  protected:
    void OnEnable() override;

  private:
    bool m_collected = false;
};
