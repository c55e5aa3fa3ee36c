// Inverter: reports Failure for its child's Success and Success for its Failure. An
// inverter over a conditional counts as a conditional for conditional aborts.
#pragma once

#include "engine/bt/Decorator.h"

namespace engine::bt {

class Inverter : public Decorator {
  public:
    bool IsGuard() const override { return child().IsGuard(); }

  protected:
    TaskStatus OnUpdate() override { return Flip(Execute(child())); }
    TaskStatus EvaluateGuard() override {
        const TaskStatus s = Flip(Reevaluate(child()));
        if (s != TaskStatus::Running) SetStatus(*this, s);
        return s;
    }

  private:
    static TaskStatus Flip(TaskStatus s) {
        if (s == TaskStatus::Success) return TaskStatus::Failure;
        if (s == TaskStatus::Failure) return TaskStatus::Success;
        return s;
    }
};

}  // namespace engine::bt
