// MyConditional: base of the opponents' conditional tasks, the twin of MyAction for the
// leaf kind conditional aborts re-evaluate.
#pragma once

#include "engine/bt/Conditional.h"
#include "game/ai/ControlledBuilding.h"

class MyConditional : public engine::bt::Conditional {
  public:
    ItemBuilding* m_Control() { return ControlledBuilding::Find(*this, _control, isLoading); }

  protected:
    // Success while the task's building passes `test`; Failure when it fails it, or
    // without a building.
    template <class Test>
    engine::bt::TaskStatus BuildingPasses(Test&& test) {
        ItemBuilding* building = m_Control();
        if (!building || !building->info()) return engine::bt::TaskStatus::Failure;
        return test(*building) ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Failure;
    }

    engine::Ref<ItemBuilding> _control;
    bool isLoading = false;
};
