// Composite: a parent that runs its children one at a time in an order (the graph's, or
// one it draws at each start). A child ending with the composite's stop status ends the
// composite with it; when every child has run, the composite ends with its exhausted
// status. Sequences stop on Failure, selectors on Success.
//
// Conditional aborts (sequences and selectors): with Self, while a later child runs, the
// conditionals before it are re-evaluated each tick; with LowerPriority, once the
// composite has ended and its parent composite runs a later child, its conditionals are
// re-evaluated each tick. When one answers differently than it did, the running child of
// the composite (Self) or of the parent (LowerPriority) is interrupted and the composite
// goes on from that conditional with its new answer, in the same tick.
#pragma once

#include <vector>

#include "engine/bt/ParentTask.h"

namespace engine::bt {

class Composite : public ParentTask {
  public:
    int MinChildren() const override { return 0; }
    int MaxChildren() const override { return 1 << 20; }

    AbortType abortType() const { return abort_; }
    void SetAbortType(AbortType type) { abort_ = type; }

  protected:
    Composite(TaskStatus stopOn, TaskStatus exhausted) : stopOn_(stopOn), exhausted_(exhausted) {}

    void OnChildrenSet() override;
    void OnStart() override;
    TaskStatus OnUpdate() override;
    bool CheckAborts() override;

    // Called at each start: may reorder order_ (child indexes by position) and set
    // count_ (how many positions run; the default runs every child in graph order).
    virtual void Arrange() {}
    std::vector<int> order_;
    int count_ = 0;

  private:
    // Goes on after the child at `position` answered `status`.
    void ResumeAt(int position, TaskStatus status);
    TaskStatus ContinueStatus() const {
        return stopOn_ == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Failure;
    }

    TaskStatus stopOn_;
    TaskStatus exhausted_;
    AbortType abort_ = AbortType::None;
    int position_ = 0;
    TaskStatus decided_ = TaskStatus::Inactive;  // the result an abort settled
    std::vector<TaskStatus> statuses_;           // by position, this run
    // By child: the composite heading the child's branch (through decorators) when it
    // aborts lower priorities, else null.
    std::vector<Composite*> lowerPriorityBranch_;
    // By child: the chain from the child down to that composite, for re-entering it.
    std::vector<std::vector<Task*>> branchChain_;
};

}  // namespace engine::bt
