// UntilFailure: runs its child again each time it succeeds (a new round on the next tick)
// and fails when it fails.
#pragma once

#include "engine/bt/Decorator.h"

namespace engine::bt {

class UntilFailure : public Decorator {
  protected:
    TaskStatus OnUpdate() override {
        return Execute(child()) == TaskStatus::Failure ? TaskStatus::Failure : TaskStatus::Running;
    }
};

}  // namespace engine::bt
