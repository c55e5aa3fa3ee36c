// Camera: a perspective camera placed by its Transform (looks along +Z). Screen points are
// pixels with the origin at the bottom left, y up; the z of WorldToScreenPoint is the
// distance in front of the camera (negative behind it).
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool clearColor = true;
    int depth = 0;                    // cameras draw in increasing depth
    unsigned int cullingMask = ~0u;   // bit n set: objects of layer n are drawn

    // The enabled camera of the active scene with the lowest depth, or nullptr.
    static Camera* main();
    static const std::vector<Camera*>& All();

    glm::vec3 forward() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // For the current Screen size.
    glm::mat4 viewProjection() const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
