#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/event/Event.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class Waiter : public Component {
public:
    std::vector<std::string> Trace;

    void Note(const std::string& i_What) {
        Trace.push_back(i_What + "@" + std::to_string(GetWorld().Time().FrameCount()));
    }
};

class RoutineWaitsTest : public ::testing::Test {
protected:
    void SetUp() override { world.MakeCurrent(); }
    void Run(int i_Frames) {
        for (int i = 0; i < i_Frames; ++i) world.Step(0.1f);
    }
    World world;
    Waiter& waiter = world.CreateObject("waiter").AddComponent<Waiter>();
};

Event<int> g_Signal;

// A routine waits for a tween to end and then for an event; it goes on in the frame after each
// happened, and a raise before the wait began does not count.
TEST_F(RoutineWaitsTest, ARoutineAwaitsATweenAndThenAnEvent) {
    float value = 0.0f;
    uint64_t completedIn = 0;
    Tween& slide = world.Tweens().To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.3f);
    slide.OnComplete([&] { completedIn = world.Time().FrameCount(); });
    auto routine = [](Waiter& w, Tween& t) -> Routine {
        w.Note("begin");
        co_await WaitTween{t};
        w.Note("tween ended");
        co_await WaitEvent{g_Signal};
        w.Note("raised");
        co_await WaitEvent{g_Signal};
        w.Note("raised again");
    };
    ASSERT_NE(waiter.StartRoutine(routine(waiter, slide)), 0u);
    int endFrame = 0;
    while (completedIn == 0 && endFrame < 10) {
        Run(1);
        ++endFrame;
    }
    ASSERT_GE(endFrame, 3);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(waiter.Trace, (std::vector<std::string>{"begin@0"}));
    Run(1); // the tween ends in a frame's tween phase, after the routines: the routine goes on next frame
    EXPECT_EQ(waiter.Trace, (std::vector<std::string>{"begin@0", "tween ended@" + std::to_string(endFrame + 1)}));
    EXPECT_EQ(g_Signal.Count(), 1u) << "connected while it waits";
    g_Signal.Raise(7);
    Run(1);
    EXPECT_EQ(waiter.Trace.back(), "raised@" + std::to_string(endFrame + 2));
    EXPECT_EQ(g_Signal.Count(), 1u) << "the second wait's handler alone";
    world.Destroy(waiter.Object());
    Run(1);
    EXPECT_EQ(g_Signal.Count(), 0u) << "a routine ended while waiting leaves no handler";
}

// A killed tween, or one whose target is destroyed, ends the wait too.
TEST_F(RoutineWaitsTest, AKilledOrOrphanedTweenEndsTheWait) {
    SceneObject& target = world.CreateObject("target");
    Tween& killed = world.Tweens().Move(target, {1, 0, 0}, 10.0f);
    Tween& orphaned = world.Tweens().Scale(target, 2.0f, 10.0f);
    auto routine = [](Waiter& w, Tween& a, Tween& b) -> Routine {
        co_await WaitTween{a};
        w.Note("killed");
        co_await WaitTween{b};
        w.Note("orphaned");
    };
    waiter.StartRoutine(routine(waiter, killed, orphaned));
    Run(1);
    killed.Kill();
    Run(1);
    world.Destroy(target);
    Run(2);
    EXPECT_EQ(waiter.Trace, (std::vector<std::string>{"killed@2", "orphaned@4"}));
}

// A routine that throws is logged and ended; the routines after it in the same phase, the tweens
// and the end-of-frame store commit still run.
TEST_F(RoutineWaitsTest, AFailingRoutineIsLoggedAndEndedWithoutSkippingTheFrame) {
    const auto folder = std::filesystem::temp_directory_path() / ("rd-routine-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    world.SetStore(KeyValueStore::OpenFile(folder / "save.db"));
    std::vector<std::string> errors;
    Log::SetSink([&](Log::Level i_Level, std::string_view i_Text) {
        if (i_Level == Log::Level::Error) errors.emplace_back(i_Text);
    });
    auto failing = [](Waiter& w) -> Routine {
        co_await NextFrame{};
        w.GetWorld().Store().SetInt("written", 1);
        throw std::runtime_error("chamber jammed");
    };
    auto steady = [](Waiter& w) -> Routine {
        for (;;) {
            co_await NextFrame{};
            w.Note("steady");
        }
    };
    const RoutineId failingId = waiter.StartRoutine(failing(waiter));
    waiter.StartRoutine(steady(waiter));
    float value = 0.0f;
    world.Tweens().To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    EXPECT_NO_THROW(Run(1));
    Log::SetSink({});
    EXPECT_FALSE(world.Routines().IsRunning(failingId));
    EXPECT_EQ(waiter.Trace, (std::vector<std::string>{"steady@1"}));
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(world.Store().HasUnsavedChanges()) << "the frame's commit ran";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("chamber jammed"), std::string::npos) << errors[0];
    Run(1);
    EXPECT_EQ(waiter.Trace.back(), "steady@2");
    world.ReleaseStore();
    std::filesystem::remove_all(folder);
}

} // namespace
