// Sequence: runs its children in order until one fails. Fails with the first failure,
// succeeds when every child succeeded (an empty sequence succeeds). Takes conditional aborts.
#pragma once

#include "engine/bt/Composite.h"

namespace engine::bt {

class Sequence : public Composite {
  public:
    Sequence() : Composite(TaskStatus::Failure, TaskStatus::Success) {}
    bool SupportsAborts() const override { return true; }
};

}  // namespace engine::bt
