// One headless tournament game played by the scripted player, from the start screen to its end.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/App.h"
#include "app/Autoplay.h"
#include "content/SceneCatalog.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/GameConfig.h"
#include "game/GameSettings.h"

namespace {

void TournamentGame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const std::filesystem::path assets = RD_SOURCE_ASSETS_DIR;
    GameSettings::SetInstance(std::make_unique<GameSettings>(GameSettings::LoadFromFile(assets / "game_settings.json")));
    GameConfig::SetInstance(std::make_unique<GameConfig>(GameConfig::LoadFromFile(assets / "game_config.json")));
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
            ++frames;
        } while (player.Update());
    }
    state.counters["frames_per_game"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(TournamentGame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
