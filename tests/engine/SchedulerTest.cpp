/*
 * Drives a World frame by frame and checks when deferred work runs: calls registered by name,
 * coroutine routines, and actions queued from other threads. Components start the work, stepping
 * the World moves its clocks, and the work leaves traces of times, counts or frame numbers that
 * the tests compare. Game time follows the time scale while real time does not, and several tests
 * change the scale to tell the two apart. Destroying or disabling the owner ends its pending work.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

class Caller : public Component {
public:
    // Calls are found by these names, so a name has to be registered before it is scheduled.
    // StopTicking cancels another call from inside a running one.
    Caller() {
        RegisterCall("Ping", [this] { Pings.push_back(GetWorld().Time().GameTime()); });
        RegisterCall("Tick", [this] { ++Ticks; });
        RegisterCall("StopTicking", [this] { CancelCall("Tick"); });
    }
    std::vector<double> Pings;
    int Ticks = 0;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { world.MakeCurrent(); }
    void Run(int i_Frames, float i_Dt = 0.1f) {
        for (int i = 0; i < i_Frames; ++i) world.Step(i_Dt);
    }
    World world;
};

// At 0.1 s a frame, a 1 s call is still waiting after nine frames and runs on the tenth. At scale
// 0.5 a frame adds 0.05 s, so it takes twenty, and at scale 0 it never comes due.
TEST_F(SchedulerTest, CallByNameWaitsGameTimeAndStretchesWithTimeScale) {
    auto& c = world.CreateObject("c").AddComponent<Caller>();
    c.CallLater("Ping", 1.0f);
    EXPECT_TRUE(c.IsCallPending("Ping"));
    Run(9);
    EXPECT_TRUE(c.Pings.empty());
    Run(1);
    ASSERT_EQ(c.Pings.size(), 1u);
    EXPECT_FALSE(c.IsCallPending("Ping"));

    world.Time().SetTimeScale(0.5f);
    c.CallLater("Ping", 1.0f);
    Run(19);
    EXPECT_EQ(c.Pings.size(), 1u);
    Run(1);
    EXPECT_EQ(c.Pings.size(), 2u);

    world.Time().SetTimeScale(0);
    c.CallLater("Ping", 0.1f);
    Run(50);
    EXPECT_EQ(c.Pings.size(), 2u);
}

TEST_F(SchedulerTest, CancelByNameLeavesOtherNamesAndRepeatingRunsAtItsInterval) {
    auto& c = world.CreateObject("c").AddComponent<Caller>();
    c.CallRepeating("Tick", 0.5f, 1.0f);
    c.CallLater("Ping", 0.3f);
    c.CancelCall("Ping");
    Run(35); // 3.5 s: ticks at 0.5, 1.5, 2.5, 3.5
    EXPECT_EQ(c.Ticks, 4);
    EXPECT_TRUE(c.Pings.empty());
    EXPECT_TRUE(c.IsCallPending("Tick"));
    c.CallLater("StopTicking", 0.0f);
    // Without the cancel, these 3 s would bring further ticks at 4.5, 5.5 and 6.5 s.
    Run(30);
    EXPECT_EQ(c.Ticks, 4);
    EXPECT_FALSE(c.IsAnyCallPending());
}

TEST_F(SchedulerTest, CallsOfADestroyedComponentAreDropped) {
    SceneObject& o = world.CreateObject("c");
    auto& c = o.AddComponent<Caller>();
    c.CallLater("Ping", 0.5f);
    world.Destroy(o);
    Run(10);
    // The World is asked here because the component is gone after its destruction; the ten frames
    // run well past the 0.5 s delay.
    EXPECT_EQ(world.Calls().Count(), 0u);
}

class Runner : public Component {
public:
    std::vector<std::string> Trace;
    bool Flag = false;

    // Passes through each kind of wait in turn and stamps the frame in which it resumed. Awaiting
    // Child starts it at once, and this routine goes on in the same frame the child ends.
    Routine Waits() {
        Trace.push_back("begin@" + Now());
        co_await NextFrame{};
        Trace.push_back("frame@" + Now());
        co_await WaitSeconds{0.5f};
        Trace.push_back("seconds@" + Now());
        co_await WaitRealSeconds{0.3f};
        Trace.push_back("real@" + Now());
        co_await WaitUntil{[this] { return Flag; }};
        Trace.push_back("until@" + Now());
        co_await Child();
        Trace.push_back("after-child@" + Now());
    }
    Routine Child() {
        Trace.push_back("child@" + Now());
        co_await NextFrame{};
        Trace.push_back("child-end@" + Now());
    }
    // Has no end of its own, so it runs until its component stops it. It waits before counting, so
    // starting it adds nothing.
    Routine Physics() {
        for (;;) {
            co_await NextPhysicsStep{};
            ++PhysicsResumes;
        }
    }
    int PhysicsResumes = 0;

private:
    std::string Now() { return std::to_string(GetWorld().Time().FrameCount()); }
};

TEST_F(SchedulerTest, RoutineWaitsResumeAtTheirMoments) {
    auto& r = world.CreateObject("r").AddComponent<Runner>();
    world.Time().SetTimeScale(0.5f); // real waits ignore the scale, game waits follow it
    // The body runs up to its first wait inside StartRoutine, which is why the trace already holds
    // an entry at frame 0.
    const RoutineId id = r.StartRoutine(r.Waits());
    ASSERT_NE(id, 0u);
    EXPECT_EQ(r.Trace, (std::vector<std::string>{"begin@0"}));
    Run(1);                 // frame 1
    Run(10);                // game time 0.05 per frame: 0.5 s after frame 1 is frame 11
    Run(3);                 // real 0.3 s: frame 14
    // Frames 15 to 19 pass with the flag down, so the condition holds the routine back until it is
    // raised.
    Run(5);
    r.Flag = true;
    Run(1);                 // frame 20: condition seen
    Run(1);                 // frame 21: child's next frame
    EXPECT_EQ(r.Trace, (std::vector<std::string>{"begin@0", "frame@1", "seconds@11", "real@14", "until@20",
                                                 "child@20", "child-end@21", "after-child@21"}));
    EXPECT_FALSE(world.Routines().IsRunning(id));
}

TEST_F(SchedulerTest, RoutinesStopWhenTheirComponentIsDisabledOrDestroyed) {
    world.Time().SetPhysicsStep(0.02f);
    SceneObject& o = world.CreateObject("r");
    auto& r = o.AddComponent<Runner>();
    r.StartRoutine(r.Physics());
    Run(1);
    // A 0.1 s frame holds five physics steps of 0.02 s. The count staying at 5 afterwards shows
    // that neither disabling the component nor deactivating its object lets the routine resume.
    EXPECT_EQ(r.PhysicsResumes, 5);
    r.SetEnabled(false);
    Run(1);
    EXPECT_EQ(r.PhysicsResumes, 5);
    EXPECT_EQ(r.StartRoutine(r.Physics()), 0u); // a disabled component cannot start one
    r.SetEnabled(true);
    r.StartRoutine(r.Physics());
    o.SetActive(false);
    Run(1);
    EXPECT_EQ(r.PhysicsResumes, 5);
    o.SetActive(true);
    r.StartRoutine(r.Physics());
    world.Destroy(o);
    Run(2);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(SchedulerTest, DispatcherRunsActionsFromManyThreadsOnTheMainThreadInQueueOrder) {
    constexpr int k_Threads = 4;
    constexpr int k_PerThread = 500;
    // Written without a lock, which works because the actions run on the main thread, after the
    // producers are joined. The inner lambda copies t and i, since both are out of scope by then.
    std::vector<std::vector<int>> seen(k_Threads);
    const auto mainId = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < k_Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < k_PerThread; ++i)
                world.Dispatcher().Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    seen[t].push_back(i);
                });
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(world.Dispatcher().PendingCount(), static_cast<std::size_t>(k_Threads * k_PerThread));
    Run(1);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < k_Threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(k_PerThread));
        // Order is checked within each thread's own numbers; how the four threads interleave in
        // the queue is left open.
        EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end()));
    }
}

TEST_F(SchedulerTest, DispatcherDelayIsRealTime) {
    std::vector<int> order;
    world.Time().SetTimeScale(0);
    // Due on the third frame, as 0.2 s is too early and 0.3 s is past 0.25. The undelayed action
    // queued after it overtakes it, and the zero time scale holds neither back.
    world.Dispatcher().Enqueue([&] { order.push_back(1); }, 0.25);
    world.Dispatcher().Enqueue([&] { order.push_back(2); });
    Run(1);
    EXPECT_EQ(order, std::vector<int>{2});
    Run(1);
    EXPECT_EQ(order, std::vector<int>{2});
    Run(1); // real time 0.3 s
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

} // namespace
