// MyAction: base of the opponents' action tasks. Every game task acts for the building
// whose tree runs it; m_Control finds that building once per task instance.
#pragma once

#include "engine/bt/Action.h"
#include "game/ai/ControlledBuilding.h"
#include "game/battle/CityFun.h"

class MyAction : public engine::bt::Action {
  public:
    // The building the task's tree belongs to, or none (searched for once).
    ItemBuilding* m_Control() { return ControlledBuilding::Find(*this, _control, isLoading); }

  protected:
    // Links the task's building to `target` unless it has no building, no target, the
    // link already, or the rules refuse it.
    void LinkTo(ItemBuilding* target) {
        ItemBuilding* building = m_Control();
        if (building && building->info() && target && !building->info()->IsLinkBuilding(target))
            CityFun::LinkBuilding(building, target);
    }

    engine::Ref<ItemBuilding> _control;
    bool isLoading = false;
};
