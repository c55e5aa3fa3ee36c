// MyConditional: base of the opponents' conditional tasks, the twin of MyAction for the
// leaf kind conditional aborts re-evaluate.
#pragma once

#include "engine/bt/Conditional.h"
#include "game/ai/ControlledBuilding.h"

class MyConditional : public engine::bt::Conditional {
  public:
    ItemBuilding* m_Control() { return ControlledBuilding::Find(*this, _control, isLoading); }

  protected:
    engine::Ref<ItemBuilding> _control;
    bool isLoading = false;
};
