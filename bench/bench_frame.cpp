// Cost of the frame loop itself: hooks of many components, and calls by name.
#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
