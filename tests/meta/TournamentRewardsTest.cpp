/*
 * Plays through two reward screens that pair a cosmetic chest with a gold one and checks what
 * opening them costs: the first chest is free, the second asks for a rewarded video. The
 * tournament panel hands its prize to the UI's RewardItem pop-up, while SpecialRewardChests shows
 * and pays the prize itself. They also treat a failed video differently: the panel spends the
 * chest, the special screen keeps it closed for another try. The fake adapter records the
 * requested placements, and the test decides how each video ends.
 */
#include <gtest/gtest.h>

#include "meta/MetaFixture.h"
#include "meta/RewardItem.h"
#include "meta/SpecialRewardChests.h"
#include "meta/TournamentReward.h"

class TournamentRewardsTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        popUp = ui->RewardItem.Get();
    }
    // Can be called again after leaving the screen; the frame lets the opened panel settle before
    // its controls are read.
    TournamentReward& Panel() {
        ui->OpenTournamentRewardPanel();
        Frames(1);
        return *ui->TournamentRewardChestCanvas->GetComponent<TournamentReward>();
    }
    SpecialRewardChests& Special() {
        SpecialRewardChests& special = *world->FindComponent<SpecialRewardChests>(true);
        special.Object().SetActive(true);
        Frames(1);
        return special;
    }
    // Every special gun owned but the first, which is never drawn.
    void OwnSpecialGunsFromTheSecond() {
        for (std::size_t i = 1; i < config->Levels.SpecialGuns.size(); ++i)
            Store().SetInt("GUN" + std::to_string(config->Levels.SpecialGuns[i].Index), 1);
    }
    // Packs the four controls into one number, bit 0 for the first array entry. 0b0101 means both
    // open buttons, 0b0010 only the cosmetic watch button, 0 nothing left to press.
    int Shown(const TournamentReward& i_Panel) const {
        int mask = 0;
        const engine::Ref<engine::SceneObject>* controls[] = {&i_Panel.OpenButtonCosmetic, &i_Panel.WatchButtonCosmetic,
                                                              &i_Panel.OpenButtonGold, &i_Panel.WatchButtonGold};
        for (int i = 0; i < 4; ++i)
            if ((*controls[i])->ActiveSelf()) mask |= 1 << i;
        return mask;
    }
    RewardItem* popUp = nullptr;
};

TEST_F(TournamentRewardsTest, PanelGivesTheFirstChestFreeAndTheSecondForAVideo) {
    TournamentReward& panel = Panel();
    EXPECT_EQ(Shown(panel), 0b0101);
    panel.OpenGoldChest();
    EXPECT_TRUE(adapter.RewardVideos.empty()) << "the first chest is free";
    ASSERT_TRUE(popUp->Object().ActiveSelf());
    EXPECT_TRUE(popUp->IsGold());
    popUp->ClaimItem();
    EXPECT_EQ(Shown(panel), 0b0010) << "only the cosmetic chest's watch control";

    // Must come before the chest opens: with these guns owned the cosmetic chest has nothing to
    // draw and pays gold instead.
    OwnSpecialGunsFromTheSecond();
    panel.OpenCosmeticChest();
    // Comparing the whole list also proves that exactly one video was requested.
    ASSERT_EQ(adapter.RewardPlacements, std::vector<std::string>{"ADChestTournament"});
    EXPECT_FALSE(popUp->Object().ActiveSelf()) << "nothing before the video";
    VideoSucceeds();
    ASSERT_TRUE(popUp->Object().ActiveSelf());
    EXPECT_TRUE(popUp->IsGold()) << "no special gun is left to win";
    EXPECT_TRUE(panel.WinTitle->ActiveSelf());
    EXPECT_FALSE(panel.PickRewardText->ActiveSelf());
    EXPECT_EQ(Shown(panel), 0);
}

TEST_F(TournamentRewardsTest, PanelSpendsTheSecondChestEvenWhenItsVideoFails) {
    TournamentReward& panel = Panel();
    panel.OpenCosmeticChest();
    ASSERT_TRUE(popUp->IsWeapon());
    const int won = popUp->RewardedItem().Index;
    // With 10 entries in Guns, for example, index 10 would fail here and 11 would pass.
    EXPECT_GE(won, static_cast<int>(config->Levels.Guns.size()) + 1) << "a special gun, never the first";
    // The gun is already stored as owned before the claim; selecting it is checked only after the
    // claim.
    EXPECT_EQ(Store().GetInt("GUN" + std::to_string(won), 0), 1);
    popUp->ClaimItem();
    EXPECT_EQ(storage->SelectedGun(), won);

    panel.OpenGoldChest();
    VideoFails();
    EXPECT_FALSE(popUp->Object().ActiveSelf());
    EXPECT_TRUE(panel.GoldChestOpened());
    EXPECT_FALSE(panel.GoldChestPanel->ActiveSelf());

    // Shown again, the panel starts fresh.
    ui->StartScreenUI();
    TournamentReward& again = Panel();
    EXPECT_FALSE(again.CosmeticChestOpened());
    EXPECT_EQ(Shown(again), 0b0101);
}

TEST_F(TournamentRewardsTest, SpecialChestsAskForAVideoForTheSecondChest) {
    SpecialRewardChests& special = Special();
    EXPECT_EQ(special.OpenCosmeticChestButtonText->Text(), "OPEN");
    EXPECT_FALSE(special.BackButton->ActiveSelf());
    special.ButtonOpenCosmeticChest();
    EXPECT_TRUE(adapter.RewardVideos.empty());
    EXPECT_EQ(special.OpenGoldChestButtonText->Text(), "Watch AD");
    ASSERT_FALSE(special.IsGold());
    const int won = special.RewardedItem().Index;
    EXPECT_EQ(storage->SelectedGun(), won) << "selected at once";
    Seconds(4.0f); // move, shake, open, grow
    ASSERT_TRUE(special.ClaimButton->Object().ActiveSelf());
    special.ClaimReward();
    // Leaves time for the claimed prize to shrink away before the chest buttons are checked.
    Seconds(1.0f);
    EXPECT_TRUE(special.OpenGoldChestButton->ActiveSelf());
    EXPECT_FALSE(special.OpenCosmeticChestButton->ActiveSelf());
    EXPECT_TRUE(special.BackButton->ActiveSelf());

    special.ButtonOpenGoldChest();
    VideoFails();
    EXPECT_FALSE(special.IsGoldChestOpened()) << "without a watched video the gold chest stays closed";
    // Asking again after the failure must raise a new request, since the chest was not spent.
    special.ButtonOpenGoldChest();
    EXPECT_EQ(adapter.RewardPlacements.back(), "ADChestTournament");
    // Set before the video succeeds, so the final sum starts from a known 1000 and one salvage
    // reward is the only difference.
    SetBalance(Coins(1000));
    VideoSucceeds();
    EXPECT_TRUE(special.IsGoldChestOpened());
    ASSERT_TRUE(special.IsGold());
    EXPECT_EQ(special.RaretyText->Text(), "GOLD");
    Seconds(4.0f);
    special.ClaimReward();
    special.ClaimReward(); // a second tap while the panel shrinks gives nothing more
    EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, MoneyConverter::Addition(Coins(1000), special.SalvageReward())));
}
