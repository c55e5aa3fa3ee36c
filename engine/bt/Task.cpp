// The task base: accessors and the run, interrupt and re-evaluation steps parents use.
#include "engine/bt/Task.h"

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/Conditional.h"
#include "engine/bt/ParentTask.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

namespace engine::bt {

// Drives tasks through their life on behalf of their parents. Execute starts a task unless it is
// running, ticks it once and ends it when it answers, while Interrupt ends a running one early.
// Both rely on End, which sets the status before calling OnEnd, so the hook can tell a finished
// task from an interrupted one.
const char* TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Inactive:
            return "Inactive";
        case TaskStatus::Failure:
            return "Failure";
        case TaskStatus::Success:
            return "Success";
        case TaskStatus::Running:
            return "Running";
    }
    return "?";
}

const char* AbortTypeName(AbortType type) {
    switch (type) {
        case AbortType::None:
            return "None";
        case AbortType::Self:
            return "Self";
        case AbortType::LowerPriority:
            return "LowerPriority";
        case AbortType::Both:
            return "Both";
    }
    return "?";
}

BehaviorTree& Task::owner() const {
    SR_ASSERT(owner_ != nullptr, "a task asked for its tree before the tree built it");
    return *owner_;
}

GameObject& Task::gameObject() const { return owner().gameObject(); }

namespace {
const detail::NodeInfo& NoNode() {
    // Static because label() and its siblings return references into it when a task has no node_.
    static const detail::NodeInfo none;
    return none;
}
}  // namespace

int Task::nodeId() const { return (node_ ? *node_ : NoNode()).id; }
const std::string& Task::label() const { return (node_ ? *node_ : NoNode()).label; }
const std::string& Task::typeName() const { return (node_ ? *node_ : NoNode()).typeName; }
const std::string& Task::graphName() const { return (node_ ? *node_ : NoNode()).graph; }
int Task::depth() const { return (node_ ? *node_ : NoNode()).depth; }

TaskStatus Task::Execute(Task& task) {
    // A task that ended earlier still holds Success or Failure, so it starts afresh here; only
    // Running carries on without OnStart.
    if (task.status_ != TaskStatus::Running) Begin(task);
    TaskStatus s = task.OnUpdate();
    // Anything but the three answers is taken as a failure rather than trusted.
    if (s != TaskStatus::Success && s != TaskStatus::Running) s = TaskStatus::Failure;
    if (s != TaskStatus::Running) End(task, s);
    return s;
}

void Task::End(Task& task, TaskStatus status) {
    task.status_ = status;
    task.OnEnd();
}

void Task::Begin(Task& task) {
    task.status_ = TaskStatus::Running;
    task.OnStart();
}

void Task::Interrupt(Task& task) {
    if (task.status_ != TaskStatus::Running) return;
    // Children go first, so this task's status still reads Running while their OnEnd hooks run.
    if (auto* parent = dynamic_cast<ParentTask*>(&task)) parent->InterruptChildren();
    End(task, TaskStatus::Inactive);
}

TaskStatus Task::Reevaluate(Task& guard) { return guard.EvaluateGuard(); }

TaskStatus Conditional::EvaluateGuard() {
    Begin(*this);
    TaskStatus s = OnUpdate();
    if (s != TaskStatus::Success && s != TaskStatus::Running) s = TaskStatus::Failure;
    // Running counts as no answer: the caller receives it, but the status falls back to Inactive
    // so that the guard is not left running after the check.
    End(*this, s == TaskStatus::Running ? TaskStatus::Inactive : s);
    return s;
}

void ParentTask::InterruptChildren() {
    for (Task* child : children_)
        if (child->status_ == TaskStatus::Running) Interrupt(*child);
}

bool ParentTask::CheckAborts() {
    // The search stops at the first child that reports an abort, so later siblings are not checked
    // in this call.
    for (Task* child : children_)
        if (child->status_ == TaskStatus::Running && CheckAbortsBelow(*child)) return true;
    return false;
}

}  // namespace engine::bt
