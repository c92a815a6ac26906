// Cost of one preference write (committed, as the game's every write is) and one read through the
// SQLite store, with synchronous=NORMAL (what the game uses) and FULL, against the in-memory store
// as the baseline. Besides the mean, each run reports the median and 99th percentile of single
// calls (p50_us, p99_us).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// A store file in a fresh directory under $TMPDIR, removed afterwards.
class BenchFile {
public:
    BenchFile() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/prefs-bench-XXXXXX";
        if (char* made = mkdtemp(pattern.data())) dir_ = made;
    }
    ~BenchFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path() const { return dir_ + "/prefs.db"; }

private:
    std::string dir_;
};

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < 64; ++i) k.push_back("Key" + std::to_string(i));
        return k;
    }();
    return keys;
}

void Report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

template <typename Call>
void Timed(benchmark::State& state, Call&& call) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    size_t i = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        call(i++);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Report(state, micros);
}

std::unique_ptr<eng::PrefStore> MakeStore(int kind, BenchFile& file) {
    eng::Log::SetConsole(true, eng::LogLevel::Warning);
    if (kind == 0) return std::make_unique<eng::MemoryPrefStore>();
    eng::SqlitePrefStore::Options options;
    options.sync = kind == 1 ? eng::SqlitePrefStore::Sync::Normal : eng::SqlitePrefStore::Sync::Full;
    auto store = eng::SqlitePrefStore::Open(file.path(), options);
    for (auto& key : Keys()) store->SetInt(key, 1);
    return store;
}

const char* KindName(int kind) {
    return kind == 0 ? "memory" : kind == 1 ? "sqlite_normal" : "sqlite_full";
}

void BM_SetInt(benchmark::State& state) {
    BenchFile file;
    auto store = MakeStore(static_cast<int>(state.range(0)), file);
    state.SetLabel(KindName(static_cast<int>(state.range(0))));
    Timed(state, [&](size_t i) { store->SetInt(Keys()[i % Keys().size()], static_cast<int32_t>(i)); });
}
BENCHMARK(BM_SetInt)->Arg(0)->Arg(1)->Arg(2)->MinTime(1.0);

void BM_SetString(benchmark::State& state) {
    BenchFile file;
    auto store = MakeStore(static_cast<int>(state.range(0)), file);
    state.SetLabel(KindName(static_cast<int>(state.range(0))));
    const std::string value =
        "{[Key\xE2\x86\x91K,PlayerName\xE2\x86\x91Me,PlayerScore\xE2\x86\x91"
        "120,,]|}";
    // A new value every time: SQLite skips rewriting a row whose bytes do not change.
    Timed(state, [&](size_t i) { store->SetString(Keys()[i % Keys().size()], value + std::to_string(i)); });
}
BENCHMARK(BM_SetString)->Arg(0)->Arg(1)->MinTime(1.0);

void BM_GetInt(benchmark::State& state) {
    BenchFile file;
    auto store = MakeStore(static_cast<int>(state.range(0)), file);
    state.SetLabel(KindName(static_cast<int>(state.range(0))));
    int64_t sum = 0;
    Timed(state, [&](size_t i) { sum += store->GetInt(Keys()[i % Keys().size()]); });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetInt)->Arg(0)->Arg(1)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
