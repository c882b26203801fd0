// Cost of drawing one frame in the software renderer:
// - a menu: one screen of 40 widgets (a backdrop, panels, buttons with captions, labels, striped
//   images and a partly filled bar) under a translucent overlay screen, at 1080 x 1920;
// - one duel frame of the real start scene: the 1v3 arena mid-duel (duelists, revolvers, table,
//   room, name plates and flags) under the duel's screens, at 1080 x 1920 and at 540 x 960;
// - duel frames as play goes: the final of a tournament (the human and three bots) played round
//   after round, every frame of one phase of a round drawn (loading, holding, spinning, volley,
//   settled), at both sizes;
// - one start-screen frame of the real start scene over its arena, at the same two sizes;
// - the idle start screen as the window runs it, frame after frame: drawn every frame, and drawn
//   only when its signature says it changed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/FlagStripes.h"
#include "app/SceneCamera.h"
#include "DuelPhases.h"
#include "content/SceneCatalog.h"
#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "frame/AssetFolder.h"
#include "game/GameConfig.h"
#include "game/GameSettings.h"
#include "ui/UiManager.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace {

using namespace engine;

class StripedImage : public UiImage {};

SceneObject& Node(World& i_World, std::string i_Name, SceneObject& i_Parent, Vec2 i_Centre, Vec2 i_Size) {
    SceneObject& object = i_World.CreateObject(std::move(i_Name), &i_Parent);
    UiRect& rect = object.AddComponent<UiRect>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetAnchoredPosition(i_Centre);
    rect.SetSizeDelta(i_Size);
    return object;
}

SceneObject& Screen(World& i_World, std::string i_Name, SceneObject& i_Canvas, int i_Order, Color i_Backdrop) {
    SceneObject& root = i_World.CreateObject(std::move(i_Name), &i_Canvas);
    UiRect& rect = root.AddComponent<UiRect>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({});
    root.AddComponent<UiScreen>().SetSortOrder(i_Order);
    root.AddComponent<UiImage>().SetColor(i_Backdrop);
    return root;
}

// 40 widgets on the menu; returns how many were made.
int BuildMenu(World& i_World) {
    SceneObject& canvas = i_World.CreateObject("Canvas");
    canvas.AddComponent<UiRect>().SetSizeDelta(UiLayout::k_ReferenceSize);
    SceneObject& menu = Screen(i_World, "Menu", canvas, 0, {0.09f, 0.10f, 0.14f, 0.97f});
    int widgets = 1;
    SceneObject& panel = Node(i_World, "Panel", menu, {540, 1000}, {960, 1400});
    panel.AddComponent<UiImage>().SetColor({0.16f, 0.18f, 0.24f, 0.96f});
    ++widgets;
    UiLabel& title = Node(i_World, "Title", menu, {540, 1800}, {1000, 160}).AddComponent<UiLabel>();
    title.SetText("Choose your country");
    title.SetFontSize(96);
    ++widgets;
    for (int i = 0; i < 8; ++i) { // buttons: a face and a caption each
        SceneObject& face = Node(i_World, "Button" + std::to_string(i), panel,
                                 {static_cast<float>(260 + 440 * (i % 2)), static_cast<float>(200 + 170 * (i / 2))},
                                 {400, 140});
        face.AddComponent<UiImage>().SetColor({0.85f, 0.27f, 0.20f});
        face.AddComponent<UiButton>();
        UiLabel& caption = Node(i_World, "Caption", face, {200, 70}, {400, 140}).AddComponent<UiLabel>();
        caption.SetText("Option " + std::to_string(i));
        caption.SetFontSize(64);
        widgets += 2;
    }
    for (int i = 0; i < 10; ++i) { // striped images with a name label beside each
        const Vec2 at{static_cast<float>(120 + 200 * (i % 5)), static_cast<float>(1000 + 180 * (i / 5))};
        Node(i_World, "Flag" + std::to_string(i), panel, at, {150, 100}).AddComponent<StripedImage>();
        UiLabel& name = Node(i_World, "Name" + std::to_string(i), panel, at - Vec2{0, 80}, {180, 50})
                            .AddComponent<UiLabel>();
        name.SetText("Country " + std::to_string(i));
        name.SetFontSize(34);
        widgets += 2;
    }
    SceneObject& bar = Node(i_World, "Bar", menu, {540, 120}, {900, 60});
    bar.AddComponent<UiImage>().SetColor({0.06f, 0.07f, 0.09f});
    Node(i_World, "Fill", bar, {450, 30}, {900, 60}).AddComponent<UiImage>().SetFillAmount(0.6f);
    widgets += 2;
    Screen(i_World, "Overlay", canvas, 10, {0.0f, 0.0f, 0.0f, 0.35f});
    return widgets + 1;
}

