#include "common/worker_threads.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace common {
namespace {

class Workers {
  public:
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    bool Run(std::function<void()>& job) {
        {
            std::lock_guard lock(mutex_);
            // Another thread while no thread waits for the jobs already queued.
            if (idle_ <= jobs_.size() && threads_.size() < Worker_Thread_Count()) {
                try {
                    threads_.emplace_back([this] { Serve(); });
                } catch (const std::system_error&) {
                    // No more threads to be had: those started do the work.
                }
            }
            if (threads_.empty()) return false;
            jobs_.push_back(std::move(job));
        }
        ready_.notify_one();
        return true;
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
    }

  private:
    void Serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
            lock.unlock();
            job();
            job = nullptr;  // what the job held is freed as part of it
            lock.lock();
            --running_;
            if (jobs_.empty() && running_ == 0) ended_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable ended_;  // the last job queued or running ended
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    std::size_t running_ = 0;
    bool stopping_ = false;
};

Workers& The_Workers() {
    static Workers workers;
    return workers;
}

}  // namespace

std::size_t Worker_Thread_Count() {
    static const std::size_t count = [] {
        // The processors this process is allowed, which a machine's count overstates for a program pinned to
        // a few of them.
        std::size_t processors = std::thread::hardware_concurrency();
        cpu_set_t allowed;
        if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = CPU_COUNT(&allowed);
        return processors == 0 ? Max_Worker_Threads
                               : std::clamp<std::size_t>(processors, 1, Max_Worker_Threads);
    }();
    return count;
}

bool Run_On_Worker(std::function<void()> job) {
    return The_Workers().Run(job);
}

void Wait_For_Workers() {
    The_Workers().Wait();
}

}  // namespace common
