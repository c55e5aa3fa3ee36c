// The effect's head start.
#include "game/util/ParticleSystemSetTime.h"

#include "engine/core/GameObject.h"
#include "game/framework/DelayFunction.h"
#include "game/util/CommonFunction.h"

// Each showing sets the collected particle systems to m_time and schedules ResetSpeed one fixed
// step later.
void ParticleSystemSetTime::OnEnable() {
    // An empty result is not kept as final: the search runs again at each showing until it finds a
    // system.
    if (!m_collected || ParticleSystemArrow.empty()) {
        ParticleSystemArrow.clear();
        for (engine::ParticleSystem* system :
             CommonFunction::GetComponentsInChildren<engine::ParticleSystem>(&transform()))
            ParticleSystemArrow.emplace_back(system);
        m_collected = true;
    }
    for (const auto& ref : ParticleSystemArrow)
        if (engine::ParticleSystem* system = ref.get()) system->simulationSpeed = m_time;
    DelayFunction::Static_RunFunctionForFixed(
        DelayFunction::VoidDelegate(this, &ParticleSystemSetTime::ResetSpeed), &gameObject(), 1);
}

void ParticleSystemSetTime::ResetSpeed() {
    // The speed goes back to 1, not to whatever a system had before; references that yield null
    // are skipped.
    for (const auto& ref : ParticleSystemArrow)
        if (engine::ParticleSystem* system = ref.get()) system->simulationSpeed = 1.0f;
}
