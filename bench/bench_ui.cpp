// Cost of the UI's pointer and placement work on the real start scene:
// - one hit test (what a tap lands on, turned and scaled as drawn) at each point of a 27 x 48 grid
//   over the start screen under the open store, and over the duel with its pop-up;
// - a rectangle change that carries the transforms inside it along (an anchor tween's step), on
//   the match-won panel, and a move of a widget's transform that its rectangle follows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/App.h"
#include "content/SceneCatalog.h"
#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "frame/AssetFolder.h"
#include "game/GameConfig.h"
#include "game/GameSettings.h"
#include "ui/UiManager.h"

namespace {

using namespace engine;

std::unique_ptr<World> StartScene() {
    Log::SetEnabled(false);
    const std::filesystem::path assets = RD_SOURCE_ASSETS_DIR;
    ZorvikSDKSlim::AssetFolder::SetPath(assets);
    GameSettings::SetInstance(std::make_unique<GameSettings>(GameSettings::LoadFromFile(assets / "game_settings.json")));
    GameConfig::SetInstance(std::make_unique<GameConfig>(GameConfig::LoadFromFile(assets / "game_config.json")));
    Random::Seed(5);
    auto world = std::make_unique<World>();
    world->MakeCurrent();
    world->SetStore(KeyValueStore::InMemory());
    world->Store().SetString("PlayerName", "Bencher");
    SceneCatalog::Register(*world);
    world->LoadScene(SceneCatalog::k_StartScene);
    return world;
}

void Run(World& io_World, float i_Seconds) {
    for (int i = 0; i < static_cast<int>(i_Seconds / App::k_HeadlessFrame); ++i) io_World.Step(App::k_HeadlessFrame);
}

void HitGrid(benchmark::State& io_State, const World& i_World) {
    const UiLayout layout(540, 960);
    for (auto _ : io_State)
        for (float y = 10.0f; y < 960.0f; y += 20.0f)
            for (float x = 10.0f; x < 540.0f; x += 20.0f) benchmark::DoNotOptimize(layout.HitTest(i_World, {x, y}));
    io_State.counters["taps"] = benchmark::Counter(static_cast<double>(io_State.iterations()) * 27 * 48,
                                                   benchmark::Counter::kIsRate);
}

void BM_HitTestStoreOverStartScreen(benchmark::State& io_State) {
    std::unique_ptr<World> world = StartScene();
    Run(*world, 1.0f);
    UiManager::Instance.Get()->OpenShop();
    Run(*world, 1.0f);
    HitGrid(io_State, *world);
}
BENCHMARK(BM_HitTestStoreOverStartScreen)->Unit(benchmark::kMicrosecond);

void BM_HitTestDuelWithPopUp(benchmark::State& io_State) {
    std::unique_ptr<World> world = StartScene();
    Run(*world, 1.0f);
    GameManager* game = world->FindComponent<GameManager>();
    game->Match = 2;
    game->Tournament();
    Run(*world, 2.0f);
    UiManager::Instance.Get()->ShieldYesNo();
    Run(*world, 1.0f);
    HitGrid(io_State, *world);
}
BENCHMARK(BM_HitTestDuelWithPopUp)->Unit(benchmark::kMicrosecond);

void BM_RectangleChangeCarriesItsWidgets(benchmark::State& io_State) {
    std::unique_ptr<World> world = StartScene();
    Run(*world, 1.0f);
    UiManager* ui = UiManager::Instance.Get();
    UiRect* panel = ui->TournamentMatchWinCanvas->Child(0).GetComponent<UiRect>();
    float t = 0.0f;
    for (auto _ : io_State) {
        t = t > 0.4f ? 0.0f : t + 0.01f;
        panel->SetAnchorMin({0.1f + t, 0.2f});
        panel->SetAnchorMax({0.9f - t, 0.8f});
    }
}
BENCHMARK(BM_RectangleChangeCarriesItsWidgets)->Unit(benchmark::kMicrosecond);

void BM_TransformMoveShiftsItsRectangle(benchmark::State& io_State) {
    std::unique_ptr<World> world = StartScene();
    Run(*world, 1.0f);
    SceneObject& button = *UiManager::Instance.Get()->ExtraBulletButton;
    const Vec3 start = button.Position();
    float t = 0.0f;
    for (auto _ : io_State) {
        t = t > 100.0f ? 0.0f : t + 1.0f;
        button.SetPosition(start + Vec3{t, 0.0f, 0.0f});
    }
}
BENCHMARK(BM_TransformMoveShiftsItsRectangle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
