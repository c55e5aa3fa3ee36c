// PositionEventParent: the moving half of a follow group built over the bus: when told
// (FindPositionSon), it raises its group's event with itself, every PositionEventSon
// listening joins it, and from then on whatever it moves is added to its sons' world
// positions, and their PositionFollow components take their step.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"
#include "game/util/PositionEvent.h"

class PositionFollow;

class PositionEventParent : public MyBehaviour {
  public:
    PositionEvent m_Event = PositionEvent::EventDef;
    std::vector<engine::Ref<engine::GameObject>> m_sons;
    std::vector<engine::Ref<PositionFollow>> m_followsons;

    // Records its position and calls its sons (the group's event, with itself).
    void FindPositionSon();
    // The step at once: when moved, move the sons by as much and step their followers.
    void SetPosition();
    // Records the current position without moving anyone.
    void Reset();

  protected:
    void OnCreated() override;
    void LateUpdate() override { SetPosition(); }

  private:
    glm::vec3 m_last{0.0f};
    glm::vec3 m_lastOffset{0.0f};
};
