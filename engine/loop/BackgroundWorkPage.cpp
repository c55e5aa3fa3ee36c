// BackgroundWork in the browser (the web build compiles this file instead of the threaded
// one): the page's build has no threads, so a job runs on the main thread when it is
// started, or when a hold is released. Callers see the same thing as on the desktop: the
// job's `done` turns true once it has run, jobs run one at a time in the order started,
// and a held queue waits.
#include "engine/loop/BackgroundWork.h"

namespace engine {

BackgroundWork::BackgroundWork() = default;

BackgroundWork::~BackgroundWork() {
    stop_ = true;
    for (Queued& q : queue_) q.job->done.store(true, std::memory_order_release);
}

BackgroundWork& BackgroundWork::Shared() {
    static BackgroundWork work;
    return work;
}

std::shared_ptr<const BackgroundWork::Job> BackgroundWork::Start(Work work) {
    auto job = std::make_shared<Job>();
    queue_.push_back({std::move(work), job});
    Run();
    return job;
}

void BackgroundWork::Hold(bool held) {
    held_ = held;
    Run();
}

void BackgroundWork::Drain() {
    held_ = false;
    Run();
}

// Runs the queued jobs unless held; a job that starts another runs it after itself.
void BackgroundWork::Run() {
    if (busy_) return;
    busy_ = true;
    while (!held_ && !stop_ && !queue_.empty()) {
        Queued next = std::move(queue_.front());
        queue_.pop_front();
        next.work(stop_);
        next.job->done.store(true, std::memory_order_release);
    }
    busy_ = false;
}

}  // namespace engine
