#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// A power of two, so frame times add up exactly and land on the clips' event times.
constexpr float k_Dt = 0.0625f;

using Names = std::vector<std::string>;

// The duelist's body as the game wires it: idle, grab, aim, shoot and walk, driven by the triggers
// "GrabGun", "AimHead", "Shoot", "Reset" and the bool "Move". The grab moves the descendant "Arm"
// up by 1 and turns it 90 degrees about y.
std::shared_ptr<AnimationController> DuelistController() {
    auto c = std::make_shared<AnimationController>();
    c->AddState("Idle", AnimationClip("Idle", 1.0f, true).AddTrack(TransformTrack("Arm").AddPositionKey(0, {})));
    c->AddState("GrabGun", AnimationClip("GrabGun", 0.5f, false)
                               .AddEvent(0.0f, "GrabGunStart")
                               .AddEvent(0.375f, "GunReady")
                               .AddTrack(TransformTrack("Arm")
                                             .AddPositionKey(0.0f, {0, 0, 0})
                                             .AddPositionKey(0.5f, {0, 1, 0})
                                             .AddRotationKey(0.0f, {0, 0, 0})
                                             .AddRotationKey(0.5f, {0, 90, 0})));
    c->AddState("AimHead", AnimationClip("AimHead", 0.5f, true).AddEvent(0.25f, "PointedAtHead"));
    c->AddState("Shoot", AnimationClip("Shoot", 0.25f, false));
    c->AddState("Walk", AnimationClip("Walk", 0.5f, true));
    for (const char* trigger : {"GrabGun", "AimHead", "Shoot", "Reset"}) c->AddTrigger(trigger);
    c->AddBool("Move");
    c->AddTransition({.From = "Idle", .To = "GrabGun", .Parameter = "GrabGun"});
    c->AddTransition({.From = "GrabGun", .To = "AimHead", .Parameter = "AimHead"});
    c->AddTransition({.From = "Walk", .To = "AimHead", .Parameter = "AimHead"});
    c->AddTransition({.From = "AimHead", .To = "Shoot", .Parameter = "Shoot"});
    c->AddTransition({.From = "Shoot", .To = "Idle", .AtEnd = true});
    c->AddTransition({.From = "Idle", .To = "Walk", .Parameter = "Move", .BoolValue = true});
    c->AddTransition({.From = "Walk", .To = "Idle", .Parameter = "Move", .BoolValue = false});
    c->AddTransition({.From = std::string(AnimationController::k_AnyState), .To = "Idle", .Parameter = "Reset"});
    return c;
}

// Relays animation events like the duelist's character does: records them, and on "GunReady"
// asks the body to aim.
class Relay : public Component, public IAnimationEventReceiver {
public:
    explicit Relay(AnimationPlayer& i_Body) : m_Body(i_Body) {}
    void OnAnimationEvent(std::string_view i_Name) override {
        Received.emplace_back(i_Name);
        if (i_Name == "GunReady") m_Body.SetTrigger("AimHead");
    }
    Names Received;

private:
    AnimationPlayer& m_Body;
};

class Plain : public Component {};

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        world.Time().SetPhysicsStep(1.0f);
        body = &world.CreateObject("Duelist");
        arm = &world.CreateObject("Arm", &world.CreateObject("Shoulder", body));
        player = &body->AddComponent<AnimationPlayer>();
        player->EventFired.Subscribe([this](std::string_view i_Name) { fired.emplace_back(i_Name); });
    }

    void Run(float i_Seconds, float i_Dt = k_Dt) {
        const long frames = std::lround(i_Seconds / i_Dt);
        for (long i = 0; i < frames; ++i) world.Step(i_Dt);
    }

    World world;
    SceneObject* body = nullptr;
    SceneObject* arm = nullptr;
    AnimationPlayer* player = nullptr;
    Names fired;
};

