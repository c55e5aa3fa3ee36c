// Semi-implicit Euler integration in the fixed step.
#include "engine/input/Rigidbody.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Forces gather in pendingForce_ until FixedUpdate, while the other modes change velocity at once.
// Each step updates velocity first and moves by the new value; kinematic bodies ignore both. The
// mass floor prevents division by zero.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (isKinematic) return;
    const float m = std::max(1e-6f, mass);
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Impulse: velocity += force / m; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::FixedUpdate() {
    if (isKinematic) return;
    const float dt = Time::fixedDeltaTime();
    glm::vec3 acceleration = pendingForce_ / std::max(1e-6f, mass);
    if (useGravity) acceleration += gravity_;
    pendingForce_ = glm::vec3(0.0f);
    velocity += acceleration * dt;
    // Clamped so strong drag stops the body instead of reversing it: drag 60 at dt 0.02 gives
    // -0.2, raised to 0.
    velocity *= std::max(0.0f, 1.0f - drag * dt);
    glm::vec3 p = transform().position() + velocity * dt;
    if (p.y < floorHeight) {
        p.y = floorHeight;
        velocity = glm::vec3(0.0f);
    }
    transform().SetPosition(p);
}

}  // namespace engine
