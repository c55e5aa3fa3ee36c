// The effect's playback speed.
#include "game/util/ParticleSystemSpeed.h"

#include "engine/render/ParticleSystem.h"
#include "game/util/CommonFunction.h"

// Sets the speed once, at creation, so systems added below the object later keep their own.
void ParticleSystemSpeed::OnCreated() {
    for (engine::ParticleSystem* system :
         CommonFunction::GetComponentsInChildren<engine::ParticleSystem>(&transform()))
        system->simulationSpeed = speed;
}