TEST_F(AnimationTest, TriggerWaitsForATransitionThatUsesItAndIsConsumedByIt) {
    player->SetController(DuelistController());
    EXPECT_TRUE(player->IsInitialised());
    EXPECT_EQ(player->CurrentStateName(), "Idle");

    // No transition of Idle uses "Shoot": it stays set through the grab until aiming can use it.
    player->SetTrigger("Shoot");
    player->SetTrigger("GrabGun");
    world.Step(k_Dt);
    EXPECT_EQ(player->CurrentStateName(), "GrabGun");
    EXPECT_FALSE(player->IsTriggerSet("GrabGun"));
    Run(0.25f);
    EXPECT_EQ(player->CurrentStateName(), "GrabGun");
    EXPECT_TRUE(player->IsTriggerSet("Shoot"));

    // One transition per advance: aim this frame, shoot the next.
    player->SetTrigger("AimHead");
    world.Step(k_Dt);
    EXPECT_EQ(player->CurrentStateName(), "AimHead");
    EXPECT_FALSE(player->IsTriggerSet("AimHead"));
    world.Step(k_Dt);
    EXPECT_EQ(player->CurrentStateName(), "Shoot");
    EXPECT_FALSE(player->IsTriggerSet("Shoot"));

    // The shot leaves for Idle once it has played to its end.
    Run(0.1875f);
    EXPECT_EQ(player->CurrentStateName(), "Shoot");
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 1.0f);
    world.Step(k_Dt);
    EXPECT_EQ(player->CurrentStateName(), "Idle");

    // A reset trigger never fires.
    player->SetTrigger("GrabGun");
    player->ResetTrigger("GrabGun");
    Run(0.25f);
    EXPECT_EQ(player->CurrentStateName(), "Idle");
}

TEST_F(AnimationTest, TransitionFromAnyStateSkipsItsOwnTargetAndTakesPrecedence) {
    player->SetController(DuelistController());
    // Already in Idle, "Reset" is not used and stays set...
    player->SetTrigger("Reset");
    world.Step(k_Dt);
    EXPECT_EQ(player->CurrentStateName(), "Idle");
    EXPECT_TRUE(player->IsTriggerSet("Reset"));

    // ...so it ends the grab straight away, before the grab's own AimHead transition gets a turn.
    player->SetTrigger("GrabGun");
    world.Step(k_Dt);
    EXPECT_EQ(player->CurrentStateName(), "GrabGun");
    player->SetTrigger("AimHead");
    world.Step(k_Dt);
    EXPECT_EQ(player->CurrentStateName(), "Idle");
    EXPECT_FALSE(player->IsTriggerSet("Reset"));
    EXPECT_TRUE(player->IsTriggerSet("AimHead"));
}

TEST_F(AnimationTest, BoolTransitionsFollowTheValueWithoutConsumingIt) {
    player->SetController(DuelistController());
    player->SetBool("Move", true);
    Run(1.0f);
    EXPECT_EQ(player->CurrentStateName(), "Walk");
    EXPECT_TRUE(player->GetBool("Move"));
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 2.0f); // two passes of the looping 0.5 s clip

    player->SetBool("Move", false);
    world.Step(k_Dt);
    EXPECT_EQ(player->CurrentStateName(), "Idle");
}

struct PassCase {
    float dt;
    float timeScale;
};

void PrintTo(const PassCase& i_Case, std::ostream* o_Out) {
    *o_Out << i_Case.dt << " s frames at time scale " << i_Case.timeScale;
}

class AnimationEventPassTest : public AnimationTest, public ::testing::WithParamInterface<PassCase> {};

// A looping 0.25 s clip with events at 0 and 0.125, run for 2.5 s of game time in frames shorter
// than, as long as and longer than the clip, and in frames that span five passes.
TEST_P(AnimationEventPassTest, LoopingClipFiresEveryEventOncePerPassInOrder) {
    auto c = std::make_shared<AnimationController>();
    c->AddState("Spin", AnimationClip("Spin", 0.25f, true).AddEvent(0.125f, "B").AddEvent(0.0f, "A"));
    player->SetController(c);
    world.Time().SetTimeScale(GetParam().timeScale);
    Run(2.5f / GetParam().timeScale, GetParam().dt);

    Names expected;
    for (int pass = 0; pass < 10; ++pass) expected.insert(expected.end(), {"A", "B"});
    expected.push_back("A"); // the 11th pass begins exactly at 2.5 s
    EXPECT_EQ(fired, expected);
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, AnimationEventPassTest,
                         ::testing::Values(PassCase{0.0625f, 1}, PassCase{0.125f, 1}, PassCase{0.25f, 1},
                                           PassCase{0.3125f, 1}, PassCase{0.3125f, 4}));

TEST_F(AnimationTest, ClipThatDoesNotLoopFiresItsEventsOnceEvenWhenOneFramePassesItAll) {
    player->SetController(DuelistController());
    player->SetTrigger("GrabGun");
    world.Time().SetTimeScale(4); // 1.25 s frames: the 0.5 s grab is over within the first
    world.Step(0.3125f);
    EXPECT_EQ(fired, (Names{"GrabGunStart", "GunReady"}));
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 1.0f);
    Run(2.5f, 0.3125f);
    EXPECT_EQ(fired, (Names{"GrabGunStart", "GunReady"}));
    EXPECT_EQ(player->CurrentStateName(), "GrabGun");
}

