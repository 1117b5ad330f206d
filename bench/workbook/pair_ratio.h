// Two sides timed pair by pair, in turn one first and the other first, so that neither always meets a cold
// cache or the other's leftovers; the figure is the median of the pairs' ratios, which holds while a loaded
// machine's speed drifts. Each target is reported on a line of its own: the figure and its goal.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench_pairs {

// Pairs counted per target, after one pair not counted: odd, so that the median is a pair's.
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

// The medians of `pairs` pairs: the ratio ours/peer, and each side's figure.
struct Figures {
    double ratio = 0, ours = 0, peer = 0;
};

// `ours` and `peer` each run one side and return its figure (seconds, or whatever the side measures). One
// pair runs first uncounted; then the sides take turns at going first.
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

inline std::string Fixed(double value, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A target's line, "target: <what>: <ratio> (goal <= <goal>) met", printed and set as the benchmark's
// label, with the figures as counters.
inline void Report(benchmark::State& state, const std::string& what, double ratio, double goal,
                   const std::string& counter = "ratio") {
    const std::string line = "target: " + what + ": " + Fixed(ratio) + " (goal <= " + Fixed(goal) + ") " +
                             (ratio <= goal ? "met" : "NOT MET");
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    state.counters[counter] = ratio;
    state.counters[counter + "_goal"] = goal;
    state.SetLabel(line);
}

}  // namespace bench_pairs
