// ParticleSystem: a small emitter of camera-facing quads (sparks, dust, captures).
// Continuous emission at `rateOverTime` per second and timed bursts within each cycle of
// `duration`; particles fly from the object's position in random directions within
// `coneAngle` of its +Y, fall with `gravity`, and fade out over their life. `simulationSpeed`
// is the playback speed. Drawn by the renderer with the layer of its object.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0.0f;
        int count = 10;
    };
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
    };

    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.2f;
    Color startColor = colors::white;
    float gravity = 0.0f;  // units per second squared, downward
    float coneAngle = 25.0f;
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    int maxParticles = 500;
    float simulationSpeed = 1.0f;
    std::shared_ptr<Material> material;

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits n particles now, even when stopped.
    void Emit(int n);
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances by dt seconds of playback (Update calls it with the frame's delta).
    void Simulate(float dt);
    static const std::vector<ParticleSystem*>& All();
    static const std::shared_ptr<Mesh>& QuadMesh();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
};

}  // namespace engine
