// InverseRotate: undoes a target's local turn on its own object (its local Euler angles are
// the target's, negated), so a child of a spinning object keeps still.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class InverseRotate : public MyBehaviour {
  public:
    engine::Ref<engine::GameObject> m_target;

  protected:
    void LateUpdate() override;
};
