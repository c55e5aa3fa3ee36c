// Camera maths. The world is left-handed (+Z forward), so the projection is the
// left-handed one mapping depth to GL's -1..1 clip range.
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/EnabledRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"

namespace engine {

const std::vector<Camera*>& Camera::All() { return EnabledRegistry<Camera>::Of().items(); }

Camera* Camera::main() {
    // Cameras of the active scene first: another scene's camera (a loading scene, a
    // benchmark's second world) must not pick touches for this one.
    const Scene* active = Scene::Active();
    Camera* best = nullptr;
    for (Camera* c : All()) {
        if (active && &c->gameObject().scene() != active) continue;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

void Camera::OnEnable() { EnabledRegistry<Camera>::Of().Add(this); }
void Camera::OnDisable() { EnabledRegistry<Camera>::Of().Remove(this); }

glm::vec3 Camera::forward() const { return transform().forward(); }

glm::mat4 Camera::viewMatrix() const {
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(transform().rotation()));
    return rotation * glm::translate(glm::mat4(1.0f), -transform().position());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::viewProjection() const {
    const float aspect = float(Screen::width()) / float(Screen::height());
    return projectionMatrix(aspect) * viewMatrix();
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(float(Screen::width()) / float(Screen::height())) * view;
    // Points behind the camera still get a mirrored position, as editors do; z tells.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    const glm::vec2 ndc{clip.x / w, clip.y / w};
    return {(ndc.x + 1.0f) * 0.5f * float(Screen::width()), (ndc.y + 1.0f) * 0.5f * float(Screen::height()), view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::mat4 inverse = glm::inverse(viewProjection());
    const glm::vec2 ndc{screen.x / float(Screen::width()) * 2.0f - 1.0f, screen.y / float(Screen::height()) * 2.0f - 1.0f};
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = glm::vec3(nearPoint);
    ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
    return ray;
}

}  // namespace engine
