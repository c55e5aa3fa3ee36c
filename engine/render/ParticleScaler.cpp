// Particle motion in step with particle size.
#include "engine/render/ParticleScaler.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

// Multiplies by new over old scale, so going from 1 to 2 and back restores the values; particles
// already flying keep their velocity.
void ParticleScaler::SetScale(float scale) {
    if (scale <= 0.0f || scale == scale_) return;
    if (ParticleSystem* system = gameObject().GetComponent<ParticleSystem>()) {
        const float factor = scale / scale_;
        system->startSpeed *= factor;
        system->gravity *= factor;
    }
    scale_ = scale;
}

}  // namespace engine