TEST_F(AnimationTest, SwitchedOffPlayerNeitherAdvancesNorFiresAndResumesWhereItStopped) {
    player->SetController(DuelistController());
    player->SetTrigger("GrabGun");
    Run(0.25f);
    const Vec3 pose = arm->LocalPosition();
    fired.clear();

    player->SetEnabled(false);
    player->SetTrigger("AimHead");
    Run(1.0f);
    player->Advance(1.0f);
    EXPECT_EQ(player->CurrentStateName(), "GrabGun");
    EXPECT_DOUBLE_EQ(player->StateTime(), 0.25);
    EXPECT_EQ(arm->LocalPosition(), pose);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(player->IsInitialised());

    // Switched on again it takes the pending trigger; the grab's GunReady at 0.375 never came.
    player->SetEnabled(true);
    world.Step(k_Dt);
    EXPECT_EQ(player->CurrentStateName(), "AimHead");
    EXPECT_TRUE(fired.empty());
}

TEST_F(AnimationTest, DeactivationDropsBindingsAndRebindingStartsOverKeepingParameters) {
    player->SetController(DuelistController());
    player->SetTrigger("GrabGun");
    Run(0.5f);
    player->SetBool("Move", true);
    body->SetActive(false);
    EXPECT_FALSE(player->IsInitialised());

    body->SetActive(true);
    EXPECT_TRUE(player->IsInitialised());
    EXPECT_EQ(player->CurrentStateName(), "Idle");
    EXPECT_DOUBLE_EQ(player->StateTime(), 0.0);
    EXPECT_EQ(arm->LocalPosition(), Vec3::Zero()); // the default state's pose is applied at once
    EXPECT_TRUE(player->GetBool("Move"));

    // The duelist's reset: the trigger set before an explicit rebind survives it.
    world.Step(k_Dt);
    player->SetTrigger("Reset");
    player->Rebind();
    EXPECT_EQ(player->CurrentStateName(), "Idle");
    EXPECT_TRUE(player->IsTriggerSet("Reset"));
}

TEST_F(AnimationTest, TracksPoseNamedDescendantsLinearlyAndHoldTheLastKey) {
    player->SetController(DuelistController());
    player->SetTrigger("GrabGun");
    Run(0.25f);
    EXPECT_NEAR(arm->LocalPosition().y, 0.5f, 1e-6f);
    EXPECT_NEAR(arm->LocalEulerAngles().y, 45.0f, 1e-3f);
    Run(1.0f);
    EXPECT_EQ(arm->LocalPosition(), (Vec3{0, 1, 0}));
    EXPECT_NEAR(arm->LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST(TransformTrackTest, RotationTakesTheShorterArcAndKeysMayComeInAnyOrder) {
    TransformTrack track("");
    track.AddRotationKey(1.0f, {0, 10, 0}).AddRotationKey(0.0f, {0, 350, 0});
    // Halfway between 350 and 10 degrees is 0, not 180.
    const Vec3 forward = track.SampleRotation(0.5f) * Vec3::Forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);

    track.AddPositionKey(2.0f, {4, 0, 0}).AddPositionKey(0.0f, {0, 0, 0}).AddPositionKey(2.0f, {2, 0, 0});
    EXPECT_EQ(track.SamplePosition(-1.0f), Vec3::Zero());
    EXPECT_EQ(track.SamplePosition(1.0f), (Vec3{1, 0, 0})); // the second key at 2 s replaced the first
    EXPECT_EQ(track.SamplePosition(5.0f), (Vec3{2, 0, 0}));
}

TEST_F(AnimationTest, TrackWithoutItsTargetIsReportedAndTheOthersStillPose) {
    Names errors;
    Log::SetSink([&](Log::Level i_Level, std::string_view i_Text) {
        if (i_Level == Log::Level::Error) errors.emplace_back(i_Text);
    });
    auto c = std::make_shared<AnimationController>();
    c->AddState("Pose", AnimationClip("Pose", 1.0f, false)
                            .AddTrack(TransformTrack("Tail").AddPositionKey(0, {1, 1, 1}))
                            .AddTrack(TransformTrack("Arm").AddPositionKey(0, {0, 2, 0})));
    player->SetController(c);
    player->SetTrigger("Jump");
    Log::SetSink({});

    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"Tail\""), std::string::npos);
    EXPECT_NE(errors[1].find("\"Jump\""), std::string::npos);
    EXPECT_EQ(arm->LocalPosition(), (Vec3{0, 2, 0}));
}

