// BackgroundWork: a thread for slow work that must not hold a frame (unpacking and hashing a
// downloaded pack, reading a large version file). Jobs run one at a time, in the order they
// were started; the main thread sees a job's `done` once it ran and then reads what the job
// wrote. Jobs must not touch the scene, the log or anything else the main thread uses while
// they run: they take copies and hand results back. Closing drops the jobs not started and
// asks the running one to stop (it reads `stop`).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundWork {
  public:
    struct Job {
        std::atomic<bool> done{false};
    };
    using Work = std::function<void(const std::atomic<bool>& stop)>;

    BackgroundWork();
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // The process-wide thread the game's services share.
    static BackgroundWork& Shared();

    // Queues `work`; the job's `done` turns true once it has run (or was dropped at closing).
    std::shared_ptr<const Job> Start(Work work);

    // While held, queued jobs wait (tests show that frames go on without them).
    void Hold(bool held);
    // Blocks until every queued job has run (tests, between cases); releases a hold.
    void Drain();

  private:
    struct Queued {
        Work work;
        std::shared_ptr<Job> job;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Queued> queue_;
    bool held_ = false;
    bool busy_ = false;  // a job is running
    std::condition_variable idle_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace engine
