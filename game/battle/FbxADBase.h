// FbxADBase: a weapon or shield part carried by a soldier. When its soldier is hit the
// part is thrown off: a physics body with an upward impulse, removed after 4 seconds, the
// part itself after 8. Soldiers' parts come from a pool by template, and go back to it
// instead of being destroyed.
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
    int m_poolKind = -1;  // its template's place in the part pool; -1 outside the pool
    bool m_merged = false;  // its pieces draw from one renderer (done once, when made)
    bool m_roomForBody = false;  // its body's object has room for the body of a throw

    void AddFroce();
    // Back to the pool of its class, as the template made it (no body, no throw pending,
    // out of the restart-destroy group while parked). A part made outside the pool is
    // destroyed.
    virtual void Recycle() = 0;

  protected:
    // Template `id` under `parent` (reset local placement); its first T, or nullptr.
    template <class T>
    static T* CreatePart(engine::Transform* parent, const std::string& id);

    // Recycle's common half: the body and pending throw go, the marker leaves its group.
    void Park();
    // Taken from the pool: the marker joins its group again, as a new part's does.
    void Unpark();

  private:
    void RemoveBody();
    engine::Ref<engine::Rigidbody> m_body;
};
