// Repeater: one round of its child at most per tick.
#include "engine/bt/Repeater.h"

#include <string>

namespace engine::bt {

TaskStatus Repeater::OnUpdate() {
    const TaskStatus s = Execute(child());
    if (s == TaskStatus::Running) return s;
    if (endOnFailure && s == TaskStatus::Failure) return s;
    ++rounds_;
    if (count > 0 && rounds_ >= count) return TaskStatus::Success;
    return TaskStatus::Running;
}

std::string Repeater::Describe() const {
    std::string text = "round " + std::to_string(rounds_ + 1);
    if (count > 0) text += " of " + std::to_string(count);
    return text;
}

}  // namespace engine::bt
