// The background thread: a queue, one job at a time.
#include "engine/loop/BackgroundWork.h"

#include <pthread.h>

namespace engine {

// One worker thread takes jobs from the front of the queue and runs each outside the lock, so
// callers can queue more meanwhile. mutex_ guards the queue and its flags; wake_ makes the worker
// look again, and idle_ lets Drain recheck after each job.
BackgroundWork::BackgroundWork() { thread_ = std::thread([this] { Run(); }); }

BackgroundWork::~BackgroundWork() {
    {
        // stop_ is atomic but still set under the lock: otherwise the worker could test it, miss
        // the wake just before sleeping, and join would hang.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    for (Queued& q : queue_) q.job->done.store(true, std::memory_order_release);
}

BackgroundWork& BackgroundWork::Shared() {
    static BackgroundWork work;
    return work;
}

std::shared_ptr<const BackgroundWork::Job> BackgroundWork::Start(Work work) {
    auto job = std::make_shared<Job>();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(work), job});
    }
    wake_.notify_all();
    return job;
}

void BackgroundWork::Hold(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    wake_.notify_all();
}

void BackgroundWork::Drain() {
    std::unique_lock lock(mutex_);
    held_ = false;
    wake_.notify_all();
    idle_.wait(lock, [this] { return stop_ || (queue_.empty() && !busy_); });
}

void BackgroundWork::Run() {
    pthread_setname_np(pthread_self(), "background");
    while (true) {
        Queued next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || (!held_ && !queue_.empty()); });
            if (stop_) return;
            next = std::move(queue_.front());
            queue_.pop_front();
            // Set under the lock that removed the job, so Drain cannot see an empty queue and an
            // idle worker before the job has run.
            busy_ = true;
        }
        next.work(stop_);
        // A caller that loads done with acquire order and reads true also sees what the job wrote.
        next.job->done.store(true, std::memory_order_release);
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

}  // namespace engine
