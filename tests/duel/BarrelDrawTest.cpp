#include "DuelFixture.h"

#include <cmath>
#include <vector>

#include "engine/random/Random.h"

namespace duel_test {
namespace {

using BarrelDrawTest = DuelFixture;

struct SpinCase {
    const char* what;
    float power;
    float luck;
    std::vector<int> loaded;
    bool fail;
    int chamber;      // under the pointer when the spin is over
    bool chamberLoaded;
    int turns;
    float seconds;
};

// Luck 100 always draws a hit and luck -100 always a miss, so each case has one outcome.
TEST_F(BarrelDrawTest, SpinEndsOnTheDrawnChamber) {
    const std::vector<SpinCase> cases = {
        {"hit, one bullet, no power", 0.0f, 100.0f, {0}, false, 0, true, 6, 0.1f},
        {"miss, one bullet, no power", 0.0f, -100.0f, {0}, true, 5, false, 6, 0.1f},
        {"hit, full power", 1.0f, 100.0f, {0}, false, 0, true, 10, 4.0f},
        {"hit takes the highest loaded", 0.5f, 100.0f, {1, 3}, false, 3, true, 8, 2.05f},
        {"miss takes the highest empty", 0.5f, -100.0f, {4, 5}, true, 3, false, 8, 2.05f},
        {"hit with nothing loaded clicks", 0.0f, 100.0f, {}, false, 0, false, 6, 0.1f},
        {"miss with all loaded fires", 0.0f, -100.0f, {0, 1, 2, 3, 4, 5}, true, 0, true, 6, 0.1f},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.what);
        sharedBarell->ResetBarell();
        for (int chamber : c.loaded) sharedBarell->SetChamberLoaded(chamber, true);
        sharedBarell->RotateAutomatic(c.power, c.luck, nullptr);
        EXPECT_EQ(sharedBarell->IsFail(), c.fail);
        EXPECT_EQ(sharedBarell->NumSpins(), c.turns);
        EXPECT_FLOAT_EQ(sharedBarell->SpinDuration(), c.seconds);
        EXPECT_FLOAT_EQ(sharedBarell->SpinRotation(), static_cast<float>(c.turns * 360 - c.chamber * 60));
        EXPECT_TRUE(sharedBarell->Pointer->Object().ActiveSelf());

        // Still turning just before the end, on the chamber once the spin is over.
        Run(c.seconds - 2 * k_Dt);
        EXPECT_TRUE(world->Tweens().IsTweening(sharedBarell->Barell->Object()));
        Run(4 * k_Dt);
        EXPECT_FALSE(world->Tweens().IsTweening(sharedBarell->Barell->Object()));
        EXPECT_EQ(sharedBarell->ChamberUnderPointer(), c.chamber);
        EXPECT_EQ(sharedBarell->IsChamberLoaded(sharedBarell->ChamberUnderPointer()), c.chamberLoaded);
    }
}

TEST_F(BarrelDrawTest, ChamberUnderPointerRoundsToTheNearestChamber) {
    struct AngleCase {
        float degrees;
        int chamber;
    };
    for (const AngleCase& c : {AngleCase{0, 0}, AngleCase{29.4f, 0}, AngleCase{60, 1}, AngleCase{89, 1},
                               AngleCase{91, 2}, AngleCase{300, 5}, AngleCase{329, 5}, AngleCase{331, 0},
                               AngleCase{-60, 5}, AngleCase{359.6f, 0}}) {
        SCOPED_TRACE(c.degrees);
        sharedBarell->SetBarellAngle(c.degrees);
        EXPECT_EQ(sharedBarell->ChamberUnderPointer(), c.chamber);
    }
}

// Each loaded chamber adds ExtraluckPerBullett (5) to the luck the draw must not exceed.
TEST_F(BarrelDrawTest, LoadedChambersAddTheirBonusToTheThreshold) {
    LoadChambers(*sharedBarell, {0, 2});
    int hits = 0;
    constexpr int k_Draws = 2000;
    for (int i = 0; i < k_Draws; ++i) {
        sharedBarell->RotateAutomatic(1.0f, 20.0f, nullptr);
        ASSERT_EQ(sharedBarell->IsFail(), sharedBarell->DrawnLuck() > 30.0f) << sharedBarell->DrawnLuck();
        ASSERT_EQ(sharedBarell->TargetSpot(), sharedBarell->IsFail() ? 5 : 2);
        if (!sharedBarell->IsFail()) ++hits;
    }
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, k_Draws);
}

struct RateCase {
    float luck;
    int bullets;
    double expected;
};

