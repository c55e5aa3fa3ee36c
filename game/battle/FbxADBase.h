// FbxADBase: a weapon or shield part carried by a soldier. When its soldier is hit the
// part is thrown off: a physics body with an upward impulse, removed after 4 seconds, the
// part itself after 8.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

namespace engine {
class Rigidbody;
}

class FbxADBase : public MyBehaviour {
  public:
    engine::Ref<engine::Transform> m_rigidbody;  // the node that takes the physics body

    void AddFroce();

  protected:
    // Template `id` under `parent` (reset local placement); its first T, or nullptr.
    template <class T>
    static T* CreatePart(engine::Transform* parent, const std::string& id);

  private:
    void RemoveBody();
    engine::Ref<engine::Rigidbody> m_body;
};
