// Facing the camera.
#include "game/util/LookatCamera.h"

#include "engine/render/Camera.h"

void LookatCamera::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform& t = transform();
    t.LookAt(camera->transform().position());
    const glm::vec3 e = t.eulerAngles();
    // Dropping the pitch keeps the object from tilting; the half turn takes a yaw of 30 to 210.
    t.SetEulerAngles({0.0f, e.y + 180.0f, e.z});
}
