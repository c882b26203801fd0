/*
 * Drives the shop's weapon and outfit entries through buying, selecting and trying, and checks the
 * saved ownership, the balance, the player's look and the controls each entry shows. Tests fetch
 * an entry with Gun or Outfit, which turn the pages until it is in view, act on it through
 * PurchaseOrSelect, and compare its visible parts as one short text from State. Ownership lives in
 * the store under GUN or OUTFIT plus the index, separate from the selected index, so an item can
 * be selected without being owned.
 */
#include <gtest/gtest.h>

#include "meta/MetaFixture.h"
#include "meta/Outfit.h"
#include "meta/OutfitStore.h"
#include "meta/ShopTabs.h"
#include "meta/StorePages.h"
#include "meta/Weapon.h"
#include "meta/WeaponStore.h"

class StoreTest : public MetaFixture {
protected:
    // The shop is opened and given a frame before the lookups, so each test starts with the weapon
    // entries in front.
    void SetUp() override {
        MetaFixture::SetUp();
        ui->OpenShop();
        Frames(1);
        tabs = world->FindComponent<ShopTabs>();
        pages = world->FindComponent<StorePages>();
    }
    // The entry of a weapon index, its page brought into view.
    WeaponStore& Gun(int i_Index) {
        // Does not switch tabs, unlike Outfit, so a test that needs both asks for its guns first.
        engine::SceneObject& entry = tabs->GunContentHolder->Child(static_cast<std::size_t>(i_Index));
        // The limit ends the search if the entry does not come into view within eight page turns.
        // The entry is returned even then.
        for (int i = 0; i < 8 && !entry.ActiveSelf(); ++i) pages->NextPage();
        return *entry.GetComponent<WeaponStore>();
    }
    OutfitStore& Outfit(int i_Index) {
        tabs->OpenSkinTab();
        engine::SceneObject& entry = tabs->SkinContentHolder->Child(static_cast<std::size_t>(i_Index));
        for (int i = 0; i < 8 && !entry.ActiveSelf(); ++i) pages->NextPage();
        return *entry.GetComponent<OutfitStore>();
    }
    // Which marks and controls of an entry are shown, as a short text.
    static std::string State(const StoreEntry& i_Entry) {
        // Parts are added in a fixed order, so the expected texts must keep it too: marks first,
        // then the select control, the price, the buy control and the reward mark.
        std::string state;
        if (i_Entry.SelectedText->ActiveSelf()) state += "selected ";
        if (i_Entry.PurchasedText->ActiveSelf()) state += "owned ";
        if (i_Entry.SelectButton->ActiveSelf()) state += "select ";
        if (i_Entry.PriceDisplay->ActiveSelf()) state += i_Entry.PriceText->Text() + " ";
        if (i_Entry.BuyButton->ActiveSelf()) state += i_Entry.BuyText->Text() + " ";
        // The reward mark exists on weapon entries alone, so an outfit entry fails the cast and
        // skips it.
        if (const auto* gun = dynamic_cast<const WeaponStore*>(&i_Entry); gun && gun->TournamentReward->ActiveSelf())
            state += "reward-only ";
        // Removes the trailing space. The check is needed because pop_back on an empty string is
        // undefined, and an entry may show none of these parts.
        if (!state.empty()) state.pop_back();
        return state;
    }
    // Special guns are numbered after the regular ones, so this count is also the index of the
    // first special gun.
    int RegularGuns() const { return static_cast<int>(config->Levels.Guns.size()); }

    ShopTabs* tabs = nullptr;
    StorePages* pages = nullptr;
};

TEST_F(StoreTest, ANewInstallOwnsAndWearsTheFirstItemsAndPricesTheRest) {
    EXPECT_EQ(State(Gun(0)), "selected");
    EXPECT_EQ(State(Gun(1)), "$" + config->Levels.Guns[1].Price.GetString() + " TRY");
    EXPECT_EQ(State(Outfit(0)), "selected");
    EXPECT_EQ(State(Outfit(3)), "$" + config->Levels.Skins[3].Price.GetString() + " TRY");
    EXPECT_EQ(Store().GetInt("GUN0", 0), 1);
    EXPECT_EQ(Store().GetInt("OUTFIT0", 0), 1);
}

// Having exactly the price is enough to buy. With one coin less the same entry offers the trial,
// and after the purchase the balance is exactly zero.
TEST_F(StoreTest, TheExactPriceBuysDownToZeroAndOneUnitLessOffersTheTry) {
    const MoneyConverter price = config->Levels.Guns[2].Price;
    SetBalance(MoneyConverter::Substarction(price, Coins(1)));
    WeaponStore& entry = Gun(2);
    EXPECT_EQ(entry.BuyText->Text(), "TRY");
    SetBalance(price);
    EXPECT_EQ(entry.BuyText->Text(), "BUY") << "every shown entry follows the balance";
    entry.PurchaseOrSelect();
    EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, MoneyConverter()));
    EXPECT_EQ(Store().GetInt("GUN2", 0), 1);
    EXPECT_EQ(storage->SelectedGun(), 2);
    EXPECT_EQ(ui->MoneyReductionTween->Text(), "- $" + price.GetString());
    EXPECT_TRUE(entry.RaysImage->Object().ActiveSelf());
    EXPECT_EQ(entry.PriceTextPopOut->Text(), "-" + price.GetString());
    Seconds(1.2f);
    EXPECT_FALSE(entry.RaysImage->Object().ActiveSelf()) << "the effect's end refreshes the entry";
    EXPECT_EQ(State(entry), "selected");
}

