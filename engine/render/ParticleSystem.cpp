// Particle emission and integration; drawing is the RenderList's job.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

// Keeps enabled systems in a registry and advances their particles. Update hands the scaled frame
// time to Simulate, which moves and ages particles, drops expired ones and then calls Emit for
// bursts and the steady rate. Stop ends only this emission, so living particles fly on.
const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return EnabledRegistry<ParticleSystem>::Of().items();
}

const std::shared_ptr<Mesh>& ParticleSystem::QuadMesh() {
    static const std::shared_ptr<Mesh> quad = Mesh::Quad();
    return quad;
}

void ParticleSystem::OnEnable() { EnabledRegistry<ParticleSystem>::Of().Add(this); }
void ParticleSystem::OnDisable() { EnabledRegistry<ParticleSystem>::Of().Remove(this); }

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    // Bursts at time 0 fire at once, not a frame later.
    for (const Burst& b : bursts)
        if (b.time <= 0.0f) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int n) {
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    const float maxTilt = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Particles beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap of the cone.
        const float cosTilt = 1.0f - Random::value() * (1.0f - std::cos(maxTilt));
        // Rounding could push the difference just below 0, where the square root is not a number.
        const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
        const float turn = Random::value() * 6.2831853f;
        const glm::vec3 local{sinTilt * std::cos(turn), cosTilt, sinTilt * std::sin(turn)};
        particles_.push_back({origin, rotation * local * startSpeed, 0.0f, startLifetime, startSize});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    const float before = cycleTime_;
    cycleTime_ += dt;
    // The start is excluded and the end included, so a burst on the border of two steps fires
    // once.
    for (const Burst& b : bursts)
        if (b.time > before && b.time <= cycleTime_) Emit(b.count);
    // Fractions carry over: at 10 per second and steps of 0.016, the seventh step reaches 1.12,
    // emits one and keeps 0.12.
    emitDebt_ += rateOverTime * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= float(due);
    Emit(due);
    if (cycleTime_ >= duration) {
        if (looping) {
            // The overshoot is kept: with duration 1, a time of 1.05 becomes 0.05, and bursts up
            // to there fire now because the next step looks only beyond it.
            cycleTime_ = std::fmod(cycleTime_, std::max(1e-4f, duration));
            for (const Burst& b : bursts)
                if (b.time <= cycleTime_) Emit(b.count);
        } else {
            playing_ = false;
        }
    }
}

// A negative speed counts as 0, which Simulate ignores.
void ParticleSystem::Update() { Simulate(Time::deltaTime() * std::max(0.0f, simulationSpeed)); }

}  // namespace engine
