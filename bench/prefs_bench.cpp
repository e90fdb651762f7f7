// Mean cost of one committed setInt and one getInt on a file-backed store.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "runtime/prefs/prefs_store.h"

namespace {

// A store in its own temporary directory, removed when the benchmark ends.
class TempStore {
public:
    // Either step can fail, a directory that can't be made or a store that won't open, and both
    // leave get() null. dir_ is set before the open, so a failed open still gets its directory
    // removed.
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-prefs-bench-XXXXXX").string();
        // mkdtemp rewrites the six X's in place, so pattern holds the real path only after this
        // call.
        if (mkdtemp(pattern.data()) != nullptr) {
            dir_ = pattern;
            tw::prefs::OpenResult result = tw::prefs::PrefsStore::open(dir_, {});
            if (result.ok()) store_.emplace(std::move(result->store));
        }
    }
    ~TempStore() {
        // Members are destroyed only after this body, so without the reset the store would outlive
        // its directory.
        store_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    tw::prefs::PrefsStore* get() { return store_ ? &*store_ : nullptr; }

private:
    std::filesystem::path dir_;
    std::optional<tw::prefs::PrefsStore> store_;
};

void BM_SetInt(benchmark::State& state) {
    TempStore temp;
    if (temp.get() == nullptr) {
        state.SkipWithError("cannot open store");
        return;
    }
    int32_t value = 0;
    for (auto _ : state) {
        // The value counts up from 1, so no write repeats the one before it.
        temp.get()->setInt("graphics.quality", ++value);
    }
}
BENCHMARK(BM_SetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetInt(benchmark::State& state) {
    TempStore temp;
    if (temp.get() == nullptr) {
        state.SkipWithError("cannot open store");
        return;
    }
    // Filled before the timed loop with key.0 to key.99, so the lookup of key.42 finds a stored
    // value among others.
    for (int i = 0; i < 100; ++i) temp.get()->setInt("key." + std::to_string(i), i);
    for (auto _ : state) {
        benchmark::DoNotOptimize(temp.get()->getInt("key.42"));
    }
}
BENCHMARK(BM_GetInt)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
