// TaskStatus and AbortType: the statuses a behaviour-tree task reports and the conditional
// aborts a sequence or selector can watch for. The numbers of the statuses are the ones
// graphs and logs show (1 Failure, 2 Success, 3 Running).
#pragma once

namespace engine::bt {

enum class TaskStatus {
    Inactive = 0,  // not run yet in this run of its parent, or ended by an interruption
    Failure = 1,
    Success = 2,
    Running = 3,
};

// "Inactive", "Failure", "Success", "Running".
const char* TaskStatusName(TaskStatus status);

// Which running tasks a composite may interrupt when one of its conditionals changes its
// answer: its own running child (Self), the running tasks after it under its parent
// composite (LowerPriority), or both.
enum class AbortType { None = 0, Self = 1, LowerPriority = 2, Both = 3 };

// "None", "Self", "LowerPriority", "Both".
const char* AbortTypeName(AbortType type);

inline bool AbortsSelf(AbortType type) {
    return type == AbortType::Self || type == AbortType::Both;
}
inline bool AbortsLowerPriority(AbortType type) {
    return type == AbortType::LowerPriority || type == AbortType::Both;
}

}  // namespace engine::bt
