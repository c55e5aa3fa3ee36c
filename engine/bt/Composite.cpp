// Composites: the in-order run shared by sequences, selectors and the random selector,
// and the two kinds of conditional abort.
#include "engine/bt/Composite.h"

#include "engine/bt/Decorator.h"

namespace engine::bt {

namespace {
// Running and Inactive both count as no answer, so a child that has not run yet, or is still
// running, is passed over by the abort checks.
bool Finished(TaskStatus s) { return s == TaskStatus::Success || s == TaskStatus::Failure; }
}  // namespace

void Composite::OnChildrenSet() {
    const std::size_t n = children().size();
    order_.resize(n);
    for (std::size_t i = 0; i < n; ++i) order_[i] = static_cast<int>(i);
    count_ = static_cast<int>(n);
    statuses_.assign(n, TaskStatus::Inactive);
    lowerPriorityBranch_.assign(n, nullptr);
    branchChain_.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
        // Decorators may stand between this composite and the one heading the branch.
        std::vector<Task*> chain{children()[i]};
        // The walk ends at the first task that is not a decorator. For a child made of two
        // decorators over a sequence, the chain holds all three, sequence last.
        while (auto* decorator = dynamic_cast<Decorator*>(chain.back()))
            chain.push_back(&decorator->child());
        auto* head = dynamic_cast<Composite*>(chain.back());
        if (head && head->SupportsAborts() && AbortsLowerPriority(head->abort_)) {
            lowerPriorityBranch_[i] = head;
            branchChain_[i] = std::move(chain);
        }
    }
}

void Composite::OnStart() {
    position_ = 0;
    decided_ = TaskStatus::Inactive;
    count_ = static_cast<int>(children().size());
    Arrange();
    std::fill(statuses_.begin(), statuses_.end(), TaskStatus::Inactive);
}

TaskStatus Composite::OnUpdate() {
    // Set when an abort has already settled the result, so that no further child runs before it is
    // reported.
    if (decided_ != TaskStatus::Inactive) return decided_;
    while (position_ < count_) {
        const TaskStatus s = Execute(*children()[static_cast<std::size_t>(order_[position_])]);
        statuses_[position_] = s;
        if (s == TaskStatus::Running) return s;
        if (s == stopOn_) return s;
        ++position_;
    }
    return exhausted_;
}

// Positions after the changed one lose their answers, since they belong to a run that is being
// replaced. In a sequence of three, Success at position 0 goes on at 1, Success at 2 settles
// Success, and Failure at any position settles Failure.
void Composite::ResumeAt(int position, TaskStatus status) {
    for (int p = position; p < count_; ++p) statuses_[p] = TaskStatus::Inactive;
    statuses_[position] = status;
    position_ = position;
    decided_ = TaskStatus::Inactive;
    if (status == stopOn_) {
        decided_ = status;
        return;
    }
    position_ = position + 1;
    if (position_ >= count_) decided_ = exhausted_;
}

bool Composite::CheckAborts() {
    // Positions before the running one, in priority order: the first changed answer wins.
    const int upTo = position_ < count_ ? position_ : count_;
    for (int p = 0; p < upTo; ++p) {
        if (!Finished(statuses_[p])) continue;
        const std::size_t child = static_cast<std::size_t>(order_[p]);
        Task& task = *children()[child];
        if (AbortsSelf(abort_) && SupportsAborts() && task.IsGuard()) {
            const TaskStatus now = Reevaluate(task);
            if (Finished(now) && now != statuses_[p]) {
                InterruptChildren();
                ResumeAt(p, now);
                return true;
            }
        }
        Composite* branch = lowerPriorityBranch_[child];
        if (!branch) continue;
        // The branch keeps its answers after it ends, and these are what the new ones are compared
        // with. A branch that has not run holds only Inactive and is skipped.
        for (int k = 0; k < branch->count_; ++k) {
            if (!Finished(branch->statuses_[k])) continue;
            Task& guard = *branch->children()[static_cast<std::size_t>(branch->order_[k])];
            if (!guard.IsGuard()) continue;
            const TaskStatus now = Reevaluate(guard);
            if (!Finished(now) || now == branch->statuses_[k]) continue;
            // The branch runs again from the changed conditional: its parent gives up what
            // runs now, re-enters the branch and the branch takes the earlier answers as given.
            InterruptChildren();
            for (int q = p; q < count_; ++q) statuses_[q] = TaskStatus::Inactive;
            position_ = p;
            decided_ = TaskStatus::Inactive;
            for (Task* t : branchChain_[child]) Begin(*t);
            // OnStart clears statuses_, so the earlier answers are filled in only after the chain
            // has begun. With k = 2 in a sequence, positions 0 and 1 become Success, because only
            // that lets it reach position 2.
            for (int q = 0; q < k; ++q) branch->statuses_[q] = branch->ContinueStatus();
            branch->ResumeAt(k, now);
            return true;
        }
    }
    // No answer changed at this level, so the check goes down into the running child, which makes
    // aborts nearer the root win.
    if (position_ < count_) {
        Task& running = *children()[static_cast<std::size_t>(order_[position_])];
        if (running.running()) return CheckAbortsBelow(running);
    }
    return false;
}

}  // namespace engine::bt
