// What one preference write and one read cost, next to the 16.7 ms of a 60 fps frame.
// frame_budget_pct is the percent of one frame that a single call takes (real time, not CPU time).
// Writes wait for the disk (synchronous=FULL), so their figure depends on the device.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path file() const { return path_.empty() ? path_ : path_ / "prefs.sqlite"; }

private:
    std::filesystem::path path_;
};

using Clock = std::chrono::steady_clock;

void reportFrameShare(benchmark::State& state, Clock::time_point start) {
    if (state.iterations() == 0) return;
    double perCall =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    state.counters["frame_budget_pct"] = 100.0 * perCall / frameSeconds;
    state.SetLabel("% of a 16.7 ms frame per call");
}

void setInt(benchmark::State& state) {
    BenchFolder folder;
    prefs::PreferenceStore store(folder.file());
    if (!store.isPersistent()) {
        state.SkipWithError("cannot open a store file");
        return;
    }
    int value = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        if (!store.setInt("settings.volume", ++value)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    reportFrameShare(state, start);
}
BENCHMARK(setInt)->UseRealTime()->Unit(benchmark::kMicrosecond);

void getInt(benchmark::State& state) {
    BenchFolder folder;
    prefs::PreferenceStore store(folder.file());
    for (int i = 0; i < 200; ++i) store.setInt("level." + std::to_string(i), i);
    store.setInt("settings.volume", 7);
    auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("settings.volume", 0));
    reportFrameShare(state, start);
}
BENCHMARK(getInt)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
