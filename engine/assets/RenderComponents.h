// RenderComponents: the field tables of the component types of engine/render, for templates and the
// level editor: Camera, Light, MeshRenderer (a primitive mesh by name and a material), ParticleSystem and Animator.
#pragma once

namespace engine {

class ComponentRegistry;

class RenderComponents {
public:
    static void Register(ComponentRegistry& registry);
};

}  // namespace engine
