// The enlarged effect.
#include "game/util/ParticleSystemScaler.h"

#include "engine/core/GameObject.h"
#include "game/util/CommonFunction.h"

void ParticleSystemScaler::OnCreated() {
    for (engine::ParticleSystem* system :
         CommonFunction::GetComponentsInChildren<engine::ParticleSystem>(&transform())) {
        m_ParticleSystem = system;
        // The scaler belongs on the system's object, where it can reach the system's
        // motion; one already there is reused.
        engine::ParticleScaler* scaler =
            system->gameObject().GetComponent<engine::ParticleScaler>();
        if (!scaler) scaler = system->gameObject().AddComponent<engine::ParticleScaler>();
        m_ParticleScaler = scaler;
        scaler->SetScale(ScaleX);
        system->startSize *= ScaleX;
    }
}
