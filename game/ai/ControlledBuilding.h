// ControlledBuilding: how a task finds its building: from the object of the tree running
// it up through the parents, the first ItemBuilding. Sub-trees hang below the tree that
// entered them, so they find the same building. The answer, found or not, is kept.
#pragma once

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/battle/ItemBuilding.h"

class ControlledBuilding {
  public:
    static ItemBuilding* Find(const engine::bt::Task& task, engine::Ref<ItemBuilding>& control,
                              bool& isLoading) {
        if (control || isLoading) return control.get();
        isLoading = true;
        control = task.gameObject().GetComponentInParent<ItemBuilding>();
        return control.get();
    }
};
