// Parallel: ticks every child each tick, in order. With the policy All (the default) it
// fails as soon as a child fails and succeeds once every child has succeeded; with One it
// succeeds as soon as a child succeeds and fails once every child has failed. Children
// still running when it decides are interrupted.
#pragma once

#include <vector>

#include "engine/bt/ParentTask.h"

namespace engine::bt {

class Parallel : public ParentTask {
  public:
    enum class Policy { All = 0, One = 1 };
    Policy policy = Policy::All;

    int MinChildren() const override { return 0; }
    int MaxChildren() const override { return 1 << 20; }

  protected:
    void OnChildrenSet() override { done_.assign(children().size(), TaskStatus::Inactive); }
    void OnStart() override;
    TaskStatus OnUpdate() override;

  private:
    std::vector<TaskStatus> done_;  // by child, this run
};

}  // namespace engine::bt