TEST_F(StoreTest, BuyingOrSelectingClearsThePreviousSelectionAndDressesThePlayer) {
    SetBalance(config->Levels.Guns[1].Price);
    WeaponStore& first = Gun(0);
    WeaponStore& second = Gun(1);
    second.PurchaseOrSelect();
    // The entry that loses the selection changes at once, without waiting for the buying effect of
    // the other one.
    EXPECT_EQ(State(first), "owned select");
    ASSERT_TRUE(game->PlayerWeapon);
    EXPECT_TRUE(game->PlayerWeapon->WeaponList[1]->ActiveSelf());
    EXPECT_FALSE(game->PlayerWeapon->WeaponList[0]->ActiveSelf());
    first.PurchaseOrSelect();
    EXPECT_EQ(State(first), "selected");
    // Lets the effect of the purchase end, after which the bought entry shows that it is owned but
    // no longer selected.
    Seconds(1.2f);
    EXPECT_EQ(State(second), "owned select");
    EXPECT_TRUE(game->PlayerWeapon->WeaponList[0]->ActiveSelf());

    // Marks the outfit as owned directly, since the balance went on the gun. PurchaseOrSelect then
    // takes the selecting path.
    Store().SetInt("OUTFIT4", 1);
    Outfit(4).PurchaseOrSelect();
    EXPECT_EQ(storage->SelectedOutfit(), 4);
    ASSERT_TRUE(game->PlayerOutfit);
    // Exactly one outfit and the mask of the same index may be active, so each of the others is
    // checked to be hidden.
    for (std::size_t i = 0; i < game->PlayerOutfit->Outfits.size(); ++i) {
        EXPECT_EQ(game->PlayerOutfit->Outfits[i]->ActiveSelf(), i == 4) << i;
        EXPECT_EQ(game->PlayerOutfit->Masks[i]->ActiveSelf(), i == 4) << i;
    }
}

TEST_F(StoreTest, SpecialWeaponsAreRewardOnlyUntilEveryCountryIsWon) {
    const int first = RegularGuns();
    const int won = RegularGuns() + 1;
    // Owning the second special gun shows that the restriction is decided for each gun, by its own
    // ownership.
    Store().SetInt("GUN" + std::to_string(won), 1);
    SetBalance(config->Levels.SpecialGuns[0].Price);
    EXPECT_EQ(State(Gun(first)), "reward-only") << "no price and no buy control, though it is affordable";
    EXPECT_EQ(State(Gun(won)), "owned select") << "a special gun won from a chest is owned before";

    // Progress equal to the number of levels, 20 of 20, lifts the restriction. The shop is then
    // left and opened again before the entry is read.
    storage->SetTournamentLevelsCount(20);
    storage->SetTournamentProgress(20);
    ui->StartScreenUI();
    ui->OpenShop();
    Frames(1);
    EXPECT_EQ(State(Gun(first)), "$" + config->Levels.SpecialGuns[0].Price.GetString() + " BUY");
    Gun(first).PurchaseOrSelect();
    EXPECT_EQ(Store().GetInt("GUN" + std::to_string(first), 0), 1);
}

// The trial goes in steps: the unaffordable purchase opens the offer and notes the index and kind,
// accepting it asks for a rewarded video, and the video's success selects the gun. Ownership is
// never written, so the entry keeps its price and shows neither the selected mark nor a buy
// control.
TEST_F(StoreTest, AnUnaffordableItemOffersItsTrialAndHidesItsBuyControlWhileOnTrial) {
    WeaponStore& entry = Gun(5);
    entry.PurchaseOrSelect();
    EXPECT_TRUE(ui->TryItOnceCanvas->ActiveSelf());
    EXPECT_EQ(ui->TryItOnceImage->Sprite(), config->Levels.Guns[5].Image);
    EXPECT_EQ(game->TryOnceIndex, 5);
    EXPECT_TRUE(game->IsWeapon);
    ui->TryOnceYes();
    EXPECT_EQ(adapter.RewardPlacements.back(), "TryOnce");
    VideoSucceeds();
    EXPECT_EQ(storage->SelectedGun(), 5);
    EXPECT_TRUE(game->PlayerWeapon->WeaponList[5]->ActiveSelf()) << "the tried gun is on the player";
    EXPECT_EQ(Store().GetInt("GUN5", 0), 0) << "tried, not owned";
    EXPECT_EQ(State(entry), "$" + config->Levels.Guns[5].Price.GetString());
    Seconds(0.7f);
    EXPECT_FALSE(ui->ShopCanvas->ActiveSelf()) << "the store slides away for the duel";
}

class NegativePriceStoreTest : public StoreTest {
protected:
    void Tune(GameConfig& io_Config) override { io_Config.Levels.Skins[2].Price = MoneyConverter(0, 0, 0, 0, 0, 0, 0, -1); }
};

// Opening the shop on the weapons does not write the ownership yet, as the first check shows. It
// is saved when the outfit's own entry comes into view, and the item is not selected by it,
// because the first outfit is still worn.
TEST_F(NegativePriceStoreTest, AnItemWithANegativePriceIsOwnedWhenFirstShown) {
    EXPECT_EQ(Store().GetInt("OUTFIT2", 0), 0);
    EXPECT_EQ(State(Outfit(2)), "owned select");
    EXPECT_EQ(Store().GetInt("OUTFIT2", 0), 1);
}
