// What preference writes and reads cost, next to the 16.7 ms of a 60 fps frame.
// frame_budget_pct is the percent of one frame that a single call takes (real time, not CPU time).
// A write is committed to the journal without waiting for the disk (it survives the process being
// killed); the save point (sync) waits for the disk once, so its figure depends on the device.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CallTimes.h"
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

using Clock = CallTimes::Clock;

void reportFrameShare(benchmark::State& state, Clock::time_point start) {
    if (state.iterations() == 0) return;
    double perCall =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    state.counters["frame_budget_pct"] = 100.0 * perCall / frameSeconds;
    state.SetLabel("% of a 16.7 ms frame per call");
}

bool openStore(benchmark::State& state, const prefs::PreferenceStore& store) {
    if (store.isPersistent()) return true;
    state.SkipWithError("cannot open a store file");
    return false;
}

void setInt(benchmark::State& state) {
    BenchFolder folder;
    prefs::PreferenceStore store(folder.file());
    if (!openStore(state, store)) return;
    int value = 0;
    CallTimes times;
    auto start = Clock::now();
    for (auto _ : state) {
        const auto before = Clock::now();
        if (!store.setInt("settings.volume", ++value)) {
            state.SkipWithError("write failed");
            break;
        }
        times.add(Clock::now() - before);
    }
    reportFrameShare(state, start);
    times.report(state);
}
BENCHMARK(setInt)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Opening the weapon screen writes its seven keys in one frame.
void weaponScreenWrites(benchmark::State& state) {
    BenchFolder folder;
    prefs::PreferenceStore store(folder.file());
    if (!openStore(state, store)) return;
    const std::string keys[] = {"Gun0", "Gun1", "Gun2", "Gun3", "Gun4", "SelectedGun", "Dollars"};
    int value = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        ++value;
        for (const std::string& key : keys) store.setInt(key, value);
    }
    reportFrameShare(state, start);
}
BENCHMARK(weaponScreenWrites)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A save point after a mission's worth of writes: one checkpoint synced to disk.
void savePoint(benchmark::State& state) {
    BenchFolder folder;
    prefs::PreferenceStore store(folder.file());
    if (!openStore(state, store)) return;
    int value = 0;
    CallTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10; ++i) store.setInt("mission.key" + std::to_string(i), ++value);
        state.ResumeTiming();
        const auto before = Clock::now();
        store.sync();
        times.add(Clock::now() - before);
    }
    times.report(state);
}
BENCHMARK(savePoint)->UseRealTime()->Unit(benchmark::kMicrosecond);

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
