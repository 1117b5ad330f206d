// A few worker threads for the work a program hands off while it goes on computing (the result file's
// text, its writing and flushing, freeing what a run is done with). They are started as work comes and kept
// until the process ends: starting a thread costs as much as the work handed to it.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

namespace common {

// The most worker threads a program starts anywhere: the caller computes on one core, these keep up with
// it on others.
inline constexpr std::size_t Max_Worker_Threads = 3;
// The worker threads this process starts: Max_Worker_Threads, or one for each processor it may run on where
// it may run on fewer (threads beyond those would only take turns with the others).
std::size_t Worker_Thread_Count();

// Runs `job` on a worker thread. False when no thread could be started: the job was not taken, and the
// caller does the work itself.
bool Run_On_Worker(std::function<void()> job);

// Returns once every job handed to the workers so far has ended: at once when none is queued or running.
void Wait_For_Workers();

// Parts of one job (the statement reader's large passes) run side by side on the worker threads
// and the caller's own: starting a thread for each reading costs more than a part of a statement of a few
// megabytes takes, so the workers that are kept are asked instead.
//
// Runs part(0) .. part(count - 1), each once, on this thread and on up to `helpers` worker threads, and
// returns once every part has run. A part no worker has taken by the time this thread is free is run here,
// so the work never waits on a worker busy with other jobs. `part` must not throw.
template <class Part>
void Run_Parts(std::size_t count, std::size_t helpers, Part& part) {
    // What a worker's job shares with this call: a job that starts only after the call has returned finds no
    // part left and touches nothing else.
    struct Shared {
        std::mutex mutex;
        std::condition_variable ended;
        std::size_t next = 0;     // the next part no thread has taken
        std::size_t running = 0;  // parts a worker has taken and not yet run
    };
    std::shared_ptr<Shared> shared;
    try {
        shared = std::make_shared<Shared>();
        helpers = std::min({helpers, Worker_Thread_Count(), count > 0 ? count - 1 : 0});
        for (std::size_t k = 0; k < helpers; ++k) {
            const bool taken = Run_On_Worker([shared, run = &part, count] {
                for (;;) {
                    std::size_t k;
                    {
                        std::lock_guard<std::mutex> lock(shared->mutex);
                        if (shared->next >= count) return;
                        k = shared->next++;
                        ++shared->running;
                    }
                    (*run)(k);
                    std::lock_guard<std::mutex> lock(shared->mutex);
                    if (--shared->running == 0) shared->ended.notify_all();
                }
            });
            if (!taken) break;
        }
    } catch (const std::bad_alloc&) {
        // No worker asked: the parts not taken run here.
    }
    if (!shared) {
        for (std::size_t k = 0; k < count; ++k) part(k);
        return;
    }
    for (;;) {
        std::size_t k;
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (shared->next >= count) break;
            k = shared->next++;
        }
        part(k);
    }
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->ended.wait(lock, [&] { return shared->running == 0; });
}

}  // namespace common
