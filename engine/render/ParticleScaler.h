// ParticleScaler: scales the motion of the particle system on its object with its size: a
// change of scale multiplies the system's start speed and gravity by the same factor, so
// an effect whose particle size is scaled (by whoever scales it) spreads in proportion.
// Added by code; a system without a scaler keeps its authored motion.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class ParticleScaler : public Component {
public:
    float scale() const { return scale_; }
    // Rescales the motion of the object's particle system from the old scale to the new
    // one; a scale of 0 or less is refused (the motion could not be recovered).
    void SetScale(float scale);

private:
    float scale_ = 1.0f;
};

}  // namespace engine
