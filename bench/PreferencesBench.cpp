// One write of the preference store with 50 000 keys (25 000 integers and 25 000 floats): a toggle
// of one key, which replaces the whole file (the atomic replace, fsync included), in a temporary
// data directory.
//   BM_PreferenceWrite50k   one SetInt outside a batch
// Counter: file_kib, the size of the file written. Goal: well under 50 ms per write.
//
//   preferences_bench      run the benchmark (Google Benchmark's flags apply)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/services/DataFiles.h"
#include "engine/services/Preferences.h"

namespace {

void BM_PreferenceWrite50k(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("kingsroll-bench-" + std::to_string(rd()));
    fs::create_directories(dir);
    {
        engine::DataFiles files(dir.string(), nullptr);
        engine::Preferences prefs(files, nullptr);
        prefs.Load();
        {
            engine::Preferences::Batch fill(prefs);
            for (int i = 0; i < 25000; ++i) {
                prefs.SetInt("CountryConqured" + std::to_string(i), i);
                prefs.SetFloat("Setting" + std::to_string(i), static_cast<float>(i) * 0.37f);
            }
        }
        int toggle = 0;
        for (auto _ : state) prefs.SetInt("Vibration", toggle = ~toggle);
        state.counters["file_kib"] = static_cast<double>(fs::file_size(prefs.Path())) / 1024.0;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceWrite50k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
