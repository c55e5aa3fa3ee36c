// Rigidbody: a body that moves under gravity and impulses in fixed steps (thrown coins,
// falling pieces). Adding the component starts the motion, removing it (Destroy) ends
// it. There are no collisions between bodies; a body can stop at a floor height. Bodies
// come and go all the time (every thrown part takes one), so their memory is recycled.
#pragma once

#include <glm/glm.hpp>
#include <limits>

#include "engine/core/BlockRecycler.h"
#include "engine/core/Component.h"

namespace engine {

enum class ForceMode { Force, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    glm::vec3 velocity{0.0f};
    float mass = 1.0f;
    float drag = 0.0f;  // fraction of velocity lost per second
    bool useGravity = true;
    bool isKinematic = false;  // moved by code only
    // The body rests when it falls to this height (world y).
    float floorHeight = -std::numeric_limits<float>::infinity();

    // Force: continuous, applied over the next fixed step. Impulse: momentum now.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    static glm::vec3 gravity() { return gravity_; }
    static void SetGravity(glm::vec3 g) { gravity_ = g; }

    static void* operator new(std::size_t size) { return BlockRecycler::Take(size); }
    static void operator delete(void* body, std::size_t size) noexcept { BlockRecycler::Give(body, size); }

protected:
    void FixedUpdate() override;

private:
    glm::vec3 pendingForce_{0.0f};
    static inline glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
