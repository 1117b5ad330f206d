// A calculation run timed against its real I/O floor, pair by pair: each pair times one run and one floor,
// in turn run first and floor first, so that neither side always meets a cold cache or the other's leftovers;
// the figure is the median of the pairs' ratios (run time over floor time), which holds while a loaded
// machine's speed drifts. What the run leaves to the worker threads (letting the old result go, freeing the
// run's tables) is waited for inside the run's time, so that it cannot land in the floor's.
// Both sides fsync their write; scripts/bench runs each program again under eatmydata, for neither side.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "common/worker_threads.h"

namespace bench_support {

// Pairs timed in each benchmark, after one pair not counted: an odd number, so that the median is a pair's.
inline constexpr int Pairs = 15;

// Returns once every job handed to the worker threads before the call has run. The threads (three at most)
// take jobs in the order they were handed over; one job per thread, each held until all have begun, cannot
// all begin before every thread has left what it took earlier.
inline void Drain_Workers() {
    constexpr int Threads = 3;
    struct Meeting {
        std::mutex mutex;
        std::condition_variable arrived;
        int present = 0;
        int left = 0;
    };
    auto meeting = std::make_shared<Meeting>();
    int handed = 0;
    for (int i = 0; i < Threads; ++i) {
        const bool taken = common::Run_On_Worker([meeting] {
            std::unique_lock lock(meeting->mutex);
            ++meeting->present;
            meeting->arrived.notify_all();
            // A pool that cannot start all its threads would hold its jobs forever: the bound ends the wait.
            meeting->arrived.wait_for(lock, std::chrono::seconds(2),
                                      [&] { return meeting->present >= Threads; });
            ++meeting->left;
            meeting->arrived.notify_all();
        });
        if (taken) ++handed;
    }
    std::unique_lock lock(meeting->mutex);
    meeting->arrived.wait(lock, [&] { return meeting->left >= handed; });
}

inline double Seconds_Of(const auto& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Times `run` against `floor` in alternating pairs, one pair per iteration of `state` (register the
// benchmark with ->Iterations(Pairs)), and reports the medians: the pair ratio, and each side's time.
// `target` names what is measured; the goal is the ratio it must not pass.
template <class Run, class Floor>
void Against_Floor(benchmark::State& state, Run&& run, Floor&& floor, const std::string& target,
                   double goal) {
    const auto timed_run = [&] {
        return Seconds_Of([&] {
            run();
            Drain_Workers();
        });
    };
    Drain_Workers();
    timed_run();
    Seconds_Of(floor);
    std::vector<double> ratios, runs, floors;
    bool run_first = true;
    for (auto _ : state) {
        double r = 0, f = 0;
        if (run_first) {
            r = timed_run();
            f = Seconds_Of(floor);
        } else {
            f = Seconds_Of(floor);
            r = timed_run();
        }
        run_first = !run_first;
        runs.push_back(r);
        floors.push_back(f);
        ratios.push_back(f > 0 ? r / f : 0);
    }
    const double ratio = Median(ratios);
    state.counters["ratio"] = ratio;
    state.counters["goal"] = goal;
    state.counters["run_ms"] = Median(runs) * 1000;
    state.counters["floor_ms"] = Median(floors) * 1000;
    state.SetLabel(target + ": median run/floor " + std::to_string(ratio).substr(0, 4) +
                   ", goal <= " + std::to_string(goal).substr(0, 3) + (ratio <= goal ? " met" : " NOT MET"));
}

// The files a piece of work opens for reading only, in the folders watched: what a floor reads as raw bytes.
class Read_Files {
  public:
    explicit Read_Files(const std::vector<std::filesystem::path>& folders)
        : fd_(::inotify_init1(IN_NONBLOCK)) {
        for (const auto& folder : folders) {
            const int wd = fd_ >= 0 ? ::inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_NOWRITE) : -1;
            if (wd >= 0) folders_.push_back({wd, folder});
        }
    }
    ~Read_Files() {
        if (fd_ >= 0) ::close(fd_);
    }
    Read_Files(const Read_Files&) = delete;
    Read_Files& operator=(const Read_Files&) = delete;

    // The files closed after reading since the watch began, each once.
    std::vector<std::filesystem::path> Taken() {
        std::set<std::filesystem::path> files;
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = fd_ >= 0 ? ::read(fd_, buffer, sizeof buffer) : -1;
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                if (e->len == 0 || (e->mask & IN_ISDIR)) continue;
                for (const auto& [wd, folder] : folders_)
                    if (wd == e->wd) files.insert(folder / e->name);
            }
        }
        return {files.begin(), files.end()};
    }

  private:
    struct Watch {
        int wd;
        std::filesystem::path folder;
    };
    int fd_;
    std::vector<Watch> folders_;
};

}  // namespace bench_support
