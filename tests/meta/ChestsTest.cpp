/*
 * Plays the daily chest and the ad chest through the loaded start scene. A test sets up stored
 * values, calls the screen's actions directly and answers a requested video through the recording
 * adapter, then compares storage, widgets and the reward pop-up. Ownership entries in the
 * key-value store steer the draw: unowned guns come first, then outfits, then gold. The ad chest
 * moves between stored states, where 1 offers a video, 2 offers the opening and 0 follows a video
 * or an opening.
 */
#include <gtest/gtest.h>

#include "meta/Chests.h"
#include "meta/MetaFixture.h"
#include "meta/RewardItem.h"
#include "meta/Weapon.h"

class ChestsTest : public MetaFixture {
protected:
    // The base set-up must run first, since it loads the scene and fills ui. The chest screen is
    // opened before its component is fetched, and one frame passes before the test acts.
    void SetUp() override {
        MetaFixture::SetUp();
        ui->OpenChestsUI();
        chests = ui->ChestsCanvas->GetComponent<Chests>();
        popUp = ui->RewardItem.Get();
        Frames(1);
    }
    bool Shown(const engine::Ref<engine::SceneObject>& i_Object) const { return i_Object->ActiveSelf(); }
    // Both ends are included. A stored 1 under the item's key marks it as owned.
    void OwnGuns(int i_From, int i_To) {
        for (int i = i_From; i <= i_To; ++i) Store().SetInt("GUN" + std::to_string(i), 1);
    }
    void OwnOutfits(int i_From, int i_To) {
        for (int i = i_From; i <= i_To; ++i) Store().SetInt("OUTFIT" + std::to_string(i), 1);
    }
    // Counts position 0 too, so the last index is one less than this.
    int Guns() const { return static_cast<int>(config->Levels.Guns.size()); }
    int Outfits() const { return static_cast<int>(config->Levels.Skins.size()); }

    Chests* chests = nullptr;
    RewardItem* popUp = nullptr;
};

TEST_F(ChestsTest, AdChestStatesFollowTheVideosUpToTheRequiredCount) {
    // The loop bounds, the final state and the text 5/5 below all assume this configured count, so
    // a changed configuration stops the test here.
    ASSERT_EQ(config->GamePlay.RequiredWatchedVids, 5);
    for (int video = 1; video <= 5; ++video) {
        SCOPED_TRACE(video);
        storage->SetAvailableAdChest(1); // the timer has run out again
        // Refreshes the controls from the stored state, which was changed behind the screen's
        // back.
        chests->Initialize();
        EXPECT_TRUE(Shown(chests->AdChestWatchButton));
        EXPECT_FALSE(Shown(chests->AdChestWatchTimer));
        EXPECT_FALSE(Shown(chests->AdChestOpenButton));
        // Moves the clock before each video, so every restart of the timer has its own expected
        // time and a stale one shows up.
        ClockAt(100.0 * video);
        chests->WatchAd();
        EXPECT_EQ(adapter.RewardPlacements.back(), "ADChest");
        VideoSucceeds();
        EXPECT_EQ(storage->WatchedAds(), video);
        EXPECT_EQ(storage->TimeLastAdChest(), TimerText(100.0 * video)) << "each video restarts the timer";
        // The first four videos send the chest back to waiting; the fifth makes it ready to open.
        EXPECT_EQ(storage->AvailableAdChest(), video < 5 ? 0 : 2);
    }
    chests->Initialize();
    EXPECT_TRUE(Shown(chests->AdChestOpenButton));
    EXPECT_TRUE(Shown(chests->AdChestAvailabeNow));
    EXPECT_FALSE(Shown(chests->AdChestWatchButton));
    EXPECT_EQ(chests->WatchedAdsText->Text(), "5/5");

    chests->OpenAdChest();
    // Opening uses up the watched videos, so the next ad chest needs the full count again.
    EXPECT_EQ(storage->WatchedAds(), 0);
    EXPECT_EQ(storage->AvailableAdChest(), 0);
    EXPECT_FALSE(Shown(chests->BackButton)) << "the ad chest's opening keeps the player on the screen";
}

TEST_F(ChestsTest, AFailedOrSkippedVideoChangesNothing) {
    storage->SetAvailableAdChest(1);
    // Starts from 2 rather than 0, so a wrongful reset shows as well as a wrongful increment.
    storage->SetWatchedAds(2);
    const std::string before = storage->TimeLastAdChest();
    chests->WatchAd();
    VideoFails();
    chests->WatchAd();
    VideoSkipped();
    EXPECT_EQ(storage->WatchedAds(), 2);
    EXPECT_EQ(storage->AvailableAdChest(), 1);
    EXPECT_EQ(storage->TimeLastAdChest(), before);
}

