// Two sides timed pair by pair, in turn one first and the other first, so that neither always meets a cold
// cache or the other's leftovers; the figure is the median of the pairs' ratios, which holds while a loaded
// machine's speed drifts. Each target is reported with its goal ("met" or "NOT MET"). What one side leaves
// to the worker threads can be waited for inside that side's time, so that it cannot land in the other's.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/worker_threads.h"

namespace bench_pairs {

// Pairs counted per target where each side takes seconds, after one pair not counted: odd, so that the
// median is a pair's.
inline constexpr int Pairs = 7;

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class F>
double Seconds_Of(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline std::string Fixed(double value, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A target's line: "target: <what>: <ratio> (goal <= <goal>) met".
inline std::string Target_Line(const std::string& what, double ratio, double goal) {
    return "target: " + what + ": " + Fixed(ratio) + " (goal <= " + Fixed(goal) + ") " +
           (ratio <= goal ? "met" : "NOT MET");
}

// Returns once every job handed to the worker threads before the call has run, so that what a side left
// to them is counted in its own time.
inline void Drain_Workers() { common::Wait_For_Workers(); }

// The medians of the pairs: the ratio ours/peer, and each side's figure.
struct Figures {
    double ratio = 0, ours = 0, peer = 0;
};

// `ours` and `peer` each run one side and return its figure (seconds, or whatever the side measures). One
// pair runs first uncounted; then `pairs` pairs, the sides taking turns at going first.
template <class Ours, class Peer>
Figures Alternate(int pairs, Ours&& ours, Peer&& peer) {
    ours();
    peer();
    std::vector<double> ratios, a, b;
    for (int p = 0; p < pairs; ++p) {
        double x = 0, y = 0;
        if (p % 2 == 0) {
            x = ours();
            y = peer();
        } else {
            y = peer();
            x = ours();
        }
        a.push_back(x);
        b.push_back(y);
        ratios.push_back(y > 0 ? x / y : 0);
    }
    return {Median(ratios), Median(a), Median(b)};
}

// The target's line printed and set as the benchmark's label, with the figure and its goal as counters.
inline void Report(benchmark::State& state, const std::string& what, double ratio, double goal,
                   const std::string& counter = "ratio") {
    const std::string line = Target_Line(what, ratio, goal);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    state.counters[counter] = ratio;
    state.counters[counter + "_goal"] = goal;
    state.SetLabel(line);
}

// Work `a` timed against work `b`, one pair per iteration of `state` (register the benchmark with
// ->Iterations(pairs)), after one pair not counted; with `drain_a`, what `a` leaves to the worker threads
// is waited for inside `a`'s time. Reports the median pair ratio under `target`, and each side's median in
// milliseconds.
template <class A, class B>
void Pairs_Of(benchmark::State& state, A&& a_work, B&& b, const std::string& target, double goal,
              bool drain_a = false) {
    auto a = [&] {
        a_work();
        if (drain_a) Drain_Workers();
    };
    if (drain_a) Drain_Workers();
    a();
    b();
    std::vector<double> ratios, a_times, b_times;
    bool a_first = true;
    for (auto _ : state) {
        double ta = 0, tb = 0;
        if (a_first) {
            ta = Seconds_Of(a);
            tb = Seconds_Of(b);
        } else {
            tb = Seconds_Of(b);
            ta = Seconds_Of(a);
        }
        a_first = !a_first;
        a_times.push_back(ta);
        b_times.push_back(tb);
        ratios.push_back(tb > 0 ? ta / tb : 0);
    }
    state.counters["run_ms"] = Median(a_times) * 1000;
    state.counters["floor_ms"] = Median(b_times) * 1000;
    Report(state, target, Median(ratios), goal);
}

}  // namespace bench_pairs
