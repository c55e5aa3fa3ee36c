// LockPosition: keeps its object's local height at a target's local height (x and z stay).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class LockPosition : public MyBehaviour {
  public:
    engine::Ref<engine::GameObject> m_target;

  protected:
    void LateUpdate() override;
};
