// Cost of advancing running tweens by one frame, reported per tween ("per_tween", in seconds:
// 20n reads as 20 ns). Every tween loops without end, so the same 1,000 run in every iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiLabel.h"

namespace {

using namespace engine;

constexpr int k_Tweens = 1000;
constexpr float k_FrameDelta = 1.0f / 60.0f;

void Report(benchmark::State& io_State) {
    io_State.counters["per_tween"] =
        benchmark::Counter(k_Tweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// i_Running: how many top-level tweens (sequences count once) must still run at the end.
void AdvanceFrames(benchmark::State& io_State, World& i_World, int i_Running = k_Tweens) {
    TweenManager& tweens = i_World.Tweens();
    tweens.Advance(k_FrameDelta, k_FrameDelta); // takes the new tweens in and starts them
    for (auto _ : io_State) tweens.Advance(k_FrameDelta, k_FrameDelta);
    if (tweens.ActiveCount() != static_cast<std::size_t>(i_Running)) io_State.SkipWithError("a tween stopped");
    Report(io_State);
}

void BM_Moves(benchmark::State& io_State) {
    World world;
    for (int i = 0; i < k_Tweens; ++i) {
        SceneObject& obj = world.CreateObject("obj" + std::to_string(i));
        world.Tweens()
            .LocalMove(obj, {static_cast<float>(i), 5, 0}, 0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopKind::Yoyo);
    }
    AdvanceFrames(io_State, world);
}
BENCHMARK(BM_Moves);

void BM_FullAngleRotations(benchmark::State& io_State) {
    World world;
    for (int i = 0; i < k_Tweens; ++i) {
        SceneObject& obj = world.CreateObject("obj" + std::to_string(i));
        world.Tweens()
            .LocalRotate(obj, {0, 0, -1140}, 2.0f, RotateMode::FullAngle)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopKind::Incremental);
    }
    AdvanceFrames(io_State, world);
}
BENCHMARK(BM_FullAngleRotations);

void BM_LabelFades(benchmark::State& io_State) {
    World world;
    for (int i = 0; i < k_Tweens; ++i) {
        UiLabel& label = world.CreateObject("label" + std::to_string(i)).AddComponent<UiLabel>();
        world.Tweens().Fade(label, 0.5f, 1.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopKind::Yoyo);
    }
    AdvanceFrames(io_State, world);
}
BENCHMARK(BM_LabelFades);

// The same number of tweens, four to a sequence: scale up, move, scale back, move on.
void BM_SequencedTweens(benchmark::State& io_State) {
    World world;
    TweenManager& tweens = world.Tweens();
    for (int i = 0; i < k_Tweens / 4; ++i) {
        SceneObject& obj = world.CreateObject("note" + std::to_string(i));
        Sequence& seq = tweens.CreateSequence();
        seq.Append(tweens.Scale(obj, 1.4f, 0.5f))
            .Append(tweens.Move(obj, {1, 2, 0}, 0.5f))
            .Append(tweens.Scale(obj, 1.0f, 0.5f))
            .Append(tweens.Move(obj, {3, 4, 0}, 0.5f));
        seq.SetLoops(-1, LoopKind::Restart);
    }
    AdvanceFrames(io_State, world, k_Tweens / 4);
}
BENCHMARK(BM_SequencedTweens);

} // namespace

BENCHMARK_MAIN();
