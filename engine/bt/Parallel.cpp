// Parallel: every unfinished child each tick; the policy decides when it ends.
#include "engine/bt/Parallel.h"

#include <algorithm>

namespace engine::bt {

// Ticks unfinished children in order and keeps each result in done_, which is cleared at every
// start so that a new run ticks them all again.
void Parallel::OnStart() { std::fill(done_.begin(), done_.end(), TaskStatus::Inactive); }

TaskStatus Parallel::OnUpdate() {
    const TaskStatus decisive = policy == Policy::All ? TaskStatus::Failure : TaskStatus::Success;
    bool running = false;
    for (std::size_t i = 0; i < children().size(); ++i) {
        if (done_[i] == TaskStatus::Success || done_[i] == TaskStatus::Failure) continue;
        const TaskStatus s = Execute(*children()[i]);
        done_[i] = s;
        if (s == decisive) {
            InterruptChildren();
            return s;
        }
        if (s == TaskStatus::Running) running = true;
    }
    if (running) return TaskStatus::Running;
    // A deciding result has returned above, so here the children all gave the opposite one; with
    // no children, All succeeds and One fails.
    return policy == Policy::All ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace engine::bt
