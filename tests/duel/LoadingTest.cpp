#include "DuelFixture.h"

#include "duel/PowerBarPointer.h"

namespace duel_test {
namespace {

using LoadingTest = DuelFixture;

// Taps faster than one per 0.1 s load nothing; the extra bullet of the reward ignores the wait.
TEST_F(LoadingTest, LoadsAreDebounced) {
    Run(0.25f);
    CylenderRotator2D& barell = *sharedBarell;
    barell.SelectedSpot(0);
    EXPECT_EQ(barell.GetBullettCount(), 1);
    EXPECT_EQ(barell.CurrentBulletIndex, 1);
    EXPECT_FALSE(barell.BarellSelectSpot->ActiveSelf());

    struct Tap {
        float after;
        int bullets;
    };
    // Measured from the last accepted load.
    for (const Tap& tap : {Tap{k_Dt, 1}, Tap{2 * k_Dt, 1}, Tap{0.09375f, 1}, Tap{0.125f, 2}, Tap{0.0625f, 2}, Tap{0.1875f, 3}}) {
        SCOPED_TRACE(tap.after);
        const float lastLoad = barell.TimeLastAdd;
        while (Now() - lastLoad < tap.after) world->Step(k_Dt);
        barell.SelectedSpot(0);
        EXPECT_EQ(barell.GetBullettCount(), tap.bullets);
    }

    barell.PreloadGun();
    barell.PreloadGun();
    EXPECT_EQ(barell.GetBullettCount(), 5);
    EXPECT_EQ(barell.CurrentBulletIndex, 5);
    // The first empty chamber is filled each time: 0 to 4 now, 5 next.
    EXPECT_EQ(barell.GetEmptySlot(), 5);
    EXPECT_EQ(barell.GetLoadedSlot(), 4);
}

TEST_F(LoadingTest, LoadingAFullBarrelChangesNoChamber) {
    LoadChambers(*sharedBarell, {0, 1, 2, 3, 4, 5});
    Run(0.25f);
    sharedBarell->SelectedSpot(0);
    sharedBarell->PreloadGun();
    EXPECT_EQ(sharedBarell->GetBullettCount(), 6);
    EXPECT_TRUE(sharedBarell->BarellSelectSpot->ActiveSelf());
}

// The human loads one bullet 0.1 s after the round starts; that ends loading and starts the hold.
TEST_F(LoadingTest, HumanLoadsOneBulletAndThenHolds) {
    BuildArena(2);
    PlayerController& human = Duelist(0);
    StartRound();
    EXPECT_TRUE(human.GameStarted);
    EXPECT_TRUE(human.IsLoadingGun);
    EXPECT_TRUE(sharedBarell->BarellSelectSpot->ActiveSelf());
    EXPECT_EQ(sharedBarell->GetBullettCount(), 0);

    Run(0.125f);
    EXPECT_FALSE(human.IsLoadingGun);
    EXPECT_EQ(sharedBarell->GetBullettCount(), 1);
    EXPECT_TRUE(sharedBarell->IsChamberLoaded(0));
    EXPECT_FALSE(sharedBarell->BarellSelectSpot->ActiveSelf());
    EXPECT_FALSE(sharedBarell->Pointer->Object().ActiveSelf());
    EXPECT_TRUE(human.PlayerAnimator->IsTriggerSet("GrabGun"));
    EXPECT_TRUE(human.GunCylender->GunAnimator->IsTriggerSet("Close"));
    EXPECT_TRUE(human.IsHolding());
}

// The bar fills in MaxBarellSpinTime x Sensitivity = 2 s; the marker follows the fill.
TEST_F(LoadingTest, PowerBarFollowsTheHold) {
    BuildArena(2);
    StartRound();
    Run(0.125f);
    PlayerController& human = Duelist(0);

    ui->SetPointerDown(true);
    Run(1.0f);
    EXPECT_NEAR(human.BarFillAmount(), 0.5f, 0.01f);
    EXPECT_NEAR(ui->RollPowerBar->FillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(ui->Pointer->Object().Position().x, 50.0f, 1.0f);
    Run(1.5f);
    EXPECT_FLOAT_EQ(human.BarFillAmount(), 1.0f);
    EXPECT_NEAR(ui->Pointer->Object().Position().x, 100.0f, 1e-3f);
    EXPECT_FALSE(gm->IsGunLoaded);

    ui->SetPointerUp(true);
    world->Step(k_Dt);
    EXPECT_TRUE(gm->IsGunLoaded);
    EXPECT_FALSE(human.IsHolding());
    EXPECT_EQ(sharedBarell->NumSpins(), 10);
    EXPECT_FLOAT_EQ(sharedBarell->SpinDuration(), 4.0f);
    EXPECT_TRUE(world->Tweens().IsTweening(sharedBarell->Barell->Object()));
    EXPECT_TRUE(ui->GetReady->ActiveSelf());
}

// A release with the fill at or below SwipeThreshold (0.1) is discarded and must be repeated.
TEST_F(LoadingTest, ShortHoldIsDiscarded) {
    BuildArena(2);
    StartRound();
    Run(0.125f);
    PlayerController& human = Duelist(0);

    HoldAndRelease(0.1875f); // fill 0.09375
    EXPECT_FLOAT_EQ(human.BarFillAmount(), 0.0f);
    EXPECT_FALSE(gm->IsGunLoaded);
    EXPECT_TRUE(human.IsHolding());
    Run(0.25f);
    EXPECT_FLOAT_EQ(ui->RollPowerBar->FillAmount(), 0.0f);

    HoldAndRelease(0.5f); // fill 0.25
    EXPECT_TRUE(gm->IsGunLoaded);
    EXPECT_NEAR(sharedBarell->SpinDuration(), 0.1f + 3.9f * 0.25f, 0.01f);
}

// The bot shows its barrel and grabs its gun, waits for the human's release, loads one bullet and
// spins with a power from 0.5 to 1.
TEST_F(LoadingTest, BotWaitsForTheHumanThenLoadsAndSpins) {
    BuildArena(2);
    PlayerController& bot = Duelist(1);
    CylenderRotator2D& barell = *bot.UICylender;
    StartRound();
    EXPECT_TRUE(barell.Object().ActiveSelf());
    EXPECT_TRUE(bot.PlayerAnimator->IsTriggerSet("GrabGun"));
    EXPECT_TRUE(bot.IsAiRoutineRunning());
    Run(1.0f);
    EXPECT_EQ(barell.GetBullettCount(), 0);

    HoldAndRelease(0.5f);
    world->Step(k_Dt);
    EXPECT_FALSE(bot.IsAiRoutineRunning());
    EXPECT_EQ(barell.GetBullettCount(), 1);
    EXPECT_EQ(bot.GunCylender->CurrentBulletIndex, 1);
    EXPECT_TRUE(bot.GunCylender->GunAnimator->IsTriggerSet("Close"));
    EXPECT_FALSE(bot.IsRollingGun);
    EXPECT_GE(barell.NumSpins(), 8);
    EXPECT_LE(barell.NumSpins(), 10);
    EXPECT_GE(barell.SpinDuration(), 2.05f - 1e-4f);
    EXPECT_LE(barell.SpinDuration(), 4.0f);
}

} // namespace
} // namespace duel_test