TEST_F(AnimationTest, ReceiversTakeEventsWhileActiveAndCanDriveTheNextTransition) {
    player->SetController(DuelistController());
    SceneObject& hand = world.CreateObject("Hand", arm);
    Relay& relay = hand.AddComponent<Relay>(*player);
    Relay& muted = world.CreateObject("Muted", body).AddComponent<Relay>(*player);
    player->AddReceiver(relay);
    player->AddReceiver(relay); // once only
    player->AddReceiver(muted);
    muted.SetEnabled(false);
    EXPECT_THROW(player->AddReceiver(body->AddComponent<Plain>()), std::invalid_argument);

    // GunReady at 0.375 s makes the relay ask for the aim, taken on the next frame.
    player->SetTrigger("GrabGun");
    Run(0.375f);
    EXPECT_EQ(relay.Received, (Names{"GrabGunStart", "GunReady"}));
    EXPECT_EQ(player->CurrentStateName(), "GrabGun");
    world.Step(k_Dt);
    EXPECT_EQ(player->CurrentStateName(), "AimHead");
    Run(0.25f);
    EXPECT_EQ(relay.Received, (Names{"GrabGunStart", "GunReady", "PointedAtHead"}));
    EXPECT_TRUE(muted.Received.empty());
    EXPECT_EQ(fired, relay.Received); // the event on the player carries the same names

    // A destroyed receiver drops out; the player carries on.
    world.Destroy(hand);
    Run(0.5f);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(AnimationTest, HandlerThatSwitchesThePlayerOffStopsTheRestOfTheFrame) {
    auto c = std::make_shared<AnimationController>();
    c->AddState("Fall", AnimationClip("Fall", 1.0f, false)
                            .AddEvent(0.0f, "Hit")
                            .AddEvent(0.0625f, "Ragdoll")
                            .AddEvent(0.125f, "After")
                            .AddTrack(TransformTrack("Arm").AddPositionKey(0, {}).AddPositionKey(1, {0, 8, 0})));
    player->SetController(c);
    player->EventFired.Subscribe([this](std::string_view i_Name) {
        if (i_Name == "Ragdoll") player->SetEnabled(false);
    });
    world.Time().SetTimeScale(2); // one 0.125 s frame passes all three events
    world.Step(k_Dt);
    EXPECT_EQ(fired, (Names{"Hit", "Ragdoll"}));
    EXPECT_EQ(arm->LocalPosition(), Vec3::Zero()); // no pose written after it was switched off
}

TEST(AnimationControllerTest, WiringMistakesAreRejected) {
    const auto base = [] {
        auto c = std::make_unique<AnimationController>();
        c->AddState("Idle", AnimationClip("Idle", 1.0f, true));
        c->AddTrigger("Go");
        return c;
    };
    using Transition = AnimationController::Transition;
    const std::vector<std::pair<const char*, std::function<void(AnimationController&)>>> mistakes = {
        {"unknown source", [](auto& c) { c.AddTransition(Transition{.From = "Run", .To = "Idle", .Parameter = "Go"}); }},
        {"unknown target", [](auto& c) { c.AddTransition(Transition{.From = "Idle", .To = "Run", .Parameter = "Go"}); }},
        {"unknown parameter", [](auto& c) { c.AddTransition(Transition{.From = "Idle", .To = "Idle", .Parameter = "Jump"}); }},
        {"no condition", [](auto& c) { c.AddTransition(Transition{.From = "Idle", .To = "Idle"}); }},
        {"end of any state", [](auto& c) { c.AddTransition(Transition{.From = "*", .To = "Idle", .AtEnd = true}); }},
        {"state twice", [](auto& c) { c.AddState("Idle", AnimationClip("Other", 1.0f, false)); }},
        {"state named *", [](auto& c) { c.AddState("*", AnimationClip("Other", 1.0f, false)); }},
        {"parameter twice", [](auto& c) { c.AddBool("Go"); }},
        {"unknown default", [](auto& c) { c.SetDefaultState("Run"); }},
        {"event past the end", [](auto&) { AnimationClip("Clip", 1.0f, false).AddEvent(1.5f, "Late"); }},
        {"negative length", [](auto&) { AnimationClip("Clip", -1.0f, false); }},
    };
    for (const auto& [label, mistake] : mistakes) {
        auto c = base();
        EXPECT_THROW(mistake(*c), std::invalid_argument) << label;
    }
}

} // namespace
