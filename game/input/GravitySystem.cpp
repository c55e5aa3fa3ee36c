// The pull toward a point.
#include "game/input/GravitySystem.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/framework/MyDebug.h"

// Keeps a velocity that Update turns toward the gravity point each frame, then moves the object by
// it. LimitType trims the step at the point's axes, and a step that covers the remaining distance
// ends the flight.
void GravitySystem::OnSetSpeed() {
    const float a = static_cast<float>(engine::Random::Range(150, 210));
    const float f = static_cast<float>(engine::Random::Range(300, 500));
    // The angle is measured from +y, so these launches go downward: 150 degrees with force 400
    // gives (200, -346).
    m_speedX = std::sin(glm::radians(a)) * f;
    m_speedY = std::cos(glm::radians(a)) * f;
}

glm::vec3 GravitySystem::LimitType(glm::vec3 p, float offsetX, float offsetY) const {
    glm::vec3 step(offsetX, offsetY, 0.0f);
    // Strict on both sides, so a point already on the axis may leave it.
    auto crosses = [](float v, float d) {
        return (v < 0.0f && v + d > 0.0f) || (v > 0.0f && v + d < 0.0f);
    };
    // With p.y = 3 and offsetY = -5 the step becomes -3 and ends on the axis.
    if ((type == GravitySystemLimitType::LimitY || type == GravitySystemLimitType::LimitXY) &&
        crosses(p.y, offsetY))
        step.y = -p.y;
    if ((type == GravitySystemLimitType::LimitX || type == GravitySystemLimitType::LimitXY) &&
        crosses(p.x, offsetX))
        step.x = -p.x;
    return step;
}

void GravitySystem::Update() {
    if (isSetSpeed) {
        isSetSpeed = false;
        OnSetSpeed();
    }
    engine::Transform* point = m_gravityPoint.get();
    if (!point) return;
    const float dt = engine::Time::deltaTime();
    const glm::vec3 own = transform().position();
    const glm::vec3 target = point->position();
    float angle = glm::degrees(std::atan2(-(own.x - target.x), -(own.y - target.y)));
    if (angle <= 0.0f) angle += 360.0f;
    const float s = std::sin(glm::radians(angle));
    const float c = std::cos(glm::radians(angle));
    m_speedX += dt * s * m_g;
    m_speedY += dt * c * m_g;
    const glm::vec3 v = point->InverseTransformPoint(own);
    const float d = std::sqrt(v.x * v.x + v.y * v.y);
    const glm::vec3 step = LimitType(v, m_speedX * dt, m_speedY * dt);
    // Trimming on both axes makes the two lengths equal, which counts as arrival.
    if (d > std::sqrt(step.x * step.x + step.y * step.y)) {
        transform().SetLocalPosition(transform().localPosition() + step);
    } else {
        transform().SetPosition(target);
        // Later frames return at the null check above.
        m_gravityPoint = nullptr;
    }
    if (MyDebug::IsLogOn())
        MyDebug::Log("GravitySystem angle " + std::to_string(angle) + " sin " + std::to_string(s) +
                     " cos " + std::to_string(c) + " speed " + std::to_string(m_speedX) + ", " +
                     std::to_string(m_speedY) + " d " + std::to_string(d));
}
