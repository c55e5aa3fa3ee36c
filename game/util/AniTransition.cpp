// The opening transition.
#include "game/util/AniTransition.h"

// Each enabling resets the base scale and restarts from alpha 0.
void AniTransition::OnEnable() {
    m_baseScale = glm::vec3(1.0f);
    Open(0.7f, 1.0f, 0.2f);
}

void AniTransition::Open(float a, float b, float duration) { Run(a, b, duration, 0.0f); }