// Over many seeded draws the share of hits is the threshold over 100.
TEST_F(BarrelDrawTest, FireRateMatchesItsExpectedValue) {
    constexpr int k_Draws = 20000;
    for (const RateCase& c : {RateCase{30, 1, 0.35}, RateCase{0, 1, 0.05}, RateCase{50, 3, 0.65}, RateCase{100, 1, 1.0}}) {
        SCOPED_TRACE(c.luck);
        sharedBarell->ResetBarell();
        for (int i = 0; i < c.bullets; ++i) sharedBarell->PreloadGun();
        int hits = 0;
        for (int i = 0; i < k_Draws; ++i) {
            sharedBarell->RotateAutomatic(0.5f, c.luck, nullptr);
            if (!sharedBarell->IsFail()) ++hits;
            // Lets the tween manager drop the killed spins.
            if (i % 100 == 0) world->Step(k_Dt);
        }
        // Four standard deviations of the share.
        const double tolerance = 4.0 * std::sqrt(c.expected * (1.0 - c.expected) / k_Draws) + 1e-9;
        EXPECT_NEAR(static_cast<double>(hits) / k_Draws, c.expected, tolerance);
    }
}

// A bot aiming at a human whose luck is exactly 100 always misses, whatever its own luck.
TEST_F(BarrelDrawTest, MercyRuleSparesAHumanWithLuckOneHundred) {
    BuildArena(2);
    StartRound();
    PlayerController& human = Duelist(0);
    PlayerController& bot = Duelist(1);
    ASSERT_EQ(bot.TargetPlayer.Get(), &human);
    CylenderRotator2D& barell = *bot.UICylender;
    LoadChambers(barell, {0, 1});

    human.Luck = 100.0f;
    for (int i = 0; i < 200; ++i) {
        barell.RotateAutomatic(1.0f, 100.0f, &bot);
        ASSERT_TRUE(barell.IsFail());
        ASSERT_EQ(barell.TargetSpot(), 5);
    }
    // Not for any other luck of the human, and not for the human's own barrel.
    human.Luck = 99.5f;
    barell.RotateAutomatic(1.0f, 100.0f, &bot);
    EXPECT_FALSE(barell.IsFail());
    human.Luck = 100.0f;
    sharedBarell->PreloadGun();
    sharedBarell->RotateAutomatic(1.0f, human.Luck, &human);
    EXPECT_FALSE(sharedBarell->IsFail());
}

// A draw sets the duelist not ready, clears "Reset" and sets "AimHead" (no walk).
TEST_F(BarrelDrawTest, SpinMarksTheDuelistNotReadyAndAims) {
    BuildArena(2);
    PlayerController& bot = Duelist(1);
    bot.IsReadyToShoot = true;
    bot.PlayerAnimator->SetTrigger("Reset");
    bot.UICylender->RotateAutomatic(0.0f, 50.0f, &bot);
    EXPECT_FALSE(bot.IsReadyToShoot);
    EXPECT_EQ(bot.UICylender->Player.Get(), &bot);
    EXPECT_FALSE(bot.PlayerAnimator->IsTriggerSet("Reset"));
    EXPECT_TRUE(bot.PlayerAnimator->IsTriggerSet("AimHead"));
}

} // namespace
} // namespace duel_test

namespace duel_test {
namespace {

// The view shows the model and never feeds it: the cylinder turns with the model's angle and a
// chamber's object is active while the model holds its bullet; turning the cylinder object by hand
// changes no decision.
TEST_F(BarrelDrawTest, TheCylinderMirrorsTheModel) {
    sharedBarell->ResetBarell();
    sharedBarell->SetChamberLoaded(2, true);
    sharedBarell->SetBarellAngle(120.0f);
    engine::SceneObject& cylinder = sharedBarell->Barell->Object();
    EXPECT_NEAR(cylinder.LocalEulerAngles().z, 120.0f, 0.01f);
    for (int c = 0; c < CylenderRotator2D::k_ChamberCount; ++c)
        EXPECT_EQ(cylinder.Child(static_cast<std::size_t>(c)).ActiveSelf(), c == 2) << c;
    cylinder.SetLocalEulerAngles({0, 0, 0});
    cylinder.Child(0).SetActive(true);
    EXPECT_EQ(sharedBarell->ChamberUnderPointer(), 2);
    EXPECT_FALSE(sharedBarell->IsChamberLoaded(0));
    EXPECT_TRUE(sharedBarell->StopBarell());
    EXPECT_FALSE(cylinder.Child(2).ActiveSelf());
}

} // namespace
} // namespace duel_test
