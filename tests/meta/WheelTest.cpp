/*
 * Checks the prize wheel in two layers: the pure mapping from a rotation in degrees to one of
 * eight segments, then the live wheel inside the UI. The wheel tests start with 1000 coins, so
 * percentage prizes have round values. A spin takes one from the stored stock, stamps the time and
 * fixes the winning segment before the animation runs; with no stock left it first needs a
 * rewarded video that succeeds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "meta/HappyWheel.h"
#include "meta/MetaFixture.h"

struct SegmentCase {
    int Degrees;
    int Segment;
};

class WheelSegmentTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(WheelSegmentTest, EachSegmentSpansFortyFiveDegreesAroundItsCentre) {
    EXPECT_EQ(HappyWheel::SegmentFor(GetParam().Degrees), GetParam().Segment);
}

// Segment 0 is centred on whole turns and reaches 22.5 degrees to either side. So 382 (22 past a
// turn) is still 0 and 383 is 1; 697 (337 past) is 7, while 698 and 3599 have come round to 0
// again.
INSTANTIATE_TEST_SUITE_P(Boundaries, WheelSegmentTest,
                         ::testing::Values(SegmentCase{360, 0}, SegmentCase{382, 0}, SegmentCase{383, 1},
                                           SegmentCase{427, 1}, SegmentCase{428, 2}, SegmentCase{697, 7},
                                           SegmentCase{698, 0}, SegmentCase{3599, 0}));

class WheelTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        SetBalance(Coins(1000));
        ui->HappyWheelUI();
        wheel = ui->HappyWheelCanvas->GetComponent<HappyWheel>();
        Frames(1);
    }
    // Returns -1 when no segment has that share, so callers check the result before casting it to
    // an index.
    int SegmentWithShare(int i_Percent) const {
        const auto& shares = config->GamePlay.HappyWheelRewards;
        for (std::size_t i = 0; i < shares.size(); ++i)
            if (shares[i] == i_Percent) return static_cast<int>(i);
        return -1;
    }
    HappyWheel* wheel = nullptr;
};

TEST_F(WheelTest, PrizesFollowTheBalanceAndAreRecomputedAfterAClaim) {
    const int ten = SegmentWithShare(10);
    ASSERT_GE(ten, 0);
    EXPECT_EQ(wheel->RewardAmounts[static_cast<std::size_t>(ten)]->Text(), "$100");
    // Picks the segment directly, so the claim can be tested without a spin. Ten percent of 1000
    // pays 100, and the new balance of 1100 makes the same label $110.
    wheel->RewardIndex = ten;
    wheel->ClaimReward();
    EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, Coins(1100)));
    EXPECT_EQ(wheel->RewardAmounts[static_cast<std::size_t>(ten)]->Text(), "$110");
}

TEST_F(WheelTest, ASpinSpendsTheStockAtOnceAndStopsOnTheSegmentItPays) {
    storage->SetHappyWheelSpins(3);
    ClockAt(42.0);
    wheel->Spin();
    EXPECT_EQ(storage->HappyWheelSpins(), 2);
    EXPECT_EQ(storage->TimeLastSpin(), TimerText(42.0));
    EXPECT_FALSE(wheel->SpinButton->ActiveSelf());
    // The result is fixed when the spin starts, from the rotation the wheel is going to make; the
    // animation only has to arrive there.
    EXPECT_EQ(wheel->RewardIndex, HappyWheel::SegmentFor(wheel->m_Rotation));
    // The extra 0.2 seconds carries the run safely past the last animation frame.
    Seconds(wheel->Durration + 0.2f);
    ASSERT_TRUE(wheel->RewardPanel->ActiveSelf());
    const std::size_t won = static_cast<std::size_t>(wheel->RewardIndex);
    EXPECT_EQ(wheel->RewardText->Text(), "$" + wheel->MoneyRewards[won].GetString());
    // The winning segment's label is the one nearest the pointer at the top.
    const float pointerX = wheel->Cursor->Position().x;
    for (std::size_t i = 0; i < wheel->RewardAmounts.size(); ++i) {
        if (i == won) continue;
        const engine::Vec3 at = wheel->RewardAmounts[i]->Object().Position();
        const engine::Vec3 best = wheel->RewardAmounts[won]->Object().Position();
        // Distance is the sideways offset plus the drop below the cursor: a label 1 aside and 2
        // below scores 3. The winner must score strictly less than every other label.
        EXPECT_LT(std::abs(best.x - pointerX) + (wheel->Cursor->Position().y - best.y),
                  std::abs(at.x - pointerX) + (wheel->Cursor->Position().y - at.y))
            << "label " << i;
    }
}

TEST_F(WheelTest, AnEmptyStockSpinsOnlyAfterASuccessfulVideo) {
    storage->SetHappyWheelSpins(0);
    const std::string before = storage->TimeLastSpin();
    wheel->Spin();
    EXPECT_EQ(adapter.RewardPlacements.back(), "HappyWheel");
    VideoFails();
    // The failed video must leave the wheel ready to ask again, this time for a video that is
    // skipped.
    wheel->Spin();
    VideoSkipped();
    EXPECT_EQ(storage->HappyWheelSpins(), 0);
    EXPECT_EQ(storage->TimeLastSpin(), before);
    EXPECT_FALSE(wheel->IsSpinning());

    ClockAt(7.0);
    wheel->Spin();
    VideoSucceeds();
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_EQ(storage->HappyWheelSpins(), 0) << "the granted spin is spent at once";
    EXPECT_EQ(storage->TimeLastSpin(), TimerText(7.0));
}
