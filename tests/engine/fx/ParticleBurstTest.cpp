/*
 * Plays particle bursts in a small world and checks each particle's age, motion, colour and end.
 * The fixture makes one object with a burst of 16; a test sets the burst's ranges, calls Play, and
 * moves time either by stepping the world through Run or, with AdvanceWithFrames off, by calling
 * Advance itself. The random generator is seeded before every burst, so lifetimes and directions
 * repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/random/Random.h"

using namespace engine;

namespace {

// One sixteenth of a second is exact in binary, so ages add up without rounding and can be
// compared with == and < below.
constexpr float k_Dt = 0.0625f;

class ParticleBurstTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        world.Time().SetPhysicsStep(1.0f);
        Random::Seed(11);
        effect = &world.CreateObject("Blood");
        effect->SetPosition({5, 0, 0});
        burst = &effect->AddComponent<ParticleBurst>();
        burst->Count = 16;
    }

    // Steps whole frames: 0.4375 s / 0.0625 s is 7 frames.
    void Run(float i_Seconds) {
        const long frames = std::lround(i_Seconds / k_Dt);
        for (long i = 0; i < frames; ++i) world.Step(k_Dt);
    }

    World world;
    SceneObject* effect = nullptr;
    ParticleBurst* burst = nullptr;
};

class ParticleDoneTest : public ParticleBurstTest,
                         public ::testing::WithParamInterface<ParticleBurst::DoneAction> {};

TEST_P(ParticleDoneTest, EveryParticleLivesItsOwnLifetimeThenTheBurstStopsAndRunsItsDoneAction) {
    burst->MinLifetime = 0.5f;
    burst->MaxLifetime = 1.0f;
    burst->WhenDone = GetParam();
    burst->Play();
    ASSERT_EQ(burst->Particles().size(), 16u);
    float longest = 0;
    for (const auto& p : burst->Particles()) longest = std::max(longest, p.Lifetime);
    // The Destroy action takes the object and its burst away in the middle of the test. These
    // references then turn false, while the fixture's raw pointers would dangle, so live is tested
    // before burst is used.
    const Ref<SceneObject> object(effect);
    const Ref<ParticleBurst> live(burst);

    Run(0.4375f);
    EXPECT_EQ(burst->Particles().size(), 16u); // nobody dies before the shortest lifetime
    std::size_t alive = 16;
    // Starts at the eighth frame, the earliest at which a particle can die, and ends at the
    // longest allowed lifetime, so age here equals the particles' own age.
    for (float age = 0.5f; age <= 1.0f; age += k_Dt) {
        world.Step(k_Dt);
        if (!live) {
            EXPECT_GE(age, longest);
            break;
        }
        // A particle dies in the frame where its age reaches its lifetime, so the burst plays just
        // as long as age is below the longest one.
        EXPECT_EQ(burst->IsPlaying(), age < longest);
        for (const auto& p : burst->Particles()) EXPECT_LT(p.Age, p.Lifetime);
        EXPECT_LE(burst->Particles().size(), alive);
        alive = burst->Particles().size();
    }

    switch (GetParam()) {
    case ParticleBurst::DoneAction::Nothing: EXPECT_TRUE(object && object->ActiveSelf()); break;
    case ParticleBurst::DoneAction::Deactivate: EXPECT_TRUE(object && !object->ActiveSelf()); break;
    case ParticleBurst::DoneAction::Destroy: EXPECT_FALSE(object); break;
    }
    if (live) {
        EXPECT_TRUE(burst->Particles().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, ParticleDoneTest,
                         ::testing::Values(ParticleBurst::DoneAction::Nothing, ParticleBurst::DoneAction::Deactivate,
                                           ParticleBurst::DoneAction::Destroy));

TEST_F(ParticleBurstTest, SameSeedReplaysTheBurstAndAnotherSeedDoesNot) {
    burst->AdvanceWithFrames = false;
    burst->MinLifetime = 1.0f;
    burst->MaxLifetime = 3.0f;
    burst->MinSpeed = 1.0f;
    burst->MaxSpeed = 4.0f;
    burst->GravityFactor = 1.0f;
    // Seeds, plays and advances half a second, then flattens the particles into one list of floats
    // so that two bursts can be compared whole. The shortest lifetime is 1 s, so none is missing
    // from the list.
    const auto shot = [&](uint64_t i_Seed) {
        Random::Seed(i_Seed);
        burst->Play();
        burst->Advance(0.5f);
        std::vector<float> values;
        for (const auto& p : burst->Particles())
            values.insert(values.end(), {p.Position.x, p.Position.y, p.Position.z, p.Velocity.x, p.Lifetime});
        return values;
    };
    const std::vector<float> first = shot(42);
    EXPECT_EQ(shot(42), first);
    EXPECT_NE(shot(43), first);
}

struct ConeCase {
    float angle;
    bool reachesBehind; // some particle flies against the direction
};

// GoogleTest finds this overload by argument type and uses it to print the parameter in test
// output.
void PrintTo(const ConeCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.angle << " degrees"; }

class ParticleConeTest : public ParticleBurstTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(ParticleConeTest, ParticlesLeaveTheObjectInsideTheConeAroundItsTurnedDirection) {
    burst->Count = 200;
    burst->MinSpeed = 2.0f;
    burst->MaxSpeed = 3.0f;
    burst->ConeAngle = GetParam().angle;
    effect->SetEulerAngles({0, 0, -90}); // local up now points along world +x
    burst->Play();

    const Vec3 axis{1, 0, 0};
    // A direction within the cone has a cosine to the axis of at least cos(angle): about 0.866 for
    // 30 degrees. For 180 degrees this lets everything pass, which is why the test also asks
    // whether some particle flew backwards.
    const float minCos = std::cos(GetParam().angle * k_DegToRad) - 1e-5f;
    bool behind = false;
    for (const auto& p : burst->Particles()) {
        EXPECT_EQ(p.Position, (Vec3{5, 0, 0}));
        const float speed = p.Velocity.Length();
        EXPECT_GE(speed, 2.0f - 1e-5f);
        EXPECT_LE(speed, 3.0f + 1e-5f);
        const float cosine = Vec3::Dot(p.Velocity / speed, axis);
        EXPECT_GE(cosine, minCos);
        behind = behind || cosine < 0;
    }
    EXPECT_EQ(behind, GetParam().reachesBehind);
}

INSTANTIATE_TEST_SUITE_P(Angles, ParticleConeTest,
                         ::testing::Values(ConeCase{0, false}, ConeCase{30, false}, ConeCase{90, false},
                                           ConeCase{180, true}));

TEST_F(ParticleBurstTest, ParticlesFallWithTheirGravityAndFadeOverTheirLife) {
    burst->AdvanceWithFrames = false;
    burst->Count = 1;
    burst->MinSpeed = burst->MaxSpeed = 0.0f;
    burst->GravityFactor = 2.0f;
    burst->StartColor = {1, 0, 0, 1};
    burst->EndColor = {0, 0, 1, 0};
    burst->StartSize = 2.0f;
    burst->EndSize = 0.0f;
    burst->Play();
    burst->Advance(0.25f);
    burst->Advance(0.25f);

    const auto& p = burst->Particles().at(0);
    const float g = 2.0f * ParticleBurst::k_Gravity;
    EXPECT_FLOAT_EQ(p.Velocity.y, -g * 0.5f);
    // With g the scaled gravity, the first step reaches speed g/4 and moves g/16, the second
    // reaches g/2 and moves g/8, so the drop is 3g/16.
    EXPECT_FLOAT_EQ(p.Position.y, -g * (0.25f * 0.25f + 0.5f * 0.25f)); // each step moves at its new speed
    // Halfway between start and end at age 0.5 s, which relies on the default lifetime being 1 s,
    // as this test leaves it unset.
    EXPECT_EQ(p.Color, (Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(p.Size, 1.0f);
}

TEST_F(ParticleBurstTest, OwnerDrivenBurstIgnoresFramesAndStopEndsItWithoutTheDoneAction) {
    burst->AdvanceWithFrames = false;
    burst->WhenDone = ParticleBurst::DoneAction::Deactivate;
    burst->Play();
    // These 32 frames must leave the ages at zero, because just the owner's Advance moves this
    // burst.
    Run(2.0f);
    ASSERT_EQ(burst->Particles().size(), 16u);
    EXPECT_EQ(burst->Particles()[0].Age, 0.0f);
    burst->Advance(0.5f);
    EXPECT_EQ(burst->Particles()[0].Age, 0.5f);

    burst->Stop();
    burst->Advance(1.0f);
    EXPECT_TRUE(burst->Particles().empty());
    EXPECT_FALSE(burst->IsPlaying());
    // Deactivate was set as the done action, so a still active object shows that Stop did not run
    // it.
    EXPECT_TRUE(effect->ActiveSelf());
}

TEST_F(ParticleBurstTest, PlayOnEnableReplaysAfterTheBurstDeactivatedItsObject) {
    burst->PlayOnEnable = true;
    burst->WhenDone = ParticleBurst::DoneAction::Deactivate;
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_TRUE(burst->IsPlaying());
    Run(1.0f);
    EXPECT_FALSE(effect->ActiveSelf());
    effect->SetActive(true);
    // The full count is back, so enabling the object started a new burst.
    EXPECT_EQ(burst->Particles().size(), 16u);
}

} // namespace
