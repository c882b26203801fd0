/*
 * Checks how UI motion, input and read-out components behave when a simulated world is advanced by
 * hand, with no real clock involved. A test creates objects in the fixture's world, adds a
 * configured component, steps a chosen span of time and compares transforms, colours, texts or
 * tween counts with values worked out in advance. Configuration has to be in place before a
 * component's creation hooks run, because many of them read it at that moment. The current world,
 * the screen size, the random seed, the reset event and the screen manager's instance are shared
 * beyond a single object, so their order of use matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/UiWidgetFactory.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreenSize.h"
#include "game/GameManagerBase.h"
#include "game/TweenIDsBase.h"
#include "ui/AnchorMover.h"
#include "ui/ExtendedButton.h"
#include "ui/FixedTimeParticleSystem.h"
#include "ui/Fps.h"
#include "ui/HUDManager.h"
#include "ui/HideShowTween.h"
#include "ui/ImageToggle.h"
#include "ui/Mover.h"
#include "ui/OnDisableResetAnimation.h"
#include "ui/OnEnableSpinRays.h"
#include "ui/Rotator.h"
#include "ui/Scaler.h"
#include "ui/SimpleRotator.h"
#include "ui/TextBlinker.h"
#include "ui/TextPulseTween.h"
#include "ui/TextTween.h"
#include "ui/TweenINButton.h"
#include "ui/UITween.h"
#include "ui/UVPanner.h"
#include "ui/UiManager.h"
#include "ui/UpdownTween.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using ZorvikSDKSlim::AnchorMover;
using ZorvikSDKSlim::AnimatorBase;
using ZorvikSDKSlim::eUpdateType;
using ZorvikSDKSlim::ExtendedButton;
using ZorvikSDKSlim::Mover;
using ZorvikSDKSlim::Rotator;
using ZorvikSDKSlim::Scaler;
using ZorvikSDKSlim::TextBlinker;
using ZorvikSDKSlim::TweenIDsBase;
using ZorvikSDKSlim::GameManagerV1::GameManagerBase;

namespace {

// A power of two, so frame times add up exactly.
constexpr float k_Dt = 0.125f;

// Adds nothing to its base, so the manager's own kill and reset steps are what a test sees when it
// places one on an object.
class Hub : public GameManagerBase {};

// Owns one world per test. It becomes the current world before the test body runs, so components
// created there work against it and not against one left by an earlier test.
class MotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        // With the physics step as long as the default frame, a Step of k_Dt carries one fixed
        // step, which keeps the sums for physics-driven parts as simple as those for frame-driven
        // ones.
        world.Time().SetPhysicsStep(k_Dt);
    }
    // The screen size is static and would outlive the world, so a test that sets its own size must
    // not pass it on to the next one.
    void TearDown() override { engine::UiScreenSize::Reset(); }

    // Advances whole frames only. The quotient is rounded because a frame time such as 1/60 is not
    // exact in binary: 0.2 s at 1/60 s must give 12 frames, where plain truncation could give 11.
    // A span that is no multiple of the frame time becomes the nearest number of frames.
    void Seconds(float i_Seconds, float i_Dt = k_Dt) {
        const long frames = std::lround(i_Seconds / i_Dt);
        for (long i = 0; i < frames; ++i) world.Step(i_Dt);
    }

    // Adds a component configured before its creation hooks run, as an editor's would be.
    template <class T>
    T& Place(SceneObject& i_Object, const std::function<void(T&)>& i_Configure) {
        // The hooks wait until EndBatch, after i_Configure has filled the fields. They have run by
        // the time Place returns, so a caller may check the starting pose at once, without
        // stepping a frame.
        world.BeginBatch();
        T& component = i_Object.AddComponent<T>();
        i_Configure(component);
        world.EndBatch();
        return component;
    }

    // A local mover along x from 0 to 8.
    Mover& PlaceMover(SceneObject& i_Object, float i_Duration, int i_Loops, float i_StartTime, bool i_Play) {
        // The lambda copies the parameters. The x range of 8 over the duration gives round speeds:
        // 8 units in 2 s is 4 units per second, provided the motion is linear, as the expected
        // values below take it to be.
        return Place<Mover>(i_Object, [=](Mover& m) {
            m.IsLocal = true;
            m.FinalPosition = {8, 0, 0};
            m.Duration = i_Duration;
            m.LoopCount = i_Loops;
            m.StartTime = i_StartTime;
            m.PlayOnEnable = i_Play;
        });
    }

    engine::World world;
};

// ---------------------------------------------------------------------------------------------
// Restartable animators

TEST_F(MotionTest, StartTimeStrictlyInsideTheLoopStartsThereElseAtTheBeginning) {
    // StartTime is a fraction of the loop, not seconds. For a 2 s loop from 0 to 8, a value of 0.5
    // starts at x = 4, and half a second later, at 4 units per second, x is 6. The value 1.0 is
    // the end of the loop and not inside it, so it starts at 0 just as 0.0 does.
    struct Case { float StartTime; float XAtStart; float XAfterHalfSecond; };
    for (Case c : {Case{0.5f, 4.0f, 6.0f}, Case{0.0f, 0.0f, 2.0f}, Case{1.0f, 0.0f, 2.0f}, Case{0.25f, 2.0f, 4.0f}}) {
        SceneObject& object = world.CreateObject("Mover");
        PlaceMover(object, 2.0f, -1, c.StartTime, true);
        EXPECT_FLOAT_EQ(object.LocalPosition().x, c.XAtStart) << c.StartTime;
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(object.LocalPosition().x, c.XAfterHalfSecond) << c.StartTime;
        // The old mover is removed before the next case, so no tween of a former round is still
        // running beside the new one.
        world.Destroy(object);
        world.FlushDestroyed();
    }
}

TEST_F(MotionTest, RandomStartTimeIsDrawnInTheUnitRange) {
    engine::Random::Seed(3);
    SceneObject& object = world.CreateObject("Mover");
    Mover& mover = Place<Mover>(object, [](Mover& m) { m.RandomStartTime = true; });
    EXPECT_GE(mover.StartTime, 0.0f);
    EXPECT_LE(mover.StartTime, 1.0f);
    // Seeding again with the same number replays the sequence. The first value drawn must be the
    // one the mover took, so the check also fails if creation draws another random number before
    // StartTime.
    engine::Random::Seed(3);
    EXPECT_FLOAT_EQ(engine::Random::Value(), mover.StartTime);
}

TEST_F(MotionTest, AFiniteMoverDisabledHalfwayEndsAtItsTargetAndIsPutBackWhenEnabled) {
    SceneObject& object = world.CreateObject("Mover");
    Mover& mover = PlaceMover(object, 1.0f, 1, 0.0f, true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 4.0f);
    EXPECT_TRUE(mover.IsPlaying());
    // Disabling completes a finite motion instead of freezing it: x jumps from 4 to the target 8,
    // and the animator no longer counts as playing.
    object.SetActive(false);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 8.0f);
    EXPECT_FALSE(mover.IsPlaying());
    // With automatic play off, the return to 0 has to come from enabling itself. A newly started
    // tween would also begin at 0 and hide the difference.
    mover.PlayOnEnable = false;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 0.0f);
}

TEST_F(MotionTest, OnlyAnAnimatorWithTheRaysIdSurvivesTheHubsKillOfAllTweens) {
    SceneObject& kept = world.CreateObject("Kept");
    Mover& rays = PlaceMover(kept, 1.0f, -1, 0.0f, true);
    // The Id is changed while nothing plays, so the tween made by the following StartAnimation is
    // started with the new Id already in place.
    rays.StopAnimation();
    rays.Id = TweenIDsBase::RateUsRays;
    rays.StartAnimation();
    SceneObject& other = world.CreateObject("Other");
    Mover& plain = PlaceMover(other, 1.0f, -1, 0.0f, true);
    EXPECT_EQ(plain.Id, AnimatorBase::k_NoId);

    Hub& hub = world.CreateObject("Game").AddComponent<Hub>();
    // Creation ran the reset steps once; run the kill again with both playing.
    plain.StartAnimation();
    // Both tweens must be running before the kill, otherwise the inactive one afterwards would
    // prove nothing.
    ASSERT_TRUE(rays.Tween.IsActive());
    ASSERT_TRUE(plain.Tween.IsActive());
    hub.KillAllTweensWithExclusionsList();
    EXPECT_TRUE(rays.Tween.IsActive());
    EXPECT_FALSE(plain.Tween.IsActive());
}

// Runs the same sequence over a table of animators. Make builds one that is already playing, and
// Read returns the values it moves as plain floats, so one loop can compare a position, an angle,
// a scale or a colour channel alike.
TEST_F(MotionTest, GameResetPutsEveryAnimatorBackWhileEnabledOnly) {
    struct Case {
        std::string Name;
        std::function<AnimatorBase&(SceneObject&)> Make;
        std::function<std::vector<float>(SceneObject&)> Read;
    };
    auto widget = [](SceneObject& o) -> engine::UiRect& {
        engine::UiRect& rect = o.AddComponent<engine::UiRect>();
        // The resting position is not zero, so being put back to the initial place can be told
        // apart from being reset to the origin.
        rect.SetAnchoredPosition({5, 6});
        return rect;
    };
    const std::vector<Case> cases = {
        {"Mover",
         [this](SceneObject& o) -> AnimatorBase& {
             return PlaceMover(o, 1.0f, -1, 0.0f, true);
         },
         [](SceneObject& o) { return std::vector<float>{o.LocalPosition().x}; }},
        {"AnchorMover",
         [this, widget](SceneObject& o) -> AnimatorBase& {
             // The rectangle must exist before AnchorMover is placed, since it is what that
             // animator moves and Read looks it up on the same object.
             widget(o);
             return Place<AnchorMover>(o, [](AnchorMover& a) {
                 a.FinalPosition = {50, 60, 0};
                 a.PlayOnEnable = true;
             });
         },
         [](SceneObject& o) {
             const Vec2 p = o.GetComponent<engine::UiRect>()->AnchoredPosition();
             return std::vector<float>{p.x, p.y};
         }},
        {"Rotator",
         [this](SceneObject& o) -> AnimatorBase& {
             return Place<Rotator>(o, [](Rotator& r) {
                 r.FinalLocalRotation = {0, 0, 90};
                 r.PlayOnEnable = true;
             });
         },
         [](SceneObject& o) { return std::vector<float>{o.LocalEulerAngles().z}; }},
        {"Scaler",
         [this](SceneObject& o) -> AnimatorBase& {
             return Place<Scaler>(o, [](Scaler& s) {
                 s.FinalScale = {3, 3, 3};
                 s.PlayOnEnable = true;
             });
         },
         [](SceneObject& o) { return std::vector<float>{o.LocalScale().x}; }},
        {"TextBlinker",
         [this](SceneObject& o) -> AnimatorBase& {
             engine::UiLabel& label = o.AddComponent<engine::UiLabel>();
             return Place<TextBlinker>(o, [&label](TextBlinker& b) {
                 b.Text = &label;
                 b.Initial = Color{1, 1, 1, 1};
                 // From white to red the green channel falls from 1 to 0, so reading green alone
                 // is enough to see the tint move.
                 b.Final = Color{1, 0, 0, 1};
                 b.PlayOnEnable = true;
             });
         },
         [](SceneObject& o) { return std::vector<float>{o.GetComponent<engine::UiLabel>()->Color().g}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject& object = world.CreateObject(c.Name);
        AnimatorBase& animator = c.Make(object);
        // Read before any frame has passed: the animator is playing but still stands at its start,
        // so these are the values a reset must bring back.
        const std::vector<float> initial = c.Read(object);
        EXPECT_TRUE(animator.IsPlaying());
        Seconds(0.5f);
        EXPECT_NE(c.Read(object), initial);
        // The event is raised directly, without a manager object. The animator has to be listening
        // itself, put its values back exactly and stop.
        GameManagerBase::OnGameReset.Raise();
        EXPECT_EQ(c.Read(object), initial);
        EXPECT_FALSE(animator.IsPlaying());
        // Disabled, it no longer listens: nothing of it is left to put back after a restart.
        animator.StartAnimation();
        Seconds(0.5f);
        const std::vector<float> moved = c.Read(object);
        animator.SetEnabled(false);
        const std::vector<float> stopped = c.Read(object);
        GameManagerBase::OnGameReset.Raise();
        // Compared with the values after disabling, not with the initial ones, because disabling
        // may itself move the object, as it does for a finite mover. What counts is that the event
        // changes nothing further.
        EXPECT_EQ(c.Read(object), stopped);
        // Shows that the restart after the reset really moved something, so the check on the
        // disabled animator does not rest on an object that never left its start.
        EXPECT_NE(moved, initial);
        world.Destroy(object);
        world.FlushDestroyed();
    }
}

TEST_F(MotionTest, ARestartedBlinkerTintsItsLabelWithOneTweenOnly) {
    SceneObject& object = world.CreateObject("Blink");
    engine::UiLabel& label = object.AddComponent<engine::UiLabel>();
    TextBlinker& blinker = Place<TextBlinker>(object, [&label](TextBlinker& b) {
        b.Text = &label;
        b.Final = Color{0, 0, 0, 1};
        b.PlayOnEnable = true;
    });
    blinker.StartAnimation();
    blinker.StartAnimation();
    // Enabling started one tween and two further starts followed, yet one is left: a start
    // replaces the running tween. Two tints on one label would fight over its colour.
    EXPECT_EQ(world.Tweens().ActiveCount(), 1u);
    blinker.StopAnimation();
    EXPECT_FALSE(world.Tweens().IsTweening(label));
}

TEST_F(MotionTest, ScalerAppliesItsUpdateKind) {
    SceneObject& object = world.CreateObject("Scaled");
    Scaler& scaler = Place<Scaler>(object, [](Scaler& s) {
        s.FinalScale = {2, 2, 2};
        s.SetInitialScaleStart = true;
        s.InitialScale = {0.5f, 0.5f, 0.5f};
        s.UpdateType = engine::TweenUpdate::Fixed;
        s.LoopCount = 1;
        s.PlayOnEnable = true;
    });
    // The start value comes from InitialScale because SetInitialScaleStart is on, and it is
    // applied at creation, before any time has passed.
    EXPECT_FLOAT_EQ(object.LocalScale().x, 0.5f);
    // Frame updates leave it alone; physics steps move it.
    world.Tweens().Advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 0.5f);
    EXPECT_EQ(scaler.Tween->Update(), engine::TweenUpdate::Fixed);
    // The tween manager is driven directly, not through Step, so the frame clock and the physics
    // clock can be advanced apart. One second of fixed time is enough to finish the single loop at
    // scale 2.
    world.Tweens().AdvanceFixed(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 2.0f);
}

// ---------------------------------------------------------------------------------------------
// One-shot and looping motion of widgets

// A canvas with one panel on it, laid out as the game's screens are.
class WidgetTest : public MotionTest {
protected:
    void SetUp() override {
        // The base goes first: the canvas object created next belongs to the world that this call
        // makes current.
        MotionTest::SetUp();
        canvas = &factory.Canvas(world.CreateObject("UI"));
    }
    // Returns an image widget of 200 by 100 units on the canvas. i_Offset is measured from
    // i_Anchor, the canvas centre by default, and reads back as the widget's anchored position.
    SceneObject& Widget(std::string i_Name, Vec2 i_Offset, Vec2 i_Anchor = {0.5f, 0.5f}) {
        return factory.Image(std::move(i_Name), *canvas, UiWidgetFactory::At(i_Anchor, i_Offset, {200, 100}),
                             Color::White())
            .Object();
    }
    // Built from the base fixture's world, which is safely constructed by then because base
    // members come before those of a derived class.
    UiWidgetFactory factory{world};
    SceneObject* canvas = nullptr;
};

TEST_F(WidgetTest, HideShowTweenSlidesFromHalfAScreenBelowAndRestoresTheEdges) {
    // The height is odd on purpose of the sum below: half of 1921 as a whole number is 960, while
    // an exact half would be 960.5 and the hidden height of -960 would not match.
    engine::UiScreenSize::Set(1080, 1921);
    SceneObject& panel = Widget("Panel", {0, 100});
    engine::UiRect& rect = *panel.GetComponent<engine::UiRect>();
    const Vec2 offsetMin = rect.OffsetMin();
    const Vec2 offsetMax = rect.OffsetMax();
    ASSERT_FLOAT_EQ(panel.Position().y, 1060.0f);

    HideShowTween& tween = Place<HideShowTween>(panel, [&rect](HideShowTween& t) { t.Panel = &rect; });
    EXPECT_FLOAT_EQ(panel.Position().y, -960.0f);
    // The drawn rectangle went down with the transform.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 100.0f - 2020.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(panel.Position().y, 1060.0f);
    EXPECT_EQ(rect.OffsetMin(), offsetMin);
    EXPECT_EQ(rect.OffsetMax(), offsetMax);

    // Hiding slides the panel out first and switches it off at the end. It must stay active for
    // the whole slide, which is why the flag is checked at 0.25 s as well as at 0.5 s.
    tween.HidePanel();
    Seconds(0.25f);
    EXPECT_TRUE(panel.ActiveSelf());
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(panel.Position().y, -960.0f);
    EXPECT_FALSE(panel.ActiveSelf());

    // Enabling replays the slide in and must end at the original anchored position. An offset left
    // over from hiding would add up with each round.
    panel.SetActive(true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(panel.Position().y, 1060.0f);
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{0, 100}));
}

TEST_F(WidgetTest, TweenINButtonSlidesInFromBeyondItsEdgeInOneSecond) {
    struct Case { bool FromLeft; float StartX; };
    for (Case c : {Case{true, -250.0f}, Case{false, 250.0f}}) {
        SceneObject& button = Widget("Side", {150, 740}, {0, 0});
        engine::UiRect& rect = *button.GetComponent<engine::UiRect>();
        Place<TweenINButton>(button, [&](TweenINButton& t) { t.FromLeft = c.FromLeft; });
        EXPECT_EQ(rect.AnchoredPosition(), (Vec2{c.StartX, 740})) << c.FromLeft;
        Seconds(0.5f);
        // Halfway only the fact that it has not arrived is checked, so the result does not depend
        // on the shape of the easing.
        EXPECT_NE(rect.AnchoredPosition().x, 150.0f);
        Seconds(0.5f);
        EXPECT_EQ(rect.AnchoredPosition(), (Vec2{150, 740})) << c.FromLeft;
        // Hidden mid-slide, it is back in place at once.
        button.SetActive(false);
        button.SetActive(true);
        Seconds(0.25f);
        // A quarter of a second into the replay the button is still off its place. Disabling must
        // both restore the position and remove the tween, which would otherwise go on moving a
        // hidden button.
        button.SetActive(false);
        EXPECT_EQ(rect.AnchoredPosition(), (Vec2{150, 740}));
        EXPECT_FALSE(world.Tweens().IsTweening(rect));
        world.Destroy(button);
        world.FlushDestroyed();
    }
}

TEST_F(WidgetTest, TextPulseTweenDisabledMidPulseShowsItsColourAtOnce) {
    SceneObject& prompt = Widget("Prompt", {});
    engine::UiLabel& label = prompt.AddComponent<engine::UiLabel>();
    const Color main{0.2f, 0.4f, 0.6f, 1.0f};
    label.SetColor(main);
    // Nothing is configured: MainColor is taken from the label at creation. The label therefore
    // needs its colour before the component is placed.
    TextPulseTween& pulse = Place<TextPulseTween>(prompt, [](TextPulseTween&) {});
    EXPECT_EQ(pulse.MainColor, main);
    Seconds(0.5f);
    EXPECT_LT(label.Color().a, 1.0f);
    EXPECT_GT(label.Color().a, 0.5f);
    Seconds(0.5f);
    // The low point, alpha 0.5, comes after one second, and from there the pulse climbs again. The
    // next check at 1.5 s is thus on the way back up, and the disabling happens mid-pulse.
    EXPECT_FLOAT_EQ(label.Color().a, 0.5f);
    Seconds(0.5f);
    EXPECT_GT(label.Color().a, 0.5f);
    prompt.SetActive(false);
    EXPECT_EQ(label.Color(), main);
    EXPECT_FALSE(world.Tweens().IsTweening(label));
}

TEST_F(WidgetTest, UITweenSlidesPopsAndTintsFromItsStartValues) {
    SceneObject& title = Widget("Title", {0, 300});
    engine::UiRect& rect = *title.GetComponent<engine::UiRect>();
    engine::UiImage& image = *title.GetComponent<engine::UiImage>();
    Place<UITween>(title, [](UITween& t) {
        // StartPosition is in screens, not units. It is added to the resting place: -1 x 1080 =
        // -1080 across, and 300 + 0.25 x 1920 = 780 up. With linear easing half of that offset is
        // left after 0.25 s, giving -540 and 540.
        t.StartPosition = {-1.0f, 0.25f, 0.0f};
        t.DoScale = true;
        t.DoColor = true;
        t.StartColor = Color{1, 1, 1, 0};
        t.EaseType = engine::Ease::Linear;
        t.Durration = 0.5f;
    });
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{-1080, 300 + 480}));
    EXPECT_EQ(title.LocalScale(), (Vec3{0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(image.Color().a, 0.0f);
    Seconds(0.25f);
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{-540, 300 + 240}));
    Seconds(0.25f);
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{0, 300}));
    EXPECT_EQ(title.LocalScale(), Vec3::One());
    EXPECT_EQ(image.Color(), Color::White());

    // Hidden mid-way, every part stops: a replay never runs beside an old tint.
    title.SetActive(false);
    title.SetActive(true);
    Seconds(0.25f);
    title.SetActive(false);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
    title.SetActive(true);
    // Position, scale and tint run as one tween each. Were one left from the interrupted run, the
    // count would exceed three.
    EXPECT_EQ(world.Tweens().ActiveCount(), 3u);

    // Without an image only the position and the scale move.
    SceneObject& bare = world.CreateObject("Bare", canvas);
    bare.AddComponent<engine::UiRect>();
    UITween& plain = Place<UITween>(bare, [](UITween& t) { t.DoColor = true; });
    plain.TweenColor();
    // The title's three tweens still run, since no time has passed, and the bare widget adds one.
    // A tint from DoColor or from the direct TweenColor call would raise the count further.
    EXPECT_EQ(world.Tweens().ActiveCount(), 4u);
}

TEST_F(WidgetTest, UpdownTweenBobsTheWidgetAndPutsItBackWhenDisabled) {
    SceneObject& mark = Widget("Mark", {10, 20});
    engine::UiRect& rect = *mark.GetComponent<engine::UiRect>();
    const Vec3 start = mark.LocalPosition();
    Place<UpdownTween>(mark, [](UpdownTween& t) { t.Distance = 12.0f; });
    Seconds(0.5f);
    // The upward half of the bob takes 0.5 s and the way back as long. The anchored position must
    // follow the transform, so it reads 20 + 12 = 32.
    EXPECT_FLOAT_EQ(mark.LocalPosition().y, start.y + 12.0f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 32.0f, 1e-4f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(mark.LocalPosition().y, start.y);
    Seconds(0.25f);
    // Stopped a quarter of a second into the next rise, so the exact return to the start is the
    // work of disabling and not of a bob that happened to end there.
    mark.SetActive(false);
    EXPECT_EQ(mark.LocalPosition(), start);
    EXPECT_NEAR(rect.AnchoredPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 20.0f, 1e-4f);
}

TEST_F(WidgetTest, SpinRaysTurnFullCirclesEachFromTheLastUntilDisabled) {
    SceneObject& rays = Widget("Rays", {});
    Place<OnEnableSpinRays>(rays, [](OnEnableSpinRays& s) { s.EaseType = engine::Ease::Linear; });
    Seconds(0.5f);
    EXPECT_NEAR(rays.LocalEulerAngles().z, 90.0f, 1e-3f);
    Seconds(2.0f);
    // A circle takes 2 s, so 2.5 s make 450 degrees, which is 90 again. The same angle shows that
    // the second turn carries on at the same pace where the first one ended.
    EXPECT_NEAR(rays.LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_TRUE(world.Tweens().IsTweening(rays));
    rays.SetActive(false);
    EXPECT_FALSE(world.Tweens().IsTweening(rays));
}

TEST_F(WidgetTest, OnDisableResetAnimationMakesTheChildrenFillTheirParent) {
    SceneObject& holder = Widget("Holder", {});
    // The child gets an offset and a size of its own, so its two edge offsets differ until the
    // holder's disabling sets both to zero.
    SceneObject& child = factory.Node("Child", holder, UiWidgetFactory::At({0.5f, 0.5f}, {30, 40}, {50, 60}));
    holder.AddComponent<OnDisableResetAnimation>();
    holder.SetActive(false);
    const engine::UiRect& rect = *child.GetComponent<engine::UiRect>();
    EXPECT_EQ(rect.OffsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(rect.OffsetMax(), (Vec2{0, 0}));
}

TEST_F(WidgetTest, TextTweenPopsTheAmountOutOfTheBalanceAndEndsSwitchedOff) {
    SceneObject& balance = Widget("OwnedMoney", {200, 800});
    SceneObject& uiObject = world.CreateObject("Screens");
    // The object is inactive before UiManager is added, because the manager gets no more than its
    // OwnedMoney label, the one part this test needs.
    uiObject.SetActive(false);
    UiManager& ui = uiObject.AddComponent<UiManager>();
    ui.OwnedMoney = &balance.AddComponent<engine::UiLabel>();
    // Instance is static, so the previous value is kept and put back at the end. Otherwise it
    // would go on naming a manager whose world is gone.
    const engine::Ref<UiManager> previous = UiManager::Instance;
    UiManager::Instance = &ui;

    SceneObject& spent = Widget("Spent", {200, 700});
    engine::UiLabel& label = spent.AddComponent<engine::UiLabel>();
    // Serves the same purpose as Place: the fields are filled while the object is inactive, and
    // switching it on then starts the tween with them.
    spent.SetActive(false);
    spent.AddComponent<TextTween>().PriceTextPopOut = &label;
    spent.GetComponent<TextTween>()->DefaultColor = Color{1, 0, 0, 1};
    spent.SetActive(true);
    // The text starts at the balance, at y = 800, and not at its own place at 700. Within one
    // second it fades to alpha 0, grows to 1.5 and sinks 20 units, then switches itself off.
    EXPECT_EQ(spent.Position(), balance.Position());
    EXPECT_EQ(spent.GetComponent<engine::UiRect>()->AnchoredPosition(), (Vec2{200, 800}));
    EXPECT_EQ(label.Color(), (Color{1, 0, 0, 1}));
    Seconds(0.5f);
    EXPECT_TRUE(spent.ActiveSelf());
    Seconds(0.5f);
    EXPECT_FALSE(spent.ActiveSelf());
    EXPECT_FLOAT_EQ(label.Color().a, 0.0f);
    EXPECT_FLOAT_EQ(spent.LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(spent.Position().y, balance.Position().y - 20.0f);
    UiManager::Instance = previous;
}

// ---------------------------------------------------------------------------------------------
// Per-frame motion, particles, toggles, read-out and the HUD button

// Reads the rotation in the middle of every frame, after the rotators' per-frame turn.
class Probe : public engine::Component {
public:
    // Not owned, and read without a null check in each frame, so it has to be set before the world
    // is stepped.
    SceneObject* Target = nullptr;
    std::vector<float> Seen;
    int ExecutionOrder() const override { return 100; }

protected:
    // Rounding to whole degrees lets the recorded angles be compared exactly with the expected
    // list.
    void OnFrame() override { Seen.push_back(std::round(Target->LocalEulerAngles().z)); }
};

TEST_F(MotionTest, SimpleRotatorTurnsInTheHookItsUpdateKindNames) {
    // Speed 2 times 20 degrees makes 40 degrees per second, or 10 per frame of 0.25 s. Turning
    // after the frame shows the probe an angle one frame old, 0 to 30, though the total is 40 too.
    // The fixed kind makes one turn of 40, and the probe sees it in the same frame because physics
    // comes before the frame hook.
    struct Case { eUpdateType Kind; std::vector<float> Seen; float After; };
    // Frames of 0.25 s and physics steps of 1 s: the fixed step first comes in the fourth frame.
    for (const Case& c : {Case{eUpdateType::EveryFrame, {10, 20, 30, 40}, 40},
                          Case{eUpdateType::AfterFrame, {0, 10, 20, 30}, 40},
                          Case{eUpdateType::EveryFixedStep, {0, 0, 0, 40}, 40}}) {
        world.Time().SetPhysicsStep(1.0f);
        SceneObject& object = world.CreateObject("Turning");
        SimpleRotator& rotator = object.AddComponent<SimpleRotator>();
        rotator.UpdateType = c.Kind;
        rotator.Speed = 2.0f;
        rotator.RotationVector = {0, 0, 20};
        Probe& probe = world.CreateObject("Probe").AddComponent<Probe>();
        probe.Target = &object;
        // Four frames make exactly one physics step, so no left-over time is carried into the next
        // case.
        Seconds(1.0f, 0.25f);
        EXPECT_EQ(probe.Seen, c.Seen) << static_cast<int>(c.Kind);
        EXPECT_NEAR(object.LocalEulerAngles().z, c.After, 1e-3f);
        world.Destroy(object);
        world.Destroy(probe.Object());
        world.FlushDestroyed();
    }
}

TEST_F(MotionTest, UVPannerScalesAndScrollsAPrivateCopyOfTheMesh) {
    auto shared = std::make_shared<engine::Mesh>();
    shared->TextureCoordinates = {{0, 0}, {1, 0.5f}};
    SceneObject& object = world.CreateObject("Belt");
    engine::MeshFilter& filter = object.AddComponent<engine::MeshFilter>();
    filter.SetSharedMesh(shared);
    UVPanner& panner = object.AddComponent<UVPanner>();
    panner.UVScale = {2, 2};
    panner.UVPanDirection = {0.5f, 0};
    panner.AnimationSpeed = 2.0f;
    Seconds(0.25f);
    ASSERT_NE(filter.SharedMesh(), shared);
    // Coordinates are scaled first and then shifted by direction x speed x time = 0.5 x 2 x 0.25 =
    // 0.25. So (1, 0.5) becomes (2.25, 1). The shift itself is not scaled, or it would be 0.5.
    EXPECT_EQ(filter.SharedMesh()->TextureCoordinates, (std::vector<Vec2>{{0.25f, 0}, {2.25f, 1}}));
    EXPECT_EQ(shared->TextureCoordinates, (std::vector<Vec2>{{0, 0}, {1, 0.5f}}));
}

TEST_F(MotionTest, FixedTimeParticleSystemStepsWithPhysicsAndStopFreezes) {
    SceneObject& effect = world.CreateObject("Sparks");
    SceneObject& child = world.CreateObject("More", &effect);
    std::vector<engine::ParticleBurst*> bursts;
    for (SceneObject* o : {&effect, &child}) {
        engine::ParticleBurst& burst = o->AddComponent<engine::ParticleBurst>();
        burst.Count = 3;
        burst.ConeAngle = 0;
        // With a cone angle of 0 the particles fly straight up, and a lifetime of 10 s outlasts
        // the test, so the count stays 3 and height alone measures the time simulated.
        burst.MinLifetime = burst.MaxLifetime = 10;
        bursts.push_back(&burst);
    }
    // The player sits on the parent, yet both bursts are checked: it has to drive the child's as
    // well.
    FixedTimeParticleSystem& player = effect.AddComponent<FixedTimeParticleSystem>();
    player.Play();
    EXPECT_TRUE(player.playing);
    Seconds(0.5f);
    for (engine::ParticleBurst* burst : bursts) {
        ASSERT_EQ(burst->Particles().size(), 3u);
        // One step of 0.125 s per frame, at speed 1 upwards, and not twice over.
        EXPECT_FLOAT_EQ(burst->Particles()[0].Position.y, 0.5f);
    }
    player.Stop();
    Seconds(0.5f);
    for (engine::ParticleBurst* burst : bursts) EXPECT_FLOAT_EQ(burst->Particles()[0].Position.y, 0.5f);
    // Playing after a stop begins anew at height 0 instead of resuming from the frozen 0.5.
    player.Play();
    for (engine::ParticleBurst* burst : bursts) EXPECT_FLOAT_EQ(burst->Particles()[0].Position.y, 0.0f);
}

TEST_F(MotionTest, ImageToggleShowsExactlyOneOfItsPair) {
    SceneObject& holder = world.CreateObject("Toggle");
    ImageToggle& toggle = holder.AddComponent<ImageToggle>();
    // Each image sits on an object of its own, because the toggle switches whole objects on and
    // off. Sharing one would make the two states contradict each other.
    toggle.OnImage = &world.CreateObject("On", &holder).AddComponent<engine::UiImage>();
    toggle.OffImage = &world.CreateObject("Off", &holder).AddComponent<engine::UiImage>();
    // Goes through both directions of change and ends on true, the state from which the two Toggle
    // calls below start.
    for (bool state : {true, false, true}) {
        toggle.Set(state);
        EXPECT_EQ(toggle.State(), state);
        EXPECT_EQ(toggle.OnImage->Object().ActiveSelf(), state);
        EXPECT_EQ(toggle.OffImage->Object().ActiveSelf(), !state);
    }
    toggle.Toggle();
    EXPECT_FALSE(toggle.State());
    toggle.Toggle();
    EXPECT_TRUE(toggle.State());
    EXPECT_TRUE(toggle.OnImage->Object().ActiveSelf());
    EXPECT_FALSE(toggle.OffImage->Object().ActiveSelf());
}

TEST_F(MotionTest, FpsShowsTheFrameRateOrPauseInItsLabel) {
    SceneObject& object = world.CreateObject("Fps");
    Fps& fps = object.AddComponent<Fps>();
    fps.textColor = Color{0, 1, 0, 1};
    const float frame = 1.0f / 60.0f;
    Seconds(0.2f, frame);
    // No label was added by the test: the component makes its own label and rectangle.
    const engine::UiLabel* label = object.GetComponent<engine::UiLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "FPS :60");
    EXPECT_FLOAT_EQ(std::round(fps.count), 60.0f);
    EXPECT_EQ(label->FontSize(), 38);
    EXPECT_EQ(label->Color(), (Color{0, 1, 0, 1}));
    const engine::UiRect* rect = object.GetComponent<engine::UiRect>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchoredPosition(), (Vec2{5, -10}));
    EXPECT_EQ(rect->SizeDelta(), (Vec2{100, 25}));
    EXPECT_EQ(rect->Pivot(), (Vec2{0, 1}));

    // Half speed is already reported as a pause, so the text does not wait for time to stand
    // still. Back at scale 1 with frames of 1/32 s, the label must return to a number.
    world.Time().SetTimeScale(0.5f);
    Seconds(1.5f, frame);
    EXPECT_EQ(label->Text(), "Pause");
    world.Time().SetTimeScale(1.0f);
    Seconds(1.0f, 1.0f / 32.0f);
    EXPECT_EQ(label->Text(), "FPS :32");
}

TEST_F(MotionTest, ExtendedButtonTellsAfterItsOwnHandling) {
    SceneObject& object = world.CreateObject("Input");
    ExtendedButton& button = object.AddComponent<ExtendedButton>();
    // One listener is there before the test adds any, the button's own. Those subscribed below
    // come after it in line.
    for (const engine::Event<>* e : {&button.onDown, &button.onUp}) EXPECT_EQ(e->Count(), 1u);
    EXPECT_EQ(button.OnEndDragEvent.Count(), 1u);
    std::vector<std::string> log;
    const auto note = [&log](std::string i_Name) {
        // The name is copied because the handler outlives this call, while the log is shared by
        // reference so that all handlers write into one ordered list.
        return [&log, i_Name](const engine::UiPointerEvent&) { log.push_back(i_Name); };
    };
    button.Pressed.Subscribe(note("Pressed"));
    button.Released.Subscribe(note("Released"));
    button.OnDownEvent.Subscribe(note("OnDownEvent"));
    button.OnUpEvent.Subscribe(note("OnUpEvent"));
    button.OnBeginDragEvent.Subscribe(note("OnBeginDragEvent"));
    button.OnDragEvent.Subscribe(note("OnDragEvent"));
    button.OnEndDragEvent.Subscribe(note("OnEndDragEvent"));
    button.onDown.Subscribe([&log] { log.push_back("onDown"); });
    button.onUp.Subscribe([&log] { log.push_back("onUp"); });
    button.Clicked.Subscribe([&log] { log.push_back("Clicked"); });
    button.Press();
    button.Drag({2, 0});
    button.Release(true);
    // The order is part of the contract: for press and release the general event comes first, then
    // the one with pointer data, then the plain one. The click follows the release, and the end of
    // the drag comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"Pressed", "OnDownEvent", "onDown", "OnBeginDragEvent", "OnDragEvent",
                                             "Released", "OnUpEvent", "onUp", "Clicked", "OnEndDragEvent"}));
}

TEST_F(MotionTest, HUDManagerFindsItsInputButtonAndListensWhileEnabled) {
    SceneObject& hud = world.CreateObject("HUD");
    SceneObject& panel = world.CreateObject("Panel", &hud);
    // A second button under the same panel, created first, so taking the first button found would
    // give the wrong one. The right one is on an inactive object, which the search must not skip.
    world.CreateObject("Other", &panel).AddComponent<ExtendedButton>();
    SceneObject& input = world.CreateObject("Input", &panel);
    input.SetActive(false);
    ExtendedButton& button = input.AddComponent<ExtendedButton>();
    world.BeginBatch();
    HUDManager& manager = hud.AddComponent<HUDManager>();
    // The references are looked up inside the batch, so InputButton is known when the manager's
    // enabling hook runs at EndBatch and subscribes to it.
    manager.SetRefs();
    world.EndBatch();
    EXPECT_EQ(manager.InputButton.Get(), &button);
    // Two listeners are the button's own and the manager's. Disabling the manager must take away
    // its own one and leave the button's.
    EXPECT_EQ(button.onDown.Count(), 2u);
    EXPECT_EQ(button.onUp.Count(), 2u);
    manager.SetEnabled(false);
    EXPECT_EQ(button.onDown.Count(), 1u);
    EXPECT_EQ(button.onUp.Count(), 1u);
}

} // namespace
