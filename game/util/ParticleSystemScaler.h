// ParticleSystemScaler: enlarges an effect when created: every particle system below its
// object gets a ParticleScaler at ScaleX (its motion scales with it) and its start size
// multiplied by ScaleX.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleScaler.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/MyBehaviour.h"

class ParticleSystemScaler : public MyBehaviour {
  public:
    engine::Ref<engine::ParticleSystem> m_ParticleSystem;
    engine::Ref<engine::ParticleScaler> m_ParticleScaler;
    float ScaleX = 1.0f;

  protected:
    void OnCreated() override;
};
