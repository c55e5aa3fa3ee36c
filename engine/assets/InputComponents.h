// InputComponents: the field tables of the component types of engine/input, for templates and the
// level editor: BoxCollider, SphereCollider and Rigidbody.
#pragma once

namespace engine {

class ComponentRegistry;

class InputComponents {
public:
    static void Register(ComponentRegistry& registry);
};

}  // namespace engine
