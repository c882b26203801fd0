/*
 * Checks the tween engine by stepping a World by hand and comparing object positions, rotations,
 * UI values and callback counts with figures worked out in advance. Most tests follow one path:
 * create an object, start a tween through the world's TweenManager, step some frames, then read
 * the object or a TweenHandle. The ease tests call Evaluate directly and need no world. Later
 * groups cover loops, rotation, punch and shake, UI components, the ways of killing a tween, and
 * sequences. Options such as ease, delay and loops are set right after a tween is made, before the
 * next step advances it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

using namespace engine;

namespace {

// A power of two, so frame times add up exactly and samples land on exact values.
constexpr float k_Dt = 0.125f;

// GoogleTest builds a new fixture for each TEST_F, so every test starts with its own world and no
// leftover tweens. Table-driven tests share that one world between their cases, which is why each
// case makes its own object.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        world.Time().SetPhysicsStep(1.0f);
        // A fixed seed makes the shakes draw the same numbers on every run, so their bounds cannot
        // pass one time and fail the next.
        Random::Seed(7);
    }

    // Rounds to a whole number of frames: 0.375 s at k_Dt is 3 frames. A time that is not a
    // multiple of the step is not run exactly; 0.3 s would give 2 frames, or 0.25 s. Keep the
    // times passed here to multiples of k_Dt.
    void Run(float i_Seconds, float i_Dt = k_Dt) {
        const long frames = std::lround(i_Seconds / i_Dt);
        for (long i = 0; i < frames; ++i) world.Step(i_Dt);
    }

    TweenManager& Tweens() { return world.Tweens(); }

    // x of obj moving linearly from 0 to 8 over 1 s.
    Tween& MoveX(SceneObject& i_Object) {
        // With a linear ease x is eight times the elapsed seconds, so one k_Dt frame moves one
        // unit. The tween starts from wherever the object is, so 0 to 8 holds for an object still
        // at x 0.
        return Tweens().LocalMove(i_Object, {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    }

    World world;
};

// ---------------------------------------------------------------------------------------------
// Eases

struct EaseFamily {
    Ease in, out, inOut;
    float inAtHalf; // worked out by hand from the curve's formula
    bool inOutIsHalvedIn; // the in-out curve is the in curve squeezed into the first half
};

TEST(EaseTest, EveryCurveHitsItsEndsAndFamiliesAgree) {
    // The values at one half come from the formulas, not from Evaluate, so they check the curves
    // independently. InExpo, for example, is 2^(10t - 10), which is 2^-5 = 0.03125. InBack and
    // InElastic are negative there, about -0.088 and -0.016, because those curves dip below the
    // start. Their in-out curves are not held to the halving check.
    const std::vector<EaseFamily> families = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, 1.0f - std::cos(k_Pi / 4), true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, 0.25f, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, 0.125f, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, 0.0625f, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, 0.03125f, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, 0.03125f, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, 1.0f - std::sqrt(0.75f), true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, 2.70158f * 0.125f - 1.70158f * 0.25f, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, -1.0f / 64.0f, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, 0.234375f, true},
    };
    for (const EaseFamily& f : families) {
        SCOPED_TRACE(std::string(EaseName(f.in)));
        for (Ease e : {f.in, f.out, f.inOut}) {
            // Compared exactly, since a finished tween has to land on its end value and not merely
            // near it. The plain exponential formula would give about 0.001 at 0.
            EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << EaseName(e);
            EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << EaseName(e);
        }
        EXPECT_NEAR(Evaluate(f.in, 0.5f), f.inAtHalf, 1e-5f);
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
        // An out curve is its in curve turned half a circle: in(t) = 1 - out(1 - t). For the quad
        // pair at 0.3, in is 0.09 and out(0.7) is 0.91.
        for (float t : {0.1f, 0.3f, 0.55f, 0.8f}) {
            EXPECT_NEAR(Evaluate(f.in, t), 1.0f - Evaluate(f.out, 1.0f - t), 1e-5f) << t;
        }
        if (f.inOutIsHalvedIn) {
            // A quarter of the way through in-out is halfway through the squeezed in curve, at
            // half its height. For cubic that is 0.125 * 0.5 = 0.0625.
            EXPECT_NEAR(Evaluate(f.inOut, 0.25f), Evaluate(f.in, 0.5f) * 0.5f, 1e-5f);
        }
    }
    EXPECT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_EQ(Evaluate(Ease::Unset, 0.3f), Evaluate(k_DefaultEase, 0.3f));
    // Times outside 0 to 1 are clamped before the curve is applied. Unclamped, OutQuad would give
    // -1.25 at -0.5 and 0.75 at 1.5.
    EXPECT_EQ(Evaluate(Ease::OutQuad, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(Ease::OutQuad, 1.5f), 1.0f);
}

TEST(EaseTest, NamesRoundTrip) {
    // Walks the enum by number, so it relies on Unset being the first value, InOutBounce the last,
    // and no gaps between them. An ease added after InOutBounce would not be visited until this
    // bound is moved.
    for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
    }
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
    // Lookup is case-sensitive, and an unknown name gives an empty optional rather than an
    // exception or a default ease.
    EXPECT_EQ(EaseFromName("outquad"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// Timing, delays, loops

TEST_F(TweenTest, MovesOverItsDurationThenCompletesOnce) {
    SceneObject& obj = world.CreateObject("obj");
    int completed = 0;
    TweenHandle handle = MoveX(obj).OnComplete([&] { ++completed; });
    EXPECT_TRUE(Tweens().IsTweening(obj));
    Run(0.5f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 4.0f);
    // Seven of the eight frames have now run, so the tween must still be active and its callback
    // not yet called.
    Run(0.375f);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(completed, 0);
    Run(0.125f);
    EXPECT_EQ(obj.LocalPosition(), (Vec3{8, 0, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsActive());
    // A handle may outlive its tween: once the tween has ended it returns null. Use one, rather
    // than a Tween reference, for anything kept past the end.
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(Tweens().IsTweening(obj));
    Run(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsUsedWhenNoneIsSet) {
    SceneObject& obj = world.CreateObject("obj");
    Tweens().LocalMove(obj, {8, 0, 0}, 1.0f);
    Run(0.25f);
    // The expected value is taken from k_DefaultEase itself, so changing the default does not
    // break this test.
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 8.0f * Evaluate(k_DefaultEase, 0.25f));
}

TEST_F(TweenTest, TweenMadeDuringAnAdvanceStartsOnTheNextOne) {
    SceneObject& obj = world.CreateObject("obj");
    // The completion callback runs while the manager is advancing its tweens, so this adds a tween
    // in the middle of that pass. If the new one were advanced in the same pass, x would read 7
    // after the first second instead of 8.
    MoveX(obj).OnComplete([&] { Tweens().LocalMove(obj, {0, 0, 0}, 1.0f).SetEase(Ease::Linear); });
    Run(1.0f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 8.0f) << "the follow-up has not moved in the frame it was made";
    Run(k_Dt);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 7.0f);
}

// The object is moved to 2 during the delay, and the tween must start from there. Halfway through
// it is then at 2 + (8 - 2) / 2 = 5; a start read at creation would give 4.
TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    SceneObject& obj = world.CreateObject("obj");
    MoveX(obj).SetDelay(0.5f);
    Run(0.25f);
    EXPECT_EQ(obj.LocalPosition().x, 0.0f);
    obj.SetLocalPosition({2, 0, 0});
    Run(0.25f);
    EXPECT_EQ(obj.LocalPosition().x, 2.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 5.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 8.0f);
    EXPECT_FALSE(Tweens().IsTweening(obj));
}

// The end is start plus offset on each axis, (2, 1, 0) + (3, 0, 0), so y keeps its 1. An absolute
// end would put y at 0.
TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    SceneObject& obj = world.CreateObject("obj");
    obj.SetLocalPosition({2, 1, 0});
    Tweens().LocalMove(obj, {3, 0, 0}, 1.0f).SetRelative();
    Run(1.0f);
    EXPECT_EQ(obj.LocalPosition(), (Vec3{5, 1, 0}));
}

struct LoopCase {
    const char* name;
    int loops;
    LoopKind kind;
    // The x expected after 0.5 s, after 1.25 s and at the end. The middle one is a quarter into
    // the second loop: Restart is back at 2, Yoyo is on its way down from 8 at 6, and Incremental
    // adds to the first loop's end, 8 + 2 = 10.
    float atHalf, atOneAndAQuarter, atEnd;
};

TEST_F(TweenTest, LoopKinds) {
    const std::vector<LoopCase> cases = {
        {"Restart x2", 2, LoopKind::Restart, 4, 2, 8},
        {"Yoyo x2", 2, LoopKind::Yoyo, 4, 6, 0},
        {"Yoyo x3", 3, LoopKind::Yoyo, 4, 6, 8},
        {"Incremental x2", 2, LoopKind::Incremental, 4, 10, 16},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& obj = world.CreateObject(c.name);
        int loopsDone = 0;
        int completed = 0;
        MoveX(obj).SetLoops(c.loops, c.kind).OnLoopComplete([&] { ++loopsDone; }).OnComplete([&] { ++completed; });
        Run(0.5f);
        EXPECT_FLOAT_EQ(obj.LocalPosition().x, c.atHalf);
        Run(0.75f);
        EXPECT_FLOAT_EQ(obj.LocalPosition().x, c.atOneAndAQuarter);
        EXPECT_EQ(loopsDone, 1);
        // 1.25 s have already run, so this stops one frame before the end: with two loops, 2 -
        // 1.25 - 0.125 = 0.625 s, or 5 frames. The frame after it must be the one that completes.
        Run(static_cast<float>(c.loops) - 1.25f - k_Dt);
        EXPECT_TRUE(Tweens().IsTweening(obj));
        Run(k_Dt);
        EXPECT_FLOAT_EQ(obj.LocalPosition().x, c.atEnd);
        // The last loop reports its end as well, so the loop callback runs once per loop, in
        // addition to the single completion.
        EXPECT_EQ(loopsDone, c.loops);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(Tweens().IsTweening(obj));
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    SceneObject& obj = world.CreateObject("obj");
    int completed = 0;
    MoveX(obj).SetLoops(-1, LoopKind::Yoyo).OnComplete([&] { ++completed; });
    // Ten whole loops and a half. After an even number of loops a yoyo is moving forwards again,
    // so the half puts it at 4.
    Run(10.5f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 4.0f);
    EXPECT_TRUE(Tweens().IsTweening(obj));
    EXPECT_EQ(completed, 0);
}

// Goto writes the value at once, without a step, and its time is counted from the end of the
// delay: 1 s of 2 gives x 4. Another 0.5 s gives 1.5 / 2 * 8 = 6, where waiting out the 5 s delay
// would leave it at 4.
TEST_F(TweenTest, GotoJumpsIntoTheTweenAndPlaysOnFromThere) {
    SceneObject& obj = world.CreateObject("obj");
    Tween& tween = Tweens().LocalMove(obj, {8, 0, 0}, 2.0f).SetEase(Ease::Linear).SetDelay(5.0f);
    tween.Goto(1.0f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 6.0f) << "the delay counts as spent";
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
    SceneObject& obj = world.CreateObject("obj");
    Tween& tween = MoveX(obj);
    Run(0.25f);
    tween.Pause();
    Run(1.0f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 2.0f);
    // A paused tween still counts as tweening its target. It goes on from its own elapsed time, so
    // the second spent paused adds nothing.
    EXPECT_TRUE(Tweens().IsTweening(obj));
    tween.Play();
    Run(0.25f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 4.0f);
}

TEST_F(TweenTest, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    SceneObject& game = world.CreateObject("game");
    SceneObject& real = world.CreateObject("real");
    MoveX(game);
    MoveX(real).SetRealTime();
    // At half scale one second of steps is 0.5 s of game time, so the game tween is halfway while
    // the real-time one has finished. At scale 0 the game tween holds its place and does not end.
    world.Time().SetTimeScale(0.5f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(game.LocalPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(real.LocalPosition().x, 8.0f);
    EXPECT_FALSE(Tweens().IsTweening(real));
    world.Time().SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(game.LocalPosition().x, 4.0f);
}

// ---------------------------------------------------------------------------------------------
// Rotation

struct RotateCase {
    const char* name;
    RotateMode mode;
    float startZ, endZ;
    int loops;
    LoopKind kind;
    float duration, runFor;
    float turned; // signed degrees actually travelled, whole turns included
    // The heading at the end, compared modulo 360 so that it does not matter how the angle is read
    // back. An end of -1140 is the same heading as 300, since -1140 + 4 * 360 = 300.
    float finalZ;
};

// Start and end headings alone cannot tell the modes apart, so the test also adds up the degrees
// travelled. FullAngle to -1140 makes all its turns, while Shortest reaches the same heading by
// going -60. The endless spin covers 360 degrees every 2 s, so 5 s make 2.5 turns: 900 degrees,
// ending at 180.
TEST_F(TweenTest, RotationModes) {
    const std::vector<RotateCase> cases = {
        {"full angle keeps every turn", RotateMode::FullAngle, 0, -1140, 1, LoopKind::Restart, 1, 1, -1140, 300},
        {"shortest takes the short way", RotateMode::Shortest, 0, -1140, 1, LoopKind::Restart, 1, 1, -60, 300},
        {"shortest goes backwards past 180", RotateMode::Shortest, 0, 270, 1, LoopKind::Restart, 1, 1, -90, 270},
        {"full angle goes forwards past 180", RotateMode::FullAngle, 0, 270, 1, LoopKind::Restart, 1, 1, 270, 270},
        {"add local adds to the start", RotateMode::AddLocal, 30, 180, 1, LoopKind::Restart, 1, 1, 180, 210},
        {"endless incremental spin", RotateMode::FullAngle, 0, 360, -1, LoopKind::Incremental, 2, 5, 900, 180},
    };
    const float dt = 1.0f / 64.0f; // small enough that one frame never turns more than 180 degrees
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& obj = world.CreateObject(c.name);
        obj.SetLocalEulerAngles({0, 0, c.startZ});
        Tweens().LocalRotate(obj, {0, 0, c.endZ}, c.duration, c.mode).SetEase(Ease::Linear).SetLoops(c.loops, c.kind);
        float turned = 0;
        float last = obj.LocalEulerAngles().z;
        for (long i = 0; i < std::lround(c.runFor / dt); ++i) {
            world.Step(dt);
            const float now = obj.LocalEulerAngles().z;
            // Takes the change as the nearest equivalent within 180 degrees either way, which
            // undoes wrapping: a reading that goes from 10 to 352 counts as -18, not 342.
            turned += std::remainder(now - last, 360.0f);
            last = now;
        }
        EXPECT_NEAR(turned, c.turned, 0.05f);
        EXPECT_NEAR(std::remainder(obj.LocalEulerAngles().z - c.finalZ, 360.0f), 0.0f, 0.01f);
        // The endless spin would otherwise keep running in the shared world. The other cases have
        // already ended, so this finds nothing to kill for them.
        Tweens().Kill(obj);
    }
}

// Rotations compared by where they take a probe vector, which ignores the quaternion's sign.
void ExpectSameRotation(Quat i_Actual, Quat i_Expected) {
    // Lies on none of the coordinate axes, so a turn about any one of them moves it.
    const Vec3 probe{1, 2, 3};
    const Vec3 a = i_Actual * probe;
    const Vec3 e = i_Expected * probe;
    EXPECT_NEAR(a.x, e.x, 1e-4f);
    EXPECT_NEAR(a.y, e.y, 1e-4f);
    EXPECT_NEAR(a.z, e.z, 1e-4f);
}

// Rotate aims at a world rotation, so the child is checked through Rotation() and must reach the
// angles in spite of its parent's 90 degree turn. LocalRotate with FullAngle interpolates each
// Euler angle by itself, which is why its halfway point is simply half of all three. The child
// keeps the default ease and is checked at the end alone.
TEST_F(TweenTest, RotationsOnAllAxesLandOnTheGivenAngles) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    SceneObject& local = world.CreateObject("local");
    parent.SetLocalEulerAngles({0, 90, 0});
    Tweens().Rotate(child, {30, 45, 60}, 1.0f);
    Tweens().LocalRotate(local, {30, 45, 60}, 1.0f, RotateMode::FullAngle).SetEase(Ease::Linear);
    Run(0.5f);
    ExpectSameRotation(local.LocalRotation(), Quat::Euler({15, 22.5f, 30}));
    Run(0.5f);
    ExpectSameRotation(child.Rotation(), Quat::Euler({30, 45, 60}));
    ExpectSameRotation(local.LocalRotation(), Quat::Euler({30, 45, 60}));
}

// ---------------------------------------------------------------------------------------------
// Punch and shake

TEST_F(TweenTest, PunchScaleSwingsOutAndEndsAtTheStartScale) {
    SceneObject& obj = world.CreateObject("coin");
    Tweens().PunchScale(obj, {0.1f, 0.1f, 0.1f}, 0.25f, 5, 0.1f).SetEase(Ease::Linear);
    float highest = 1;
    float lowest = 1;
    // The 0.25 s punch is 64 frames of 1/256 s. The loop stops one frame short, so the extremes
    // are taken during the swing and the step after it must land exactly on the start scale.
    for (int i = 0; i < 63; ++i) {
        world.Step(1.0f / 256.0f);
        highest = std::max(highest, obj.LocalScale().x);
        lowest = std::min(lowest, obj.LocalScale().x);
        EXPECT_FLOAT_EQ(obj.LocalScale().x, obj.LocalScale().z);
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(lowest, 1.0f);
    // The punch is 0.1 and the elasticity 0.1, so the swing below the start is at most 0.1 * 0.1 =
    // 0.01 and the scale stays at 0.99 or more.
    EXPECT_GE(lowest, 1.0f - 0.1f * 0.1f) << "elasticity caps the swing back past the start";
    world.Step(1.0f / 256.0f);
    EXPECT_EQ(obj.LocalScale(), Vec3::One());
    EXPECT_FALSE(Tweens().IsTweening(obj));
}

// Offsets of obj's local position (or Euler angles) from start, sampled every frame of a shake.
std::vector<Vec3> Samples(World& i_World, const std::function<Vec3()>& i_Read, Vec3 i_Start, float i_Seconds) {
    std::vector<Vec3> samples;
    // The step is a power of two as well, so 0.5 s gives exactly 64 samples. The last is taken
    // after the frame in which a shake of that length ends.
    for (long i = 0; i < std::lround(i_Seconds / (1.0f / 128.0f)); ++i) {
        i_World.Step(1.0f / 128.0f);
        samples.push_back(i_Read() - i_Start);
    }
    return samples;
}

TEST_F(TweenTest, ShakePositionStaysWithinStrengthFadesAndEndsAtTheStart) {
    SceneObject& field = world.CreateObject("field");
    field.SetLocalPosition({10, 20, 0});
    Tweens().ShakePosition(field, 0.5f, {4, 4, 4}, 20, 90, true).SetEase(Ease::Linear);
    const std::vector<Vec3> offsets = Samples(world, [&] { return field.LocalPosition(); }, {10, 20, 0}, 0.5f);
    // With 64 samples this is 16. The largest offset of the first 16 is compared with that of the
    // last 16 to show the fade, because single samples are too irregular to compare.
    const std::size_t quarter = offsets.size() / 4;
    float early = 0;
    float late = 0;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const Vec3 o = offsets[i];
        // Strength limits each axis on its own. The length of the offset may be greater, up to
        // about 6.9 when all three axes are at 4.
        EXPECT_LE(std::max({std::fabs(o.x), std::fabs(o.y), std::fabs(o.z)}), 4.0f + 1e-4f);
        if (i < quarter) early = std::max(early, o.Length());
        if (i >= offsets.size() - quarter) late = std::max(late, o.Length());
    }
    EXPECT_GT(early, 1.0f);
    EXPECT_LT(late, early * 0.5f);
    EXPECT_EQ(field.LocalPosition(), (Vec3{10, 20, 0}));
}

TEST_F(TweenTest, ShakeRotationMovesOnlyTheShakenAxisAndEndsAtTheStart) {
    SceneObject& button = world.CreateObject("button");
    Tweens().ShakeRotation(button, 1.0f, {0, 0, 10}, 10, 90, true).SetEase(Ease::Linear);
    const std::vector<Vec3> offsets = Samples(
        world,
        [&] {
            const Vec3 e = button.LocalEulerAngles();
            // Angles may be read back as 0 to 360, so a swing of -10 could appear as 350. The
            // remainder brings it back to -10, which the strength limit below needs.
            return Vec3{std::remainder(e.x, 360.0f), std::remainder(e.y, 360.0f), std::remainder(e.z, 360.0f)};
        },
        {}, 1.0f);
    float widest = 0;
    for (const Vec3& o : offsets) {
        EXPECT_NEAR(o.x, 0.0f, 1e-3f);
        EXPECT_NEAR(o.y, 0.0f, 1e-3f);
        EXPECT_LE(std::fabs(o.z), 10.0f + 1e-3f);
        widest = std::max(widest, std::fabs(o.z));
    }
    // Without a lower bound, a shake that never moved would pass every other check here.
    EXPECT_GT(widest, 3.0f);
    EXPECT_NEAR(std::remainder(button.LocalEulerAngles().z, 360.0f), 0.0f, 1e-3f);
}

TEST_F(TweenTest, ShakeReplaysWithTheSameSeed) {
    // Each call shakes a new object from the origin and runs the whole 0.25 s, so no earlier shake
    // is left to draw random numbers during the next. The seed is set before the tween is made, so
    // all of its draws come from the restarted stream.
    const auto shakeOnce = [&](uint64_t i_Seed) {
        Random::Seed(i_Seed);
        SceneObject& obj = world.CreateObject("obj");
        Tweens().ShakePosition(obj, 0.25f, {1, 1, 0}, 20, 90, false);
        return Samples(world, [&] { return obj.LocalPosition(); }, {}, 0.25f);
    };
    const std::vector<Vec3> first = shakeOnce(42);
    EXPECT_EQ(shakeOnce(42), first);
    EXPECT_NE(shakeOnce(43), first);
    // No strength on z means no movement at all on z, hence the exact comparison.
    for (const Vec3& o : first) EXPECT_EQ(o.z, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// UI and generic tweens

struct UiFixture {
    UiRect& rect;
    UiImage& image;
    UiLabel& label;
};

// One row of the UI table: make starts the tween, read fetches the animated value. Every value is
// spread over four floats, with unused places at 0, so a single loop can compare fills, colours
// and positions alike.
struct UiCase {
    const char* name;
    std::function<Tween&(TweenManager&, UiFixture&)> make;
    std::function<std::array<float, 4>(UiFixture&)> read;
    std::array<float, 4> atHalf, atEnd;
};

std::array<float, 4> Rgba(Color c) { return {c.r, c.g, c.b, c.a}; }
std::array<float, 4> Xy(Vec2 v) { return {v.x, v.y, 0, 0}; }

TEST_F(TweenTest, UiTweensReachTheirValues) {
    // The colour rows capture this by reference, so it must be declared before the table and live
    // as long as it.
    const Color green{0, 1, 0.5f, 0};
    // The colour and anchor rows rely on the defaults of new components: white, opaque colours and
    // anchors at 0.5. White to green is therefore (0.5, 1, 0.75, 0.5) halfway. In the fill row
    // aiming at 1.5, the halfway value of 0.75 shows that the limit applies to the fill as it is
    // written, not to the tween's end; an end cut to 1 would give 0.5.
    const std::vector<UiCase> cases = {
        {"fill", [](TweenManager& t, UiFixture& u) -> Tween& { return t.Fill(u.image, 0.8f, 1); },
         [](UiFixture& u) { return std::array<float, 4>{u.image.FillAmount(), 0, 0, 0}; }, {0.4f}, {0.8f}},
        {"fill stays within 0 to 1", [](TweenManager& t, UiFixture& u) -> Tween& { return t.Fill(u.image, 1.5f, 1); },
         [](UiFixture& u) { return std::array<float, 4>{u.image.FillAmount(), 0, 0, 0}; }, {0.75f}, {1.0f}},
        {"image colour", [&](TweenManager& t, UiFixture& u) -> Tween& { return t.Tint(u.image, green, 1); },
         [](UiFixture& u) { return Rgba(u.image.Color()); }, {0.5f, 1, 0.75f, 0.5f}, Rgba(green)},
        {"label colour", [&](TweenManager& t, UiFixture& u) -> Tween& { return t.Tint(u.label, green, 1); },
         [](UiFixture& u) { return Rgba(u.label.Color()); }, {0.5f, 1, 0.75f, 0.5f}, Rgba(green)},
        {"image fade", [](TweenManager& t, UiFixture& u) -> Tween& { return t.Fade(u.image, 0, 1); },
         [](UiFixture& u) { return Rgba(u.image.Color()); }, {1, 1, 1, 0.5f}, {1, 1, 1, 0}},
        {"label fade", [](TweenManager& t, UiFixture& u) -> Tween& { return t.Fade(u.label, 0.5f, 1); },
         [](UiFixture& u) { return Rgba(u.label.Color()); }, {1, 1, 1, 0.75f}, {1, 1, 1, 0.5f}},
        {"anchored position", [](TweenManager& t, UiFixture& u) -> Tween& { return t.AnchorPos(u.rect, {100, -50}, 1); },
         [](UiFixture& u) { return Xy(u.rect.AnchoredPosition()); }, {50, -10}, {100, -50}},
        {"anchored x", [](TweenManager& t, UiFixture& u) -> Tween& { return t.AnchorPosX(u.rect, 200, 1); },
         [](UiFixture& u) { return Xy(u.rect.AnchoredPosition()); }, {100, 30}, {200, 30}},
        {"anchor min", [](TweenManager& t, UiFixture& u) -> Tween& { return t.AnchorMin(u.rect, {0, 0}, 1); },
         [](UiFixture& u) { return Xy(u.rect.AnchorMin()); }, {0.25f, 0.25f}, {0, 0}},
        {"anchor max", [](TweenManager& t, UiFixture& u) -> Tween& { return t.AnchorMax(u.rect, {1, 1}, 1); },
         [](UiFixture& u) { return Xy(u.rect.AnchorMax()); }, {0.75f, 0.75f}, {1, 1}},
    };
    for (const UiCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& obj = world.CreateObject(c.name);
        UiFixture ui{obj.AddComponent<UiRect>(), obj.AddComponent<UiImage>(), obj.AddComponent<UiLabel>()};
        // Fixed starting values for the fill and position rows. The y of 30 shows that the x-only
        // tween leaves y alone, and gives (50, -10) halfway to (100, -50).
        ui.image.SetFillAmount(0);
        ui.rect.SetAnchoredPosition({0, 30});
        Component* target = nullptr;
        c.make(Tweens(), ui).SetEase(Ease::Linear);
        // The tween is looked up through the components, not the object, because a UI tween is
        // bound to the component whose value it changes.
        for (Component* candidate : std::initializer_list<Component*>{&ui.rect, &ui.image, &ui.label})
            if (Tweens().IsTweening(*candidate)) target = candidate;
        ASSERT_NE(target, nullptr) << "bound to the component it animates";
        Run(0.5f);
        const auto half = c.read(ui);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(half[i], c.atHalf[i]) << i;
        Run(0.5f);
        const auto end = c.read(ui);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(end[i], c.atEnd[i]) << i;
        EXPECT_FALSE(Tweens().IsTweening(*target));
    }
}

// A component and the object that holds it are separate targets. Killing by the rect ends its one
// tween, and the scale tween bound to the object goes on.
TEST_F(TweenTest, KillByComponentLeavesTheTweensOfItsObject) {
    SceneObject& obj = world.CreateObject("panel");
    UiRect& rect = obj.AddComponent<UiRect>();
    Tweens().AnchorPos(rect, {100, 0}, 1);
    Tweens().Scale(obj, 2.0f, 1);
    EXPECT_EQ(Tweens().Kill(rect), 1);
    EXPECT_FALSE(Tweens().IsTweening(rect));
    EXPECT_TRUE(Tweens().IsTweening(obj));
}

TEST_F(TweenTest, GenericTweenBindsToATargetOnlyWhenTold) {
    SceneObject& obj = world.CreateObject("holder");
    UiLabel& label = obj.AddComponent<UiLabel>();
    float value = 1;
    // The start is read through the getter, so the value goes from 1 to 3 and passes 2 at the
    // half. Both lambdas hold references to locals, which must outlive the tween.
    Tweens().To([&] { return value; }, [&](float v) { value = v; }, 3.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_FALSE(Tweens().IsTweening(label));
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 2.0f);

    Vec3 vector;
    Tweens().To([&] { return vector; }, [&](Vec3 v) { vector = v; }, Vec3{2, 4, 6}, 1.0f).SetTarget(label);
    EXPECT_TRUE(Tweens().IsTweening(label));
    // Kills with completion before any step has run, so the setter must receive the end value at
    // once. The unbound tween is not touched and still reaches 3.
    EXPECT_EQ(Tweens().Kill(label, true), 1);
    EXPECT_EQ(vector, (Vec3{2, 4, 6}));
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

// ---------------------------------------------------------------------------------------------
// Kill

TEST_F(TweenTest, KillWithoutCompletingStopsWhereItIs) {
    SceneObject& obj = world.CreateObject("obj");
    int completed = 0;
    int killed = 0;
    TweenHandle handle = MoveX(obj).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Run(0.25f);
    EXPECT_EQ(Tweens().Kill(obj), 1);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(Tweens().IsTweening(obj));
    Run(1.0f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 2.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(Tweens().Kill(obj), 0);
}

struct CompleteCase {
    const char* name;
    int loops;
    LoopKind kind;
    float expected;
};

// Completing jumps to where the last loop would have ended: 0 for two yoyo loops, 3 * 8 = 24 for
// three incremental ones. An endless tween has no last loop, so it stays at the 2 reached after
// 0.25 s.
TEST_F(TweenTest, KillWithCompletingJumpsToTheEndOfTheLastLoop) {
    const std::vector<CompleteCase> cases = {
        {"once", 1, LoopKind::Restart, 8},
        {"yoyo twice ends at the start", 2, LoopKind::Yoyo, 0},
        {"incremental three times", 3, LoopKind::Incremental, 24},
        {"endless stays where it is", -1, LoopKind::Restart, 2},
    };
    for (const CompleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& obj = world.CreateObject(c.name);
        int completed = 0;
        int killed = 0;
        MoveX(obj).SetLoops(c.loops, c.kind).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        Run(0.25f);
        EXPECT_EQ(Tweens().Kill(obj, true), 1);
        EXPECT_FLOAT_EQ(obj.LocalPosition().x, c.expected);
        // Killing with completion runs OnComplete in place of OnKill, even for the endless case.
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(killed, 0);
        EXPECT_FALSE(Tweens().IsTweening(obj));
    }
}

TEST_F(TweenTest, CompletingATweenThatHasNotStartedReadsItsStartFirst) {
    SceneObject& obj = world.CreateObject("obj");
    obj.SetLocalPosition({1, 0, 0});
    Tweens().LocalMove(obj, {2, 0, 0}, 1.0f).SetRelative().SetDelay(3.0f);
    // The delay is still running, so no start has been read yet. The relative end needs one:
    // reading it now gives 1 + 2 = 3.
    Tweens().Kill(obj, true);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 3.0f);
}

// The tween with another id and the one with no id both go, and the return value counts them. They
// are killed without completing, so they stop at 2 while the kept one goes on to 4.
TEST_F(TweenTest, KillAllExceptKeepsOnlyTheListedIds) {
    SceneObject& rays = world.CreateObject("rays");
    SceneObject& tagged = world.CreateObject("tagged");
    SceneObject& plain = world.CreateObject("plain");
    int completed = 0;
    MoveX(rays).SetId(-100);
    MoveX(tagged).SetId(1).OnComplete([&] { ++completed; });
    MoveX(plain).OnComplete([&] { ++completed; });
    Run(0.25f);
    EXPECT_EQ(Tweens().KillAllExcept({-100}), 2);
    EXPECT_TRUE(Tweens().IsTweeningId(-100));
    EXPECT_FALSE(Tweens().IsTweeningId(1));
    Run(0.25f);
    EXPECT_FLOAT_EQ(rays.LocalPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(tagged.LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(plain.LocalPosition().x, 2.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens().ActiveCount(), 1u);
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    SceneObject& c = world.CreateObject("c");
    MoveX(a).SetId(5);
    MoveX(b).SetId(5);
    MoveX(c).SetId(6);
    // Several tweens may share an id, and all of them are reached. With completion asked for, both
    // objects are at 8 at once, without another step.
    EXPECT_EQ(Tweens().KillById(5, true), 2);
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 8.0f);
    EXPECT_FLOAT_EQ(b.LocalPosition().x, 8.0f);
    EXPECT_TRUE(Tweens().IsTweeningId(6));
    EXPECT_EQ(Tweens().KillAll(), 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

// Destroying a target runs neither OnComplete nor OnKill, so callbacks never meet an object that
// is gone. One tween is under way and the other still in its delay, as both must be dropped. The
// object and label references may not be used after the destroy calls; the handles still can.
TEST_F(TweenTest, DestroyedTargetDropsItsTweensSilently) {
    SceneObject& obj = world.CreateObject("obj");
    UiLabel& label = world.CreateObject("label").AddComponent<UiLabel>();
    int callbacks = 0;
    TweenHandle move = MoveX(obj).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    TweenHandle fade = Tweens().Fade(label, 0, 1).SetDelay(0.5f).OnKill([&] { ++callbacks; });
    Run(0.25f);
    world.Destroy(obj);
    world.Destroy(label.Object());
    Run(2.0f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    SceneObject& c = world.CreateObject("c");
    int aCompleted = 0;
    int bKilled = 0;
    // b first, so it has moved this frame before a's completion kills it.
    Tweens().LocalMove(b, {8, 0, 0}, 2.0f).SetEase(Ease::Linear).OnKill([&] {
        ++bKilled;
        // Calls back into the manager while the KillAll that ended b is still at work. By now b
        // has to count as ended; otherwise this would complete it and move it to 8 instead of
        // leaving it at 4.
        Tweens().KillAll(true);
    });
    // Runs in the middle of an advance, with b already moved in this frame. If killing a here
    // completed it again, aCompleted would go past 1.
    MoveX(a).OnComplete([&] {
        ++aCompleted;
        Tweens().Kill(a, true); // itself, already ended
        Tweens().KillAll();     // everything else, b included
        MoveX(c);               // made after the kill, so it runs
    });
    Run(1.0f);
    EXPECT_EQ(aCompleted, 1);
    EXPECT_EQ(bKilled, 1);
    EXPECT_FLOAT_EQ(b.LocalPosition().x, 4.0f);
    EXPECT_TRUE(Tweens().IsTweening(c));
    Run(0.5f);
    EXPECT_FLOAT_EQ(c.LocalPosition().x, 4.0f);

    // A tween that kills itself from its own update stops there.
    SceneObject& d = world.CreateObject("d");
    // The lambda holds this reference to its own tween. The kill comes at x 2, after two frames,
    // and the update callback must not run again after it.
    Tween& self = MoveX(d);
    self.OnUpdate([&] {
        if (d.LocalPosition().x >= 2.0f) self.Kill();
    });
    Run(1.0f);
    EXPECT_FLOAT_EQ(d.LocalPosition().x, 2.0f);
}

TEST_F(TweenTest, HandleReadsInactiveWhenDefaultOrKilledThroughIt) {
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    // Kill through an empty handle does nothing, and so does a second kill through a handle whose
    // tween has ended. The count of 1 at the end confirms the latter.
    none.Kill();
    SceneObject& obj = world.CreateObject("obj");
    int killed = 0;
    TweenHandle handle = MoveX(obj).OnKill([&] { ++killed; });
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->Duration(), 1.0f);
    handle.Kill();
    EXPECT_FALSE(handle);
    handle.Kill();
    EXPECT_EQ(killed, 1);
}

// ---------------------------------------------------------------------------------------------
// Sequences

TEST_F(TweenTest, SequencePlacesTweensAndCallbacksOnItsTimeline) {
    SceneObject& obj = world.CreateObject("obj");
    UiLabel& label = obj.AddComponent<UiLabel>();
    std::vector<std::pair<std::string, double>> events;
    const auto note = [&](std::string i_What) {
        // The name is copied into the lambda because the parameter is gone by the time the
        // callback runs; the event list is held by reference.
        return [&, i_What] { events.emplace_back(i_What, world.Time().GameTime()); };
    };

    Sequence& seq = Tweens().CreateSequence();
    seq.Append(Tweens().LocalMove(obj, {4, 0, 0}, 1).SetEase(Ease::Linear))             // 0.5 .. 1.5
        .Join(Tweens().Fade(label, 0, 1).SetEase(Ease::Linear).OnComplete(note("fade"))) // 0.5 .. 1.5
        .AppendInterval(0.5f)
        .AppendCallback(note("interval"))                                                 // 2.0
        .Append(Tweens().Scale(obj, 1, 1).SetEase(Ease::Linear))                           // 2.0 .. 3.0
        .Insert(0.25f, Tweens().Scale(obj, 2, 0.5f).SetEase(Ease::Linear))                 // 0.75 .. 1.25
        .InsertCallback(0.75f, note("inserted"))                                          // 1.25
        .PrependInterval(0.5f);
    seq.OnComplete(note("done"));
    // Move 1, interval 0.5 and scale 1 make 2.5, and the prepended 0.5 makes 3. Prepending also
    // shifts everything already placed, so the insert at 0.25 plays from 0.75.
    EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);

    Run(0.5f);
    EXPECT_EQ(obj.LocalPosition(), Vec3::Zero());
    EXPECT_FLOAT_EQ(label.Color().a, 1.0f);
    // Now at 1.0 s: the move and the fade are halfway through 0.5 to 1.5, and the inserted scale
    // is halfway through 0.75 to 1.25.
    Run(0.5f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(obj.LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(label.Color().a, 0.5f);
    Run(1.5f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(obj.LocalScale().x, 1.5f) << "the last scale tween started from the 2 the inserted one left";
    Run(0.5f);
    EXPECT_EQ(obj.LocalPosition(), (Vec3{4, 0, 0}));
    EXPECT_EQ(obj.LocalScale(), Vec3::One());
    EXPECT_FALSE(Tweens().IsTweening(obj)) << "tweens in a sequence are not reached by their target";
    // In the order they fire, not the order they were added: the inserted callback was added last
    // but its 1.25 s comes first.
    const std::vector<std::pair<std::string, double>> expected = {
        {"inserted", 1.25}, {"fade", 1.5}, {"interval", 2.0}, {"done", 3.0}};
    EXPECT_EQ(events, expected);
}

struct SequenceLoopCase {
    const char* name;
    LoopKind kind;
    float atTwoAndAHalf, atEnd;
};

// One pass is two moves of 1 s, 0 to 4 and 4 to 8. At 2.5 s the second pass is 0.5 s in: Restart
// begins again from 0 and is at 2, while Yoyo plays the moves backwards from 8 and is at 6.
TEST_F(TweenTest, SequenceLoops) {
    const std::vector<SequenceLoopCase> cases = {
        {"restart", LoopKind::Restart, 2, 8},
        {"yoyo", LoopKind::Yoyo, 6, 0},
    };
    for (const SequenceLoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& obj = world.CreateObject(c.name);
        int halfway = 0;
        Sequence& seq = Tweens().CreateSequence();
        seq.Append(Tweens().LocalMove(obj, {4, 0, 0}, 1).SetEase(Ease::Linear))
            .Append(Tweens().LocalMove(obj, {8, 0, 0}, 1).SetEase(Ease::Linear))
            .InsertCallback(1.0f, [&] { ++halfway; });
        seq.SetLoops(2, c.kind);
        Run(1.5f);
        EXPECT_FLOAT_EQ(obj.LocalPosition().x, 6.0f);
        Run(1.0f);
        EXPECT_FLOAT_EQ(obj.LocalPosition().x, c.atTwoAndAHalf);
        Run(1.5f);
        EXPECT_FLOAT_EQ(obj.LocalPosition().x, c.atEnd);
        // The callback at 1 s fires once in each pass, including the one a yoyo plays backwards.
        EXPECT_EQ(halfway, 2);
        EXPECT_EQ(Tweens().ActiveCount(), 0u);
    }
    // Sequences refuse incremental loops when they are set, not when they play.
    EXPECT_THROW(Tweens().CreateSequence().SetLoops(2, LoopKind::Incremental), std::invalid_argument);
}

TEST_F(TweenTest, SequenceDelayAndNesting) {
    SceneObject& obj = world.CreateObject("note");
    Sequence& inner = Tweens().CreateSequence();
    inner.Append(Tweens().Scale(obj, 1.4f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens().Scale(obj, 1.0f, 0.5f).SetEase(Ease::Linear));
    Sequence& outer = Tweens().CreateSequence();
    // A sequence may be appended to another like any tween. With the outer delay, the growth runs
    // from 0.5 to 1.0 s, the shrink to 1.5 and the move to 2.5. The checks at 0.75, 1.25 and 2.0 s
    // each fall halfway through one of them.
    outer.Append(inner).Append(Tweens().LocalMove(obj, {4, 0, 0}, 1).SetEase(Ease::Linear));
    outer.SetDelay(0.5f);
    Run(0.75f);
    EXPECT_FLOAT_EQ(obj.LocalScale().x, 1.2f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(obj.LocalScale().x, 1.2f) << "the shrink starts from the 1.4 the growth left";
    Run(0.75f);
    EXPECT_FLOAT_EQ(obj.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 2.0f);
}

TEST_F(TweenTest, SequenceKillRunsOnKillOrCompletesEverything) {
    SceneObject& obj = world.CreateObject("splash");
    int killed = 0;
    Sequence& first = Tweens().CreateSequence();
    // Tweens inside a sequence cannot be reached by their target, so the sequence itself is bound
    // to the object to let Kill find it.
    first.Append(MoveX(obj)).SetTarget(obj).OnKill([&] { ++killed; });
    Run(0.5f);
    EXPECT_EQ(Tweens().Kill(obj), 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FLOAT_EQ(obj.LocalPosition().x, 4.0f);

    int callbacks = 0;
    int completed = 0;
    Sequence& second = Tweens().CreateSequence();
    second.Append(Tweens().LocalMove(obj, {1, 0, 0}, 1))
        .AppendCallback([&] { ++callbacks; })
        .Append(Tweens().LocalMove(obj, {1, 2, 0}, 1));
    second.OnComplete([&] { ++completed; });
    Run(0.5f);
    // Killed in the middle of the first move. Completing runs through everything that is left, in
    // order: the callback fires once and the second move, which has not started, still takes y to
    // 2.
    second.Kill(true);
    EXPECT_EQ(obj.LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completed, 1);
}

// Losing one target drops that tween's effect but not the timeline. The joined move goes on to 8
// and the sequence completes at its usual time.
TEST_F(TweenTest, SequencePlaysOnWhenOneTargetIsDestroyed) {
    SceneObject& doomed = world.CreateObject("doomed");
    SceneObject& kept = world.CreateObject("kept");
    int completed = 0;
    Sequence& seq = Tweens().CreateSequence();
    seq.Append(MoveX(doomed)).Join(MoveX(kept)).OnComplete([&] { ++completed; });
    Run(0.5f);
    world.Destroy(doomed);
    Run(0.5f);
    EXPECT_FLOAT_EQ(kept.LocalPosition().x, 8.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SequenceRefusesTweensThatAreNotFreshAndChangesAfterStarting) {
    SceneObject& obj = world.CreateObject("obj");
    Tween& running = MoveX(obj);
    // One step is enough to start the tween, after which no sequence may take it.
    Run(k_Dt);
    Sequence& seq = Tweens().CreateSequence();
    EXPECT_THROW(seq.Append(running), std::invalid_argument);
    EXPECT_THROW(seq.Append(seq), std::invalid_argument);
    Tween& fresh = Tweens().Scale(obj, 2, 1);
    // The two refused calls before this leave the sequence usable, so a fresh tween can still be
    // added.
    seq.Append(fresh);
    EXPECT_THROW(seq.Join(fresh), std::invalid_argument) << "already placed";
    // Starts the sequence. From here its timeline is fixed, and adding anything throws
    // logic_error, even for a tween that would have been accepted before.
    Run(k_Dt);
    EXPECT_THROW(seq.AppendInterval(1), std::logic_error);
    EXPECT_THROW(seq.Append(Tweens().Scale(obj, 3, 1)), std::logic_error);
}

TEST_F(TweenTest, EmptyAndZeroLengthTweensCompleteOnTheirFirstAdvance) {
    SceneObject& obj = world.CreateObject("obj");
    int done = 0;
    // Endless loops of no length could never be played out, so such a tween completes on its first
    // advance instead, at its end value.
    Tweens().LocalMove(obj, {1, 0, 0}, 0).SetLoops(-1).OnComplete([&] { ++done; });
    Tweens().CreateSequence().AppendCallback([&] { ++done; }).OnComplete([&] { ++done; });
    world.Step(k_Dt);
    EXPECT_EQ(obj.LocalPosition().x, 1.0f);
    // One from the zero-length move, one from the sequence's callback and one from the sequence's
    // own completion.
    EXPECT_EQ(done, 3);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

} // namespace
