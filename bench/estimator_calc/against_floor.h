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

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/pairs.h"

namespace bench_support {

// Pairs timed in each benchmark, after one pair not counted: an odd number, so that the median is a pair's.
inline constexpr int Pairs = 15;

// Waits until the files of a program folder made a moment ago have settled, as those of an installed one
// have long before its first run: a run reads again only the tables and price files that changed since it
// last read them, and takes a file written in the last two seconds as changing (a change in the same tick
// of the file system's clock would leave its times as they were). Timed at once, the runs would stand for
// the first seconds after an install, which no estimator meets. Call it before the first run.
inline void Let_Settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
}

// Times `run` against `floor` in alternating pairs, one pair per iteration of `state` (register the
// benchmark with ->Iterations(Pairs)), what the run leaves to the worker threads counted in its time, and
// reports the medians: the pair ratio, and each side's time. `target` names what is measured; the goal is
// the ratio it must not pass.
template <class Run, class Floor>
void Against_Floor(benchmark::State& state, Run&& run, Floor&& floor, const std::string& target,
                   double goal) {
    bench_pairs::Pairs_Of(state, run, floor, target, goal, true);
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