void BM_RenderMenuFrame(benchmark::State& io_State) {
    World world;
    const int widgets = BuildMenu(world);
    SoftwareRenderer renderer(1080, 1920);
    renderer.SetStripeSource([](const UiImage& i_Image, UiStripes& o_Stripes) {
        if (!dynamic_cast<const StripedImage*>(&i_Image)) return false;
        o_Stripes.Vertical = true;
        o_Stripes.Colors = {{0.0f, 0.3f, 0.7f}, {1, 1, 1}, {0.8f, 0.1f, 0.1f}};
        return true;
    });
    for (auto _ : io_State) benchmark::DoNotOptimize(renderer.Render(world).Data());
    io_State.counters["widgets"] = widgets;
}
BENCHMARK(BM_RenderMenuFrame)->Unit(benchmark::kMillisecond);

std::unique_ptr<World> StartScene() { return bench::StartScene(5); }

void Run(World& io_World, float i_Seconds) { bench::Run(io_World, i_Seconds); }

void DrawFrames(benchmark::State& io_State, World& i_World) {
    SoftwareRenderer renderer(static_cast<int>(io_State.range(0)), static_cast<int>(io_State.range(1)));
    FlagStripes::Attach(renderer);
    for (auto _ : io_State) {
        renderer.SetSceneView(SceneCamera::ViewOf(i_World));
        benchmark::DoNotOptimize(renderer.Render(i_World).Data());
    }
}

void BM_RenderDuelFrame(benchmark::State& io_State) {
    std::unique_ptr<World> world = StartScene();
    Run(*world, 1.0f);
    // The final: the human and three bots, the duel under way.
    GameManager* game = world->FindComponent<GameManager>();
    game->Match = 2;
    game->Tournament();
    UiManager::Instance.Get()->StartGame();
    Run(*world, 0.5f);
    io_State.counters["duelists"] = static_cast<double>(game->PlayerList.size());
    DrawFrames(io_State, *world);
}
BENCHMARK(BM_RenderDuelFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// Every frame of the phase is drawn and timed; the frames between are stepped undrawn.
void BM_RenderDuelPhase(benchmark::State& io_State) {
    const auto phase = static_cast<bench::DuelPhases::Phase>(io_State.range(0));
    io_State.SetLabel(bench::DuelPhases::k_Names[phase]);
    bench::DuelPhases duel;
    SoftwareRenderer renderer(static_cast<int>(io_State.range(1)), static_cast<int>(io_State.range(2)));
    FlagStripes::Attach(renderer);
    for (auto _ : io_State) {
        World& world = duel.Before(phase);
        world.Step(App::k_HeadlessFrame);
        const auto start = std::chrono::steady_clock::now();
        renderer.SetSceneView(SceneCamera::ViewOf(world));
        benchmark::DoNotOptimize(renderer.Render(world).Data());
        io_State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        duel.AfterFrame();
    }
}
BENCHMARK(BM_RenderDuelPhase)
    ->ArgsProduct({benchmark::CreateDenseRange(0, bench::DuelPhases::k_Phases - 1, 1), {540}, {960}})
    ->ArgsProduct({benchmark::CreateDenseRange(0, bench::DuelPhases::k_Phases - 1, 1), {1080}, {1920}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RenderStartScreenFrame(benchmark::State& io_State) {
    std::unique_ptr<World> world = StartScene();
    Run(*world, 1.0f);
    DrawFrames(io_State, *world);
}
BENCHMARK(BM_RenderStartScreenFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The window's work for a frame of the idle start screen at its size (540 x 960): the game's frame,
// then the drawing, always (range 0 = 0) or only when the signature changed (range 0 = 1).
void BM_IdleWindowFrame(benchmark::State& io_State) {
    const bool whenChanged = io_State.range(0) != 0;
    io_State.SetLabel(whenChanged ? "drawn when changed" : "drawn every frame");
    std::unique_ptr<World> world = StartScene();
    Run(*world, 3.0f);
    SoftwareRenderer renderer(540, 960);
    FlagStripes::Attach(renderer);
    uint64_t shown = 0;
    long drawn = 0;
    for (auto _ : io_State) {
        world->Step(App::k_HeadlessFrame);
        renderer.SetSceneView(SceneCamera::ViewOf(*world));
        if (whenChanged) {
            const uint64_t signature = renderer.Signature(*world);
            if (signature == shown) continue;
            shown = signature;
        }
        benchmark::DoNotOptimize(renderer.Render(*world).Data());
        ++drawn;
    }
    io_State.counters["drawn"] = static_cast<double>(drawn) / static_cast<double>(io_State.iterations());
    // The share of one core the window would take at 60 frames a second.
    io_State.counters["core_at_60fps"] =
        benchmark::Counter(static_cast<double>(io_State.iterations()) / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleWindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
