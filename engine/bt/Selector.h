// Selector: runs its children in order until one succeeds. Succeeds with the first
// success, fails when every child failed (an empty selector fails). Takes conditional aborts.
#pragma once

#include "engine/bt/Composite.h"

namespace engine::bt {

class Selector : public Composite {
  public:
    Selector() : Composite(TaskStatus::Success, TaskStatus::Failure) {}
    bool SupportsAborts() const override { return true; }
};

}  // namespace engine::bt
