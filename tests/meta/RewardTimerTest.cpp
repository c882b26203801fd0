/*
 * Checks the countdown texts of the reward timers and what their once-a-second tick does to the
 * saved stock, the saved times and the button effects. Each test writes saved values, moves the
 * clock with ClockAt, lets one tick run and then reads back the storage and the screen. Clock and
 * tick are separate, so a changed value or a moved clock shows no effect until the next Tick.
 * Saved times carry whole seconds while the clock stands half a second past one, which explains
 * the halves in the numbers below.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "meta/MetaFixture.h"
#include "meta/RewardTimer.h"

// Remaining is in seconds. WithHours decides whether the hours are part of the text.
struct CountdownCase {
    double Remaining;
    bool WithHours;
    const char* Text;
};

class CountdownTextTest : public ::testing::TestWithParam<CountdownCase> {};

// Fractions of a second are cut, not rounded, so 59.5 reads 59s. Exactly one day, 86400, reads as
// zero, and 90061 = 86400 + 3661 leaves 1h 1m 1s. Without hours they are dropped rather than
// turned into minutes: 3723 gives 2m 3s, not 62m 3s.
TEST_P(CountdownTextTest, ShowsEachComponentWithWholeDaysDropped) {
    EXPECT_EQ(RewardTimer::CountdownText(GetParam().Remaining, GetParam().WithHours), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Texts, CountdownTextTest,
                         ::testing::Values(CountdownCase{59.5, false, "0m 59s"}, CountdownCase{3723.0, true, "1h 2m 3s"},
                                           CountdownCase{3723.0, false, "2m 3s"},
                                           CountdownCase{86399.5, true, "23h 59m 59s"},
                                           CountdownCase{86400.0, true, "0h 0m 0s"},
                                           CountdownCase{90061.0, true, "1h 1m 1s"}));

class RewardTimerTest : public MetaFixture {
protected:
    void Prepare(engine::KeyValueStore& io_Store) override {
        // Nothing ready unless a test says so: no chest, no spins, timers that just restarted.
        io_Store.SetInt("AvailableChest", 0);
        io_Store.SetInt("AvailableAdChest", 0);
        io_Store.SetInt("HappyWheelSpins", 0);
        // Half a second has passed on each timer, so almost the whole interval is left: a day's
        // chest shows 23h 59m 59s on the first tick.
        for (const char* key : {"TimeLastSpin", "TimeLastDaiyChest", "TimeLastAdChest"})
            io_Store.SetString(key, TimerText(-0.5));
    }
    // Lets the once-a-second tick run once more at the clock's time.
    void Tick() { Seconds(1.0f); }
    bool WheelPulses() { return world->Tweens().IsTweening(ui->HappyWheelButtonImage->Object()); }
    bool ChestShakes() { return world->Tweens().IsTweening(ui->ChestButtonImage->Object()); }
    std::string WheelText() { return ui->HappyWheelButtonTimer->Text(); }
};

TEST_F(RewardTimerTest, AnEmptyStockCountsDownWithoutPulsingThenGainsASpinAndPulses) {
    // The last spin was 300.5 seconds ago, with 360 seconds a spin.
    storage->SetTimeLastSpin(TimerText(-300.0));
    Tick();
    EXPECT_EQ(WheelText(), "0m 59s");
    EXPECT_FALSE(WheelPulses());
    EXPECT_EQ(storage->HappyWheelSpins(), 0);

    // 300.5 + 59.5 makes exactly 360 seconds, so a spin is due when the interval is reached, not
    // one tick after it. The saved time then restarts from the present.
    ClockAt(59.5);
    Tick();
    EXPECT_EQ(storage->HappyWheelSpins(), 1);
    EXPECT_EQ(WheelText(), RewardTimer::k_Available);
    EXPECT_TRUE(WheelPulses());
    EXPECT_EQ(storage->TimeLastSpin(), TimerText(59.5));
}

// Ten hours hold 100 intervals of 360 seconds, yet one spin is given, because the saved time jumps
// to now instead of moving on by a single interval. Moving it by one interval would hand out
// another spin on each following tick.
TEST_F(RewardTimerTest, ALongAbsenceGivesOneSpinNotAFullStock) {
    storage->SetTimeLastSpin(TimerText(-10 * 3600.0));
    Tick();
    EXPECT_EQ(storage->HappyWheelSpins(), 1);
    const std::string restarted = storage->TimeLastSpin();
    Tick();
    Tick();
    EXPECT_EQ(storage->HappyWheelSpins(), 1) << "the next spin needs a full interval again";
    EXPECT_EQ(storage->TimeLastSpin(), restarted);
}

// With the stock at its maximum the tick neither adds a spin nor restarts the timer, however old
// the saved time is.
TEST_F(RewardTimerTest, AFullStockNeverTouchesTheLastSpinTime) {
    storage->SetHappyWheelSpins(config->GamePlay.MaxHappyWheelSpinsStack);
    storage->SetTimeLastSpin(TimerText(-100000.0));
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(storage->TimeLastSpin(), TimerText(-100000.0));
    EXPECT_EQ(storage->HappyWheelSpins(), config->GamePlay.MaxHappyWheelSpinsStack);
    EXPECT_EQ(WheelText(), "Available");
}

// Both rewards are granted as if overdue, and the unreadable texts are replaced by ones that
// parse, so the next tick counts from a proper time.
TEST_F(RewardTimerTest, AStoredTimeThatDoesNotParseCountsAsLongAgoAndTheTickGoesOn) {
    storage->SetTimeLastSpin("yesterday-ish");
    storage->SetTimeLastDaiyChest("13/45/2020 99:00:00 XM");
    Tick();
    EXPECT_EQ(storage->HappyWheelSpins(), 1);
    EXPECT_EQ(storage->AvailableChest(), 1);
    EXPECT_TRUE(ZorvikSDKSlim::DateTimeText::Parse(storage->TimeLastSpin()));
    EXPECT_TRUE(ZorvikSDKSlim::DateTimeText::Parse(storage->TimeLastDaiyChest()));
    // Still ticking: the ad chest becomes ready when its time comes.
    ClockAt(config->GamePlay.AdChestTime);
    Tick();
    EXPECT_EQ(storage->AvailableAdChest(), 1);
}

TEST_F(RewardTimerTest, DailyChestCountsDownAndComesBackAfterItsTime) {
    Tick();
    EXPECT_EQ(ui->DailyChestTimerText->Text(), "23h 59m 59s");
    // Half a second is left here. The text already reads zero while the chest is still not
    // available, so readiness must be read from the stock and not from the text.
    ClockAt(config->GamePlay.DailyChestTime - 1.0);
    Tick();
    EXPECT_EQ(storage->AvailableChest(), 0);
    EXPECT_EQ(ui->DailyChestTimerText->Text(), "0h 0m 0s");
    ClockAt(config->GamePlay.DailyChestTime);
    Tick();
    EXPECT_EQ(storage->AvailableChest(), 1);
}

TEST_F(RewardTimerTest, OnlyTheAdChestShakesTheChestButtonAndAHiddenButtonStops) {
    storage->SetAvailableChest(1);
    Tick();
    EXPECT_FALSE(ChestShakes()) << "a ready daily chest does not shake the button";
    EXPECT_FALSE(ui->ChestExclamationMark->ActiveSelf());
    EXPECT_EQ(ui->AdChestTimerText->Text(), "1h 59m 59s");

    ClockAt(config->GamePlay.AdChestTime);
    Tick();
    EXPECT_EQ(storage->AvailableAdChest(), 1);
    EXPECT_TRUE(ChestShakes());
    EXPECT_TRUE(ui->ChestExclamationMark->ActiveSelf());

    // The stock stays at 1 throughout. Each tick looks again at whether the button is visible, so
    // the shake and the mark stop and return without any change to the saved value.
    ui->OpenChestsUI(); // the start screen and its chest button are hidden
    Tick();
    EXPECT_FALSE(ChestShakes());
    EXPECT_FALSE(ui->ChestExclamationMark->ActiveSelf());
    ui->StartScreenUI();
    Tick();
    EXPECT_TRUE(ChestShakes()) << "state 1 shakes again once the button is back";
    EXPECT_TRUE(ui->ChestExclamationMark->ActiveSelf());
}
