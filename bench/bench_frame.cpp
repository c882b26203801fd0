// Cost of a frame:
// - the frame loop itself: hooks of many trivial components, physics off;
// - a duel frame of the shipped game (logic, physics, tweens; no drawing): the final of a
//   tournament, the human and three bots, in each phase of a round, with the heap allocations each
//   frame makes on the main thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "CountingAllocator.h"
#include "DuelPhases.h"
#include "engine/core/World.h"

namespace {

class Counter : public engine::Component {
public:
    explicit Counter(int i_Order) : m_Order(i_Order) {}
    int ExecutionOrder() const override { return m_Order; }
    int Frames = 0;

protected:
    void OnFrame() override { ++Frames; }

private:
    int m_Order;
};

void FrameWithComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    world.MakeCurrent();
    world.Time().SetPhysicsStep(1.0f); // hooks only, no physics steps per frame
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& parent = world.CreateObject("parent");
        world.CreateObject("child", &parent).AddComponent<Counter>(i % 7 - 3);
    }
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    // Seconds per component per frame, printed with an SI prefix (n = nanoseconds).
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

int CountComponents(const engine::SceneObject& i_Object) {
    int count = static_cast<int>(i_Object.ComponentCount());
    for (std::size_t i = 0; i < i_Object.ChildCount(); ++i) count += CountComponents(i_Object.Child(i));
    return count;
}

// Only the frames of the phase are timed and counted; the frames between them are stepped untimed.
void DuelFrame(benchmark::State& state) {
    const auto phase = static_cast<bench::DuelPhases::Phase>(state.range(0));
    state.SetLabel(bench::DuelPhases::k_Names[phase]);
    bench::DuelPhases duel;
    uint64_t allocations = 0;
    uint64_t allocatingFrames = 0;
    std::size_t duelists = 0;
    for (auto _ : state) {
        engine::World& world = duel.Before(phase);
        const std::size_t seated = duel.Game().PlayerList.size();
        duelists = duelists == 0 ? seated : std::min(duelists, seated);
        const uint64_t before = counting::Allocations();
        const auto start = std::chrono::steady_clock::now();
        world.Step(App::k_HeadlessFrame);
        const auto end = std::chrono::steady_clock::now();
        const uint64_t made = counting::Allocations() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        duel.AfterFrame();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / frames;
    // The fewest duelists in the list in a timed frame (the final seats four).
    state.counters["duelists"] = static_cast<double>(duelists);
    int components = 0;
    for (const auto& root : duel.World().RootObjects()) components += CountComponents(*root);
    for (const auto& root : duel.World().KeptObjects()) components += CountComponents(*root);
    state.counters["components"] = components;
}
BENCHMARK(DuelFrame)->DenseRange(0, bench::DuelPhases::k_Phases - 1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
