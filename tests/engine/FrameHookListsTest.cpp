#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_Log;

// Each records the hooks it overrides as "<name>.<hook>"; between them they use every subset the
// frame loop keeps a list for.
class Named : public Component {
public:
    Named(std::string i_Name, int i_Order) : Name(std::move(i_Name)), m_Order(i_Order) {}
    int ExecutionOrder() const override { return m_Order; }
    std::string Name;

protected:
    void OnStart() override { g_Log.push_back(Name + ".start"); }

private:
    int m_Order;
};

class FrameOnly : public Named {
public:
    using Named::Named;
    std::function<void()> Action;

protected:
    void OnFrame() override {
        g_Log.push_back(Name + ".frame");
        if (Action) Action();
    }
};

// Uses its base's frame hook and adds its own after-frame hook.
class FrameAndAfter : public FrameOnly {
public:
    using FrameOnly::FrameOnly;

protected:
    void OnAfterFrame() override { g_Log.push_back(Name + ".after"); }
};

class PhysicsOnly : public Named {
public:
    using Named::Named;

protected:
    void OnPhysicsStep() override { g_Log.push_back(Name + ".physics"); }
};

class Quiet : public Component {};

class PrivateFrame : public Component {
    void OnFrame() override {}
};

class FinalFrame final : public Component {
protected:
    void OnFrame() override {}
};

TEST(FrameHooksOfTest, ATypeCountsTheHooksItOrAnyBaseOverrides) {
    EXPECT_EQ(FrameHooksOf<Quiet>(), 0);
    EXPECT_EQ(FrameHooksOf<Named>(), 0);
    EXPECT_EQ(FrameHooksOf<FrameOnly>(), k_FrameHook);
    EXPECT_EQ(FrameHooksOf<FrameAndAfter>(), k_FrameHook | k_AfterFrameHook);
    EXPECT_EQ(FrameHooksOf<PhysicsOnly>(), k_PhysicsStepHook);
    // A hook that cannot be looked at from outside is taken as used.
    EXPECT_EQ(FrameHooksOf<PrivateFrame>() & k_FrameHook, k_FrameHook);
    EXPECT_EQ(FrameHooksOf<FinalFrame>(), k_AllFrameHooks);
}

class FrameHookListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Log.clear();
        world.MakeCurrent();
        world.Time().SetPhysicsStep(0.1f); // one physics step per 0.1 s frame
    }
    std::vector<std::string> Frame() {
        g_Log.clear();
        world.Step(0.1f);
        return g_Log;
    }
    World world;
};

// Components that arrive later, with orders before and after the ones already running, take their
// places by execution order and then creation order in every pass.
TEST_F(FrameHookListsTest, LateComponentsJoinEachPassInExecutionThenCreationOrder) {
    world.CreateObject("a").AddComponent<FrameAndAfter>("a", 0);
    world.CreateObject("p").AddComponent<PhysicsOnly>("p", 0);
    world.CreateObject("q").AddComponent<Quiet>();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.start", "p.start", "p.physics", "a.frame", "a.after"}));

    world.CreateObject("b").AddComponent<FrameOnly>("b", 0);
    world.CreateObject("early").AddComponent<FrameAndAfter>("early", -10);
    world.CreateObject("late").AddComponent<PhysicsOnly>("late", 10);
    world.CreateObject("early2").AddComponent<PhysicsOnly>("early2", -10);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"early.start", "early2.start", "b.start", "late.start",
                                                 "early2.physics", "p.physics", "late.physics", "early.frame",
                                                 "a.frame", "b.frame", "early.after", "a.after"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"early2.physics", "p.physics", "late.physics", "early.frame",
                                                 "a.frame", "b.frame", "early.after", "a.after"}));
}

// A component switched off before its first frame starts on the frame after it is switched on, and
// takes its place by creation order among those already running.
TEST_F(FrameHookListsTest, ComponentEnabledLaterStartsThenAndKeepsItsCreationPlace) {
    auto& first = world.CreateObject("first").AddComponent<FrameOnly>("first", 0);
    first.SetEnabled(false);
    SceneObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<FrameOnly>("hidden", 0);
    world.CreateObject("second").AddComponent<FrameOnly>("second", 0);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"second.start", "second.frame"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"second.frame"}));

    first.SetEnabled(true);
    hidden.SetActive(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first.start", "hidden.start", "first.frame", "hidden.frame",
                                                 "second.frame"}));
    // Off and on again: no second start, and the same place.
    first.SetEnabled(false);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"hidden.frame", "second.frame"}));
    first.SetEnabled(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first.frame", "hidden.frame", "second.frame"}));
}

// Switched off, or destroyed, by a component earlier in the same pass: no hook in that pass, and a
// destroyed component never again.
TEST_F(FrameHookListsTest, ComponentsStoppedDuringAPassMissThatPass) {
    auto& killer = world.CreateObject("killer").AddComponent<FrameOnly>("killer", -1);
    SceneObject& sleeper = world.CreateObject("sleeper");
    sleeper.AddComponent<FrameAndAfter>("sleeper", 0);
    SceneObject& victim = world.CreateObject("victim");
    victim.AddComponent<FrameAndAfter>("victim", 0);
    Frame();

    killer.Action = [&] {
        sleeper.SetActive(false);
        world.Destroy(victim);
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"killer.frame"}));
    killer.Action = nullptr;
    sleeper.SetActive(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"killer.frame", "sleeper.frame", "sleeper.after"}));

    // A new component after a destruction lands in the right place among the survivors.
    world.CreateObject("newcomer").AddComponent<FrameOnly>("newcomer", -1);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"newcomer.start", "killer.frame", "newcomer.frame",
                                                 "sleeper.frame", "sleeper.after"}));
}

} // namespace
