// ChangeLayerState: ties a companion object to its own object: the companion is
// activated and deactivated with it and destroyed with it (a building and its label on
// the interface, which lives elsewhere in the scene).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class ChangeLayerState : public MyBehaviour {
  public:
    engine::Ref<engine::GameObject> m_follow;  // the companion, none at first

    void SetFollow(engine::GameObject* follow);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Destroy() override;
};