TEST_F(ChestsTest, AnUnknownAdChestStateLeavesItsControlsAsTheyWere) {
    storage->SetAvailableAdChest(1);
    chests->Initialize();
    // No test here uses 7 as a real state. The first Initialize, with state 1, put the controls
    // into a known arrangement that the second must leave alone.
    storage->SetAvailableAdChest(7);
    chests->Initialize();
    EXPECT_TRUE(Shown(chests->AdChestWatchButton));
    EXPECT_FALSE(Shown(chests->AdChestOpenButton));
}

TEST_F(ChestsTest, TheDrawGivesGunsThenOutfitsThenGoldAndNeverPositionZero) {
    // Gun 0 is not owned here, yet it is never drawn: with guns 1 on owned the chest gives an outfit.
    Store().SetInt("GUN0", 0);
    OwnGuns(1, Guns() - 1);
    chests->OpenDailyChest();
    ASSERT_FALSE(popUp->IsGold());
    EXPECT_FALSE(popUp->IsWeapon());
    EXPECT_GE(popUp->RewardedItem().Index, 1);
    EXPECT_EQ(Store().GetInt("OUTFIT" + std::to_string(popUp->RewardedItem().Index), 0), 1)
        << "owned at once, before the claim";
    // The candidate list holds all outfits except position 0, although that one is still free to
    // own.
    EXPECT_EQ(static_cast<int>(chests->ItemsAwarded.size()), Outfits() - 1);

    Store().SetInt("OUTFIT0", 0);
    OwnOutfits(1, Outfits() - 1);
    chests->OpenDailyChest();
    ASSERT_TRUE(popUp->IsGold());
    EXPECT_TRUE(chests->IsAlreadyOwned());
    EXPECT_EQ(popUp->ItemRarety->Text(), "GOLD");
    EXPECT_EQ(popUp->ItemImage->Sprite(), config->HUD.GoldBarSprite);
    // The draw may pick any configured amount, so the test accepts a match with one of them.
    bool configured = false;
    for (const MoneyConverter& amount : config->Levels.ChestRewardsAmount)
        configured = configured || MoneyConverter::IsEqual(amount, popUp->RewardMoney());
    EXPECT_TRUE(configured);
    EXPECT_EQ(popUp->ItemName->Text(), popUp->RewardMoney().GetString());
}

TEST_F(ChestsTest, ClaimingAGunSelectsItAndShowsItOnThePlayer) {
    chests->OpenDailyChest();
    ASSERT_TRUE(popUp->IsWeapon());
    const int index = popUp->RewardedItem().Index;
    EXPECT_EQ(popUp->ItemRarety->Text(), k_RaretyNames[static_cast<std::size_t>(popUp->RewardedItem().Rarety)]);
    Seconds(6.0f); // the opening: move, shake, shrink, then the pop-up
    EXPECT_TRUE(popUp->Object().ActiveSelf());
    EXPECT_FALSE(chests->DailyChest->Object().ActiveSelf()) << "reset once the chest has shrunk";
    popUp->ClaimItem();
    EXPECT_FALSE(popUp->Object().ActiveSelf());
    EXPECT_EQ(storage->SelectedGun(), index);
    // Stops before the weapon is dereferenced below.
    ASSERT_TRUE(game->PlayerWeapon);
    EXPECT_TRUE(game->PlayerWeapon->SelectedGun->ActiveSelf());
    EXPECT_EQ(game->PlayerWeapon->SelectedGun.Get(), game->PlayerWeapon->WeaponList[static_cast<std::size_t>(index)].Get());
}

TEST_F(ChestsTest, ClaimingGoldAddsItOnce) {
    // With everything from position 1 on owned, the draw can only give gold.
    OwnGuns(1, Guns() - 1);
    OwnOutfits(1, Outfits() - 1);
    SetBalance(Coins(1000));
    chests->OpenDailyChest();
    const MoneyConverter reward = popUp->RewardMoney();
    popUp->ClaimItem();
    // The sum covers opening and claiming together, so money paid at both steps would fail here.
    EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, MoneyConverter::Addition(Coins(1000), reward)));
    EXPECT_EQ(storage->AvailableChest(), 0);
    // The clock never moves in this test, so the stored time is the start itself.
    EXPECT_EQ(storage->TimeLastDaiyChest(), TimerText(0.0));
}
