// ParentTask: a task with children, the base of composites (any number of children, run
// by a rule of their own) and decorators (one child whose result they change or repeat).
// A parent ticks a child through Execute, which starts and ends it as needed.
#pragma once

#include <vector>

#include "engine/bt/Task.h"

namespace engine::bt {

class ParentTask : public Task {
  public:
    const std::vector<Task*>& children() const { return children_; }
    // How many children a graph may give the task.
    virtual int MinChildren() const = 0;
    virtual int MaxChildren() const = 0;
    // Whether a graph may give the task an "abort" type.
    virtual bool SupportsAborts() const { return false; }

  protected:
    // Called once the children are attached, before any hook: size per-child state here.
    virtual void OnChildrenSet() {}
    // Ends every running child (and what runs below it).
    void InterruptChildren();
    // Default: look below every running child.
    bool CheckAborts() override;

  private:
    friend class Task;
    friend class GraphBuilder;
    std::vector<Task*> children_;
};

}  // namespace engine::bt
