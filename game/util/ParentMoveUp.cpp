// The lift out of the template.
#include "game/util/ParentMoveUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/framework/DelayFunction.h"

// Waits one fixed step after the first frame, then reparents the object and destroys this
// component, not the object.
void ParentMoveUp::OnStart() {
    DelayFunction::Static_RunFunctionForFixed(
        DelayFunction::VoidDelegate(this, &ParentMoveUp::MoveUp), &gameObject(), 1);
}

void ParentMoveUp::MoveUp() {
    engine::Transform* ancestor = transform().parent();
    // Layer 0 stays with the direct parent, 1 takes the grandparent, and a larger value stops at
    // the root.
    for (int i = 0; ancestor && i < layer && ancestor->parent(); ++i) ancestor = ancestor->parent();
    if (ancestor) transform().SetParent(ancestor, /*worldPositionStays=*/true);
    engine::Destroy(this);
}
