#pragma once
// Times of single calls (one frame, one write) within a benchmark loop, reported beside the
// mean as median_us and p99_us: a mean hides the occasional slow frame a player sees.
//
//   CallTimes times;
//   for (auto _ : state) {
//       const auto before = CallTimes::Clock::now();
//       engine.tick(kFrame);
//       times.add(CallTimes::Clock::now() - before);
//   }
//   times.report(state);
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

class CallTimes {
public:
    using Clock = std::chrono::steady_clock;

    explicit CallTimes(std::size_t most = std::size_t{1} << 20) { micros_.reserve(most); }

    // Past the reserved count the samples are dropped, so the loop never allocates.
    void add(Clock::duration d) {
        if (micros_.size() < micros_.capacity())
            micros_.push_back(std::chrono::duration<double, std::micro>(d).count());
    }

    bool empty() const { return micros_.empty(); }
    // Sorts the samples: call once, after the loop.
    double percentile(double p) {
        if (micros_.empty()) return 0.0;
        std::sort(micros_.begin(), micros_.end());
        return micros_[std::min(micros_.size() - 1, static_cast<std::size_t>(static_cast<double>(micros_.size()) * p))];
    }

    void report(benchmark::State& state) {
        if (micros_.empty()) return;
        double sum = 0.0;
        for (double m : micros_) sum += m;
        std::sort(micros_.begin(), micros_.end());
        state.counters["mean_us"] = sum / static_cast<double>(micros_.size());
        state.counters["median_us"] = micros_[micros_.size() / 2];
        state.counters["p99_us"] = micros_[std::min(micros_.size() - 1, micros_.size() * 99 / 100)];
        state.counters["max_us"] = micros_.back();
    }

private:
    std::vector<double> micros_;
};
