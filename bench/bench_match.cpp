// Headless play by the scripted player:
// - one tournament game, from the start screen to its end, in a fresh world each time, with the
//   factor between the play it covers and the time it takes;
// - a long run: one world over many games (tournaments and bet duels, as `--autoplay all`), the
//   cost per frame (wall time, and the main thread's processor time), the heap in use and the live
//   components measured by game bucket, so growth over a run shows. RD_LONG_RUN_GAMES sets its length (default 1000 games).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "DuelPhases.h"
#include "app/App.h"
#include "app/Autoplay.h"
#include "content/SceneCatalog.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace {

// A transcript nobody reads: the lines are formatted as in a real run, then dropped, so they take
// no memory that would blur the heap figures.
class Discard : public std::streambuf {
protected:
    int overflow(int i_Char) override { return traits_type::not_eof(i_Char); }
    std::streamsize xsputn(const char*, std::streamsize i_Count) override { return i_Count; }
};

void TournamentGame(benchmark::State& state) {
    bench::LoadAssets();
    uint64_t seed = 1;
    long frames = 0;
    for (auto _ : state) {
        engine::Random::Seed(seed++);
        engine::World world;
        world.MakeCurrent();
        world.SetStore(engine::KeyValueStore::InMemory());
        SceneCatalog::Register(world);
        world.LoadScene(SceneCatalog::k_StartScene);
        std::ostringstream transcript;
        Autoplay player(world, Autoplay::Mode::Tournament, 1, transcript);
        do {
            world.Step(App::k_HeadlessFrame);
            engine::Log::SetEnabled(false);
            ++frames;
        } while (player.Update());
    }
    state.counters["frames_per_game"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // Seconds of play per second of running: the real-time factor.
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(frames) * App::k_HeadlessFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(TournamentGame)->Unit(benchmark::kMillisecond);

int CountComponents(const engine::SceneObject& i_Object) {
    int count = static_cast<int>(i_Object.ComponentCount());
    for (std::size_t i = 0; i < i_Object.ChildCount(); ++i) count += CountComponents(i_Object.Child(i));
    return count;
}

int CountComponents(const engine::World& i_World) {
    int count = 0;
    for (const auto& root : i_World.RootObjects()) count += CountComponents(*root);
    for (const auto& root : i_World.KeptObjects()) count += CountComponents(*root);
    return count;
}

// The main thread's processor time: what a frame costs this thread, whatever else the machine runs.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int LongRunGames() {
    const char* text = std::getenv("RD_LONG_RUN_GAMES");
    const int games = text ? std::atoi(text) : 0;
    return games > 0 ? games : 1000;
}

// Buckets of games: 1-10, 11-100, 101-1000, ... Each reports the mean cost of its frames, and the
// heap and components at its end, as counters named after the bucket's last game.
void LongRun(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bench::LoadAssets();
        engine::Random::Seed(7);
        engine::World world;
        world.MakeCurrent();
        world.SetStore(engine::KeyValueStore::InMemory());
        SceneCatalog::Register(world);
        world.LoadScene(SceneCatalog::k_StartScene);
        Discard sink;
        std::ostream transcript(&sink);
        Autoplay player(world, Autoplay::Mode::All, games, transcript);
        int bucketEnd = 10;
        long bucketFrames = 0;
        double bucketSeconds = 0;
        double bucketCpu = 0;
        bool more = true;
        while (more) {
            const auto start = std::chrono::steady_clock::now();
            const double cpu = ThreadSeconds();
            world.Step(App::k_HeadlessFrame);
            more = player.Update();
            bucketCpu += ThreadSeconds() - cpu;
            bucketSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            engine::Log::SetEnabled(false);
            ++bucketFrames;
            if (player.GamesPlayed() >= bucketEnd || !more) {
                const std::string name = "g" + std::to_string(std::min(bucketEnd, player.GamesPlayed()));
                state.counters[name + "_us_per_frame"] = bucketSeconds / static_cast<double>(bucketFrames) * 1e6;
                state.counters[name + "_cpu_us_per_frame"] = bucketCpu / static_cast<double>(bucketFrames) * 1e6;
                state.counters[name + "_heap_kB"] = static_cast<double>(counting::LiveBytes()) / 1024.0;
                state.counters[name + "_components"] = CountComponents(world);
                bucketEnd *= 10;
                bucketFrames = 0;
                bucketSeconds = 0;
                bucketCpu = 0;
            }
        }
    }
}
BENCHMARK(LongRun)->Arg(LongRunGames())->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
