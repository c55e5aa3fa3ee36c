// Task: a node of a behaviour tree. Leaves are actions and conditionals (Action.h,
// Conditional.h); parents are composites and decorators (ParentTask.h). A game task
// derives from Action or Conditional, overrides the hooks it needs and is registered by
// type name with its serialized fields (TaskRegistry.h).
//
// Hooks, in the order the tree calls them:
//   OnAwake   once, when the tree builds its tasks from a graph (the set-up)
//   OnStart   each time the task starts running
//   OnUpdate  each tick while it runs: Success, Failure or Running
//   OnEnd     when it stops, finished or interrupted (then status() reads Inactive)
//   OnPause   when the tree pauses (true) and resumes (false) while the task runs
#pragma once

#include <string>

#include "engine/bt/TaskStatus.h"

namespace engine {
class GameObject;
}

namespace engine::bt {

class BehaviorTree;
class ParentTask;

namespace detail {
// What a graph says about one node; shared by every tree built from the graph.
struct NodeInfo {
    int id = 0;
    std::string label;     // the node's "name", else its type name
    std::string typeName;  // the registered task type
    std::string graph;     // the graph the node was written in (sub-trees name theirs)
    int depth = 0;         // the root is 0
};
}  // namespace detail

class Task {
  public:
    Task() = default;
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // The tree running the task, and the scene object that tree lives on.
    BehaviorTree& owner() const;
    GameObject& gameObject() const;

    TaskStatus status() const { return status_; }
    bool running() const { return status_ == TaskStatus::Running; }
    ParentTask* parent() const { return parent_; }
    int nodeId() const;
    const std::string& label() const;
    const std::string& typeName() const;
    const std::string& graphName() const;
    int depth() const;

    // Conditionals, and inverters of one, are what conditional aborts re-evaluate.
    virtual bool IsGuard() const { return false; }
    // Checked once when a graph is read, with the fields set and the children attached, on
    // a probe that belongs to no tree (so it must not ask for owner()): the problem as one
    // phrase ("weights: 2 given for 3 children"), or "" when fine.
    virtual std::string CheckSetup() const { return {}; }
    // The task's state in a few words for the developer view ("0.8 s left"), or "".
    virtual std::string Describe() const { return {}; }

  protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}
    virtual void OnPause(bool /*paused*/) {}

    // For parents: runs a child for one tick (starting it first unless it is running,
    // ending it when it finishes) and returns its status.
    static TaskStatus Execute(Task& task);
    // Ends a running task and its running descendants, deepest first (OnEnd with status
    // Inactive); a task that is not running is left alone.
    static void Interrupt(Task& task);
    // Starts a task without ticking it (a branch re-entered by an abort).
    static void Begin(Task& task);
    // Ends a started task with `status` (OnEnd runs).
    static void End(Task& task, TaskStatus status);
    // Records a status without running a hook (a guard's decorator shows its answer).
    static void SetStatus(Task& task, TaskStatus status) { task.status_ = status; }
    // Runs a guard once, start to end, and returns its answer (Running: no answer).
    static TaskStatus Reevaluate(Task& guard);
    // Lets a parent look for conditional aborts below a child.
    static bool CheckAbortsBelow(Task& task) { return task.CheckAborts(); }

    virtual TaskStatus EvaluateGuard() { return TaskStatus::Running; }
    // Re-evaluates watched conditionals below this running task; true when one changed
    // its answer and the abort was made.
    virtual bool CheckAborts() { return false; }

  private:
    friend class BehaviorTree;
    friend class ParentTask;
    friend class GraphBuilder;
    BehaviorTree* owner_ = nullptr;
    ParentTask* parent_ = nullptr;
    const detail::NodeInfo* node_ = nullptr;
    TaskStatus status_ = TaskStatus::Inactive;
};

}  // namespace engine::bt
