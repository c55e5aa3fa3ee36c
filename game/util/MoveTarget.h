// MoveTarget: after OnPlay, eases its object toward a scene object every frame (5 per
// second of the remaining way), aiming just above it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class MoveTarget : public MyBehaviour {
  public:
    engine::Ref<engine::GameObject> m_target;

    void OnPlay(engine::GameObject* target) { m_target = target; }

  protected:
    void Update() override;
};
