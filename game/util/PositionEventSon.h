// PositionEventSon: the following half of a follow group built over the bus: it listens
// to its group's event and joins the parent that raises it (only the first, unless
// isMul), bringing its object and the PositionFollow components on and below it.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"
#include "game/util/PositionEvent.h"

class PositionEventParent;
class PositionFollow;

class PositionEventSon : public MyBehaviour {
  public:
    PositionEvent m_Event = PositionEvent::EventDef;
    bool isMul = false;  // keep listening after the first parent
    engine::Ref<PositionEventParent> parent;
    std::vector<engine::Ref<PositionFollow>> follows;

    // The group's handler; the argument is the calling PositionEventParent.
    void OnParent(const std::any& obj);

  protected:
    void RegistEvent() override;
    void RemoveEvent() override;

  private:
    // Every parent joined (several with isMul), left when the son is destroyed.
    std::vector<engine::Ref<PositionEventParent>> m_joined;
};
