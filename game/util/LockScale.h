// LockScale: undoes a target's stretch along z on its own object: local scale
// (1 / the target's local z scale, 2.2, 1), so a mark on a stretched part keeps its size.
// A target of z scale 0 leaves the scale as it is (it cannot be undone).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class LockScale : public MyBehaviour {
  public:
    engine::Ref<engine::GameObject> m_target;

  protected:
    void LateUpdate() override;
};
