// MyAction: base of the opponents' action tasks. Every game task acts for the building
// whose tree runs it; m_Control finds that building once per task instance.
#pragma once

#include "engine/bt/Action.h"
#include "game/ai/ControlledBuilding.h"

class MyAction : public engine::bt::Action {
  public:
    // The building the task's tree belongs to, or none (searched for once).
    ItemBuilding* m_Control() { return ControlledBuilding::Find(*this, _control, isLoading); }

  protected:
    engine::Ref<ItemBuilding> _control;
    bool isLoading = false;
};
