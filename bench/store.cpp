/*
 * Times the settings store's typed reads and writes, its synchronous save and its autosave
 * hand-off. Each benchmark opens a fresh store in a temporary directory of its own, fills it with
 * the same 202 entries and then works on one of the two physics keys. The directory is declared
 * before the store, so it is removed only after the store has been destroyed. The read and write
 * benchmarks also report heap allocations per call.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/store/SettingsStore.h"
#include "diagnostics/AllocationCounter.h"

namespace {

class BenchDir {
public:
    BenchDir() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string and must end in them.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "citydrive-store-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters in a destructor;
        // a directory that can't be removed is simply left behind.
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// 200 entries shaped like real settings: a third each of ints, floats and short strings.
void Fill(engine::SettingsStore& store) {
    char key[40];
    for (int i = 0; i < 200; ++i) {
        // The running number keeps keys unique while the modulo spreads them over 17 groups. For i
        // = 20 the key is settings.group03.entry020 and, as 20 % 3 is 2, the value is the string
        // "value-20".
        std::snprintf(key, sizeof key, "settings.group%02d.entry%03d", i % 17, i);
        switch (i % 3) {
            case 0:
                store.SetInt(key, i * 7);
                break;
            case 1:
                store.SetFloat(key, static_cast<float>(i) * 0.25f);
                break;
            default:
                store.SetString(key, "value-" + std::to_string(i));
                break;
        }
    }
    // The keys the benchmarks read and write. Neither fits the pattern above, so they add two
    // entries and replace none.
    store.SetInt("physics.substeps", 4);
    store.SetFloat("physics.gravity", -9.81f);
}

// The caller must read the starting count after filling the store, or the setup's allocations
// would be averaged in.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(diagnostics::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_StoreGetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.path());
    Fill(store);
    const std::uint64_t before = diagnostics::allocationCount();
    // DoNotOptimize makes the result count as used, so the compiler can't drop the read.
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("physics.substeps"));
    ReportAllocations(state, before);
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreSetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.path());
    Fill(store);
    std::int32_t value = 0;
    const std::uint64_t before = diagnostics::allocationCount();
    // Counting up means that no call writes the value already stored.
    for (auto _ : state) store.SetInt("physics.substeps", ++value);
    ReportAllocations(state, before);
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreGetFloat(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.path());
    Fill(store);
    const std::uint64_t before = diagnostics::allocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(store.GetFloat("physics.gravity"));
    ReportAllocations(state, before);
}
BENCHMARK(BM_StoreGetFloat);

void BM_StoreSetFloat(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.path());
    Fill(store);
    float value = 0.f;
    const std::uint64_t before = diagnostics::allocationCount();
    for (auto _ : state) store.SetFloat("physics.gravity", value += 1.f);
    ReportAllocations(state, before);
}
BENCHMARK(BM_StoreSetFloat);

// Synchronous save of a changed 200-entry store: serialise, write+fsync tmp, two renames,
// directory fsync. Dominated by the disk's fsync latency.
void BM_StoreSave200(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.path());
    Fill(store);
    std::int32_t value = 0;
    for (auto _ : state) {
        // Changes an entry before each save, so that there is something new to write every time.
        store.SetInt("physics.substeps", ++value);
        if (!store.Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_StoreSave200)->Unit(benchmark::kMicrosecond);

// What the frame pays when autosave kicks in: the snapshot and the hand-off to the worker.
void BM_StoreAutosaveKick200(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.path());
    Fill(store);
    // With no delay, a change is due for saving at the next tick.
    store.SetAutosaveDelay(0.0);
    std::int32_t value = 0;
    double now = 0.0;
    for (auto _ : state) {
        store.SetInt("physics.substeps", ++value);
        const auto start = std::chrono::steady_clock::now();
        // The clock is a plain number moved on by one second per iteration, so no real waiting is
        // needed. Only this call lies between the two time readings.
        store.Tick(now += 1.0);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Completes the round before the next change, outside the timed stretch so that its cost
        // is not reported.
        store.Flush();
    }
}
// Manual time makes the library use the duration set in the loop; otherwise the set and the flush
// would be included.
BENCHMARK(BM_StoreAutosaveKick200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
