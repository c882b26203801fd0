// Duels a minute of the balance simulator, on one thread and on every core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/Simulator.h"
#include "game/GameConfig.h"

namespace {

void LoadTuning() {
    if (!GameConfig::Instance())
        GameConfig::SetInstance(std::make_unique<GameConfig>(
            GameConfig::LoadFromFile(std::string(RD_SOURCE_ASSETS_DIR) + "/" + GameConfig::k_AssetFile)));
}

void BM_SimulatorDuels(benchmark::State& state) {
    LoadTuning();
    Simulator::Options options;
    options.Games = 200000;
    options.Threads = static_cast<int>(state.range(0));
    int64_t duels = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const Simulator::Figures f = Simulator::Run(options);
        duels += f.Duels;
        ++options.Seed;
    }
    // Duels per minute of wall time, the work being spread over threads. Worked out here as a plain
    // value: a rate counter is always shown per second.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["duels_per_minute"] = benchmark::Counter(seconds > 0 ? static_cast<double>(duels) * 60.0 / seconds : 0.0);
}
BENCHMARK(BM_SimulatorDuels)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
