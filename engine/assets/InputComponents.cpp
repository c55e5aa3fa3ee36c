// Field tables of the hit areas and the physics body.
#include "engine/assets/InputComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Rigidbody.h"
#include "engine/input/SphereCollider.h"

namespace engine {

void InputComponents::Register(ComponentRegistry& registry) {
    registry.Register<BoxCollider>("BoxCollider").Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
    registry.Register<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    // floorHeight defaults to minus infinity, which JSON cannot write: leave it out for none.
    registry.Register<Rigidbody>("Rigidbody")
        .Field("velocity", &Rigidbody::velocity)
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("floorHeight", &Rigidbody::floorHeight);
}

}  // namespace engine
