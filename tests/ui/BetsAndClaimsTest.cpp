/*
 * Checks the money side of the screen flow: setting a bet, taking a win, staking it again and
 * being paid for rewarded videos. Tests put a balance and a bet into the game, call the screen
 * controller as a button would, then step frames and compare labels, balance and storage.
 * Count-ups and delayed screens advance only while frames are stepped. Video outcomes are fired by
 * hand on the requests that a RecordingAdapter keeps.
 */
#include <gtest/gtest.h>

#include "frame/StorageManager.h"

#include <functional>
#include <string>
#include <vector>

#include "ads/IAdNetworkError.h"
#include "ads/RewardVideoEvents.h"
#include "duel/Drone.h"
#include "engine/random/Random.h"
#include "ui/FlowFixture.h"
#include "ui/RecordingAdapter.h"

namespace {

// The flow fixture with the money side's extra references: the offer's label and panel, the
// spent-money label.
class BetsAndClaimsTest : public FlowFixture {
protected:
    // The base set-up has to come first, since it creates the controller and the RewardVideoCanvas
    // that the panel is hung under. The spent-money label starts switched off so that a test can
    // see it being switched on.
    void SetUp() override {
        FlowFixture::SetUp();
        world.BeginBatch();
        ui->RewardAmount = &world.CreateObject("RewardAmount").AddComponent<engine::UiLabel>();
        engine::SceneObject& spent = world.CreateObject("MoneyReductionTween");
        ui->MoneyReductionTween = &spent.AddComponent<engine::UiLabel>();
        spent.SetActive(false);
        cashPanel = &world.CreateObject("Panel", ui->RewardVideoCanvas.Get());
        world.EndBatch();
    }

    void SetMoney(int32_t i_Balance, int32_t i_Bet) {
        game->PlayerMoney = Money(i_Balance);
        game->Bet.SetBet(Money(i_Bet));
    }
    // A bet duel just won: the win is decided and the balance already holds it.
    void WonDuel(int32_t i_BalanceAfterWin, int32_t i_Bet) {
        // The balance passed in must already contain the win: with three players a bet of 100 wins
        // 300, so WonDuel(1000, 100) stands for a player who had 700 left after placing the bet.
        // DecideWin() works from the bet, so the bet is set before it.
        SetMoney(i_BalanceAfterWin, i_Bet);
        game->Bet.DecideWin(game->SetNumberOfPlayers);
        ui->UpdateMoneyUi();
        ui->LevelWonUi();
    }
    bool Is(const MoneyConverter& i_Amount, int32_t i_Coins) const { return MoneyConverter::IsEqual(i_Amount, Money(i_Coins)); }
    std::string Text(LabelField i_Field) const { return Label(i_Field).Text(); }
    static MoneyConverter StorageMoney() {
        return StorageManager::Instance()->LoadMoney();
    }

    // Steps frames for i_Seconds and keeps every new text of the label.
    std::vector<std::string> Watch(LabelField i_Field, float i_Seconds) {
        // The first entry is the text before any frame runs, and equal texts in a row are kept
        // once. The frame count is cut to a whole number without the extra frame that Seconds()
        // adds, and a text that comes and goes within one frame is missed.
        std::vector<std::string> texts{Text(i_Field)};
        for (int i = 0; i < static_cast<int>(i_Seconds / k_Frame); ++i) {
            Frames(1);
            if (Text(i_Field) != texts.back()) texts.push_back(Text(i_Field));
        }
        return texts;
    }
    static std::vector<std::string> MoneyTexts(std::initializer_list<int32_t> i_Amounts) {
        std::vector<std::string> texts;
        for (int32_t amount : i_Amounts) texts.push_back(MoneyOf(Money(amount)));
        return texts;
    }

    engine::SceneObject* cashPanel = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Bet controls

TEST_F(BetsAndClaimsTest, HeldPlusGrowsByTheRunningTapCountAndEndsExactlyAtTheBalance) {
    SetMoney(1000, 0);
    ui->BetAmountSelectUi();
    ASSERT_TRUE(Is(game->Bet.BetAmount(), 100));
    ui->MoneyPlusTrigger(true);
    EXPECT_EQ(Text(&UiManager::BetAmount), "$110") << "the first step runs at the press";
    // 16 ticks reach the balance (two refused on the way); 11 more refusals bring the multiplier to 1.
    const std::vector<std::string> bets = Watch(&UiManager::BetAmount, 5.6f);
    // Steps grow by 10: 770 + 120 gives 890. The next ones, 130 and 120, would pass 1000 and are
    // refused, each refusal taking 10 off the step, until 110 lands exactly on 1000.
    EXPECT_EQ(bets, MoneyTexts({110, 120, 140, 170, 210, 260, 320, 390, 470, 560, 660, 770, 890, 1000}));
    ui->MoneyPlusTrigger(false);
    // The owned label shows the balance less the bet, here 1000 - 1000, while the in-game and bet
    // screen labels show what a win would pay, three times the bet.
    EXPECT_EQ(Text(&UiManager::OwnedMoney), "$0");
    EXPECT_EQ(Text(&UiManager::BetAmountInGame), MoneyOf(Money(3000)));
    EXPECT_EQ(Text(&UiManager::BetAmountBetCanvas), MoneyOf(Money(3000)));

    // The refused ticks brought the multiplier back to 1, so one minus step is AddAmount.
    ui->MoneyMinus();
    EXPECT_TRUE(Is(game->Bet.BetAmount(), 990));
    Seconds(1.0f);
    EXPECT_TRUE(Is(game->Bet.BetAmount(), 990)) << "the release stopped the repeats";
}

TEST_F(BetsAndClaimsTest, StepHeldWhenTheBetScreenClosesStopsRepeating) {
    SetMoney(1000, 0);
    ui->BetAmountSelectUi();
    ui->MoneyPlusTrigger(true); // the release never comes: the screen goes first
    ui->StartGame();
    // Read after StartGame(), so that whatever starting does to the bet is part of the baseline
    // and a difference can come from a leftover repeat alone.
    const MoneyConverter bet = game->Bet.BetAmount();
    Seconds(1.0f);
    EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.BetAmount(), bet)) << game->Bet.BetAmount().GetString();
}

TEST_F(BetsAndClaimsTest, HeldMinusAtTheMinimumIsRefusedAndReleaseStopsOnlyItsOwnName) {
    SetMoney(1000, 100);
    ui->MoneyMinusTrigger(true);
    Seconds(1.0f);
    EXPECT_TRUE(Is(game->Bet.BetAmount(), 100));
    // Minus is still held at this point. No frame runs between this press and the release of
    // minus, so minus gets no repeat against the raised bet; the press gives 110 and two repeats
    // in half a second give 120 and 140.
    ui->MoneyPlusTrigger(true);
    ui->MoneyMinusTrigger(false);
    Seconds(0.5f);
    EXPECT_TRUE(Is(game->Bet.BetAmount(), 140)) << "plus still repeats: 110, 120, 140";
    ui->MoneyPlusTrigger(false);
}

TEST_F(BetsAndClaimsTest, SingleStepsAreLimitedByTheBalanceAndTheMinimumBet) {
    struct Case {
        const char* Name;
        int32_t Balance, Bet;
        std::function<void()> Step;
        int32_t After;
    };
    // A step that would cross a limit is refused whole, not shortened to fit: 995 + 10 stays at
    // 995 instead of stopping at 1000, and 105 - 10 stays at 105. MoneyBetDouble() adds a tenth of
    // the balance, 100 + 100 = 200, and MoneyBetSplit() takes off a tenth of the bet, 500 - 50 =
    // 450.
    const std::vector<Case> cases = {
        {"plus up to the balance", 1000, 990, [this] { ui->MoneyPlus(); }, 1000},
        {"plus past the balance", 1000, 995, [this] { ui->MoneyPlus(); }, 995},
        {"ten per cent of the balance", 1000, 100, [this] { ui->MoneyBetDouble(); }, 200},
        {"ten per cent of the balance past it", 1000, 950, [this] { ui->MoneyBetDouble(); }, 950},
        {"minus down to the minimum", 1000, 110, [this] { ui->MoneyMinus(); }, 100},
        {"minus below the minimum", 1000, 105, [this] { ui->MoneyMinus(); }, 105},
        {"ten per cent of the bet", 1000, 500, [this] { ui->MoneyBetSplit(); }, 450},
        {"ten per cent of the bet below the minimum", 1000, 105, [this] { ui->MoneyBetSplit(); }, 105},
        {"all in", 1234, 100, [this] { ui->MoneyAllIn(); }, 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetMoney(c.Balance, c.Bet);
        c.Step();
        EXPECT_TRUE(Is(game->Bet.BetAmount(), c.After)) << game->Bet.BetAmount().GetString();
        EXPECT_TRUE(Is(game->PlayerMoney, c.Balance)) << "steps never touch the balance";
        EXPECT_EQ(Text(&UiManager::BetAmount), MoneyOf(Money(c.After)));
        EXPECT_EQ(Text(&UiManager::OwnedMoney), MoneyOf(Money(c.Balance - c.After)));
    }
}

// ---------------------------------------------------------------------------------------------
// Win screen

TEST_F(BetsAndClaimsTest, ClaimCountsTenStepsToTheNewBalanceThenShowsTheStartScreen) {
    WonDuel(1000, 100); // won 300
    ui->PvpLevelCompletedClaim();
    EXPECT_TRUE(Is(game->Bet.WinAmount(), 0)) << "the level is completed at once";
    EXPECT_TRUE(Is(game->Bet.BetAmount(), 0));
    EXPECT_EQ(Text(&UiManager::WinAmountText), "$270") << "the first pass runs inside the call";

    // Each pass moves a tenth of the win, 30, from the win label to the owned label. The balance
    // itself already is 1000; the owned label starts at 1000 - 270 = 730 because the first pass is
    // done, and nine more passes bring it to 1000.
    const std::vector<std::string> owned = Watch(&UiManager::OwnedMoney, 3.4f);
    EXPECT_EQ(owned, MoneyTexts({730, 760, 790, 820, 850, 880, 910, 940, 970, 1000}));
    EXPECT_EQ(Text(&UiManager::WinAmountText), "$0");
    EXPECT_FALSE(Root("ClaimButton").ActiveSelf());
    EXPECT_FALSE(Root("DoubleButton").ActiveSelf());
    EXPECT_EQ(Root("DoubleButton").LocalScale().x, 1.0f);
    EXPECT_FALSE(Root("StartScreenCanvas").ActiveSelf()) << "the pause after the count-up lasts 1 s";
    Seconds(0.2f);
    EXPECT_TRUE(Root("StartScreenCanvas").ActiveSelf());
    EXPECT_EQ(ArenaName(), "ArenaStart");
    // Zero means that no count-up is running.
    EXPECT_EQ(ui->ClaimMoneyRoutine, 0u);
}

TEST_F(BetsAndClaimsTest, ClaimTappedTwiceCompletesTheLevelOnce) {
    WonDuel(1000, 100);
    // The win streak rises by one for a completed level, which makes it the counter for double
    // completion here and in the tests below.
    const int32_t streak = StorageManager::Instance()->WinStreak();
    ui->PvpLevelCompletedClaim();
    Seconds(0.2f); // the claim button is still shrinking under the finger
    ui->PvpLevelCompletedClaim();
    EXPECT_EQ(StorageManager::Instance()->WinStreak(), streak + 1);
    Seconds(5.0f);
    EXPECT_TRUE(Root("StartScreenCanvas").ActiveSelf());
}

TEST_F(BetsAndClaimsTest, SecondClaimReplacesTheRunningCountUp) {
    WonDuel(1000, 100);
    // Called directly, since PvpLevelCompletedClaim() takes a win once and would not start a
    // second count-up.
    ui->ClaimMoney();
    Seconds(1.0f);
    const engine::RoutineId first = ui->ClaimMoneyRoutine;
    game->Bet.SetBet(Money(100));
    game->Bet.DecideWin(1); // a win of 100
    ui->ClaimMoney();
    EXPECT_NE(ui->ClaimMoneyRoutine, first);
    // The balance is still 1000 and the new win is 100, so the label starts at 1000 - 90 = 910 and
    // climbs by 10. The unbroken run of tens shows that the first count-up, which moved 30 at a
    // time, no longer writes to the label.
    EXPECT_EQ(Watch(&UiManager::OwnedMoney, 2.4f), MoneyTexts({910, 920, 930, 940, 950, 960, 970, 980, 990, 1000}));
}

TEST_F(BetsAndClaimsTest, TripleClaimAddsTwiceTheWinOnlyOnSuccessThenCountsTheTripledWin) {
    RecordingAdapter adapter;
    adapter.Install(world);
    game->IsPVP = true; // a won bet duel
    game->IsGameWon = true;
    WonDuel(1000, 100);
    ui->TripleEarning();
    ASSERT_EQ(adapter.RewardPlacements, std::vector<std::string>{"ClaimX3"});
    RewardVideoEvents& video = *adapter.RewardVideos.back();
    video.OnFailed(IAdNetworkError(1, "no fill"));
    video.OnClosed(false);
    EXPECT_TRUE(Is(game->PlayerMoney, 1000));
    EXPECT_TRUE(Root("ClaimButton").ActiveSelf());

    video.OnSuccess();
    // The balance already holds the first 300, so success adds 600 more, 1000 + 600, while the
    // label shows the whole tripled win of 900.
    EXPECT_TRUE(Is(game->PlayerMoney, 1600));
    EXPECT_EQ(Text(&UiManager::WinAmountText), MoneyOf(Money(900)));
    ui->UpdateMoneyUi();
    EXPECT_TRUE(Is(game->Bet.WinAmount(), 900)) << "a money refresh leaves the decided win as it is";
    EXPECT_FALSE(Root("ClaimButton").ActiveSelf());
    EXPECT_FALSE(Root("DoubleButton").ActiveSelf());
    Seconds(0.4f);
    EXPECT_TRUE(Is(game->Bet.WinAmount(), 900)) << "the claim waits 0.5 s";
    Seconds(0.2f);
    EXPECT_TRUE(Is(game->Bet.WinAmount(), 0));
    // The claim has begun and made its first pass: a tenth of 900 is 90, so the owned label reads
    // 1600 - 810 = 790.
    EXPECT_EQ(Text(&UiManager::OwnedMoney), MoneyOf(Money(790)));
    Seconds(2.5f);
    EXPECT_EQ(Text(&UiManager::OwnedMoney), MoneyOf(Money(1600)));
}

// Claim, double and claim x3 leave the win screen together, and the win is taken once: after any
// of them the others do nothing, and the level is completed at most once.
TEST_F(BetsAndClaimsTest, TheWinScreensWaysOutLeaveTogetherAndTakeTheWinOnce) {
    RecordingAdapter adapter;
    adapter.Install(world);
    struct Case {
        const char* Name;
        std::function<void()> WayOut;
        // How many levels the way out completes. Doubling completes none, because it goes on to a
        // replay with the win as its stake.
        int32_t Completions;
    };
    const std::vector<Case> cases = {
        {"claim", [&] { ui->PvpLevelCompletedClaim(); }, 1},
        {"double", [&] { ui->Double(); }, 0},
        {"claim x3",
         [&] {
             ui->TripleEarning();
             adapter.RewardVideos.back()->OnSuccess();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ui->StartScreenUI();
        game->IsPVP = true; // a won bet duel
        game->IsGameWon = true;
        WonDuel(1000, 100);
        for (const char* button : {"ClaimButton", "TripleButton", "DoubleButton"}) ASSERT_TRUE(Root(button).ActiveSelf()) << button;
        const int32_t streak = storage->WinStreak();
        c.WayOut();
        Seconds(0.6f);
        for (const char* button : {"ClaimButton", "TripleButton", "DoubleButton"}) EXPECT_FALSE(Root(button).ActiveSelf()) << button;
        Seconds(4.0f); // any claim count-up is over
        // Taken once the way out has fully played through, so differences found below can come
        // only from the second round of calls.
        const MoneyConverter balance = game->PlayerMoney;
        const MoneyConverter bet = game->Bet.BetAmount();
        const std::size_t requests = adapter.RewardVideos.size();
        ui->TripleEarning();
        ui->PvpLevelCompletedClaim();
        ui->Double();
        Seconds(1.0f);
        EXPECT_EQ(adapter.RewardVideos.size(), requests) << "no second triple video";
        // Compared with the streak from before the way out, so one check covers both rounds: a
        // claim adds one, and the repeated calls add nothing.
        EXPECT_EQ(storage->WinStreak(), streak + c.Completions);
        EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, balance));
        EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.BetAmount(), bet));
    }
}

// A triple video still playing when the win is claimed grants nothing and completes nothing.
TEST_F(BetsAndClaimsTest, TripleVideoGrantedAfterTheClaimChangesNothing) {
    RecordingAdapter adapter;
    adapter.Install(world);
    WonDuel(1000, 100);
    ui->TripleEarning();
    ASSERT_EQ(adapter.RewardVideos.size(), 1u);
    ui->PvpLevelCompletedClaim();
    // Read after the claim, so it already includes that completion and a late grant would show as
    // one more.
    const int32_t streak = storage->WinStreak();
    Seconds(4.0f);
    ASSERT_TRUE(Root("StartScreenCanvas").ActiveSelf());
    adapter.RewardVideos.back()->OnSuccess();
    Seconds(1.0f);
    EXPECT_TRUE(Is(game->PlayerMoney, 1000));
    EXPECT_EQ(storage->WinStreak(), streak);
    EXPECT_TRUE(Root("StartScreenCanvas").ActiveSelf());
}

// Double or nothing stakes exactly the win just made. Won, the replay pays more than claiming;
// lost, the balance is what it was before the first duel less the first bet; never below zero.
TEST_F(BetsAndClaimsTest, DoubleStakesTheWinJustMade) {
    struct Case {
        const char* Name;
        int32_t Balance, Bet;
        bool ReplayWon;
        int32_t Final;
    };
    // Final is the claimed balance less the stake, plus three times the stake if the replay is
    // won. All in, 1000 becomes 3000 and all of it is staked: a win gives 3000 - 3000 + 9000 =
    // 9000, a loss leaves 0.
    const std::vector<Case> cases = {
        // A win of 300 leaves 1,200; staked again it pays 900.
        {"won", 1000, 100, true, 1800},
        {"lost", 1000, 100, false, 900},
        {"all in, won", 1000, 1000, true, 9000},
        {"all in, lost", 1000, 1000, false, 0},
    };
    bool wentNegative = false;
    // Looks at the balance on each change notice and remembers a negative one, since a dip below
    // zero in the middle of a case could be gone by its final check. The sign is read from the
    // Sextillion part.
    const auto token = GameManager::OnMoneyChanged.Subscribe([&] { wentNegative |= game->PlayerMoney.Sextillion < 0; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        game->SetNumberOfPlayers = 3;
        game->PlayerMoney = Money(c.Balance);
        StorageManager::Instance()->SaveMoney(game->PlayerMoney);
        ui->SelectedPVPMode();
        game->Bet.SetBet(Money(c.Bet));
        ui->UpdateMoneyUi();
        ui->StartGame();
        // Duelist 0 is the human, so the death of duelist 1 wins the duel; the replay below picks
        // its loser the same way.
        Duelist(1).IsDead = true;
        game->CheckIfGameEnded();
        Seconds(1.1f);
        ASSERT_TRUE(Root("GameWonCanvas").ActiveSelf());
        const int32_t win = c.Bet * 3;
        const int32_t claimed = c.Balance - c.Bet + win;
        ASSERT_TRUE(Is(game->PlayerMoney, claimed));

        ui->Double();
        EXPECT_TRUE(Is(game->PlayerMoney, claimed)) << "the win stays in the balance as the stake";
        EXPECT_TRUE(Is(game->Bet.BetAmount(), win)) << game->Bet.BetAmount().GetString();
        EXPECT_TRUE(Is(game->Bet.WinAmount(), 0)) << "the replay's win is decided when it is won";
        EXPECT_TRUE(Is(game->Bet.AmountToWin(game->SetNumberOfPlayers), win * 3));
        EXPECT_EQ(Text(&UiManager::BetAmountInGame), MoneyOf(Money(win * 3)));
        EXPECT_EQ(Text(&UiManager::OwnedMoney), MoneyOf(Money(c.Balance - c.Bet))) << "the balance without the stake";
        EXPECT_EQ(ArenaName(), "Arena1v1");
        EXPECT_TRUE(game->IsGameStarted);
        EXPECT_TRUE(Root("InGameCanvas").ActiveSelf());
        Seconds(0.6f);
        for (const char* button : {"ClaimButton", "TripleButton", "DoubleButton"}) EXPECT_FALSE(Root(button).ActiveSelf()) << button;

        Duelist(c.ReplayWon ? 1 : 0).IsDead = true;
        game->CheckIfGameEnded();
        Seconds(1.1f);
        if (c.ReplayWon) {
            ASSERT_TRUE(Root("GameWonCanvas").ActiveSelf());
            ui->PvpLevelCompletedClaim();
            Seconds(4.0f);
            EXPECT_GT(c.Final, claimed);
        } else {
            ASSERT_TRUE(Root("GameLostCanvas").ActiveSelf());
            game->GameOver(true); // the loss accepted
        }
        EXPECT_TRUE(Is(game->PlayerMoney, c.Final)) << game->PlayerMoney.GetString();
        EXPECT_TRUE(MoneyConverter::IsEqual(StorageMoney(), game->PlayerMoney)) << "the balance is stored";
        game->StartSceen();
        ui->StartScreenUI();
    }
    // OnMoneyChanged outlives this test and the handler refers to locals of it, so it must be
    // removed before they go away.
    GameManager::OnMoneyChanged.Unsubscribe(token);
    EXPECT_FALSE(wentNegative);
}

// ---------------------------------------------------------------------------------------------
// Rewarded offers

TEST_F(BetsAndClaimsTest, ExtraCashIsADrawnShareOfTheBalance) {
    // A fixed seed makes the twenty draws repeatable. With a balance of 1000 they have to fall
    // between 100 and 400.
    engine::Random::Seed(7);
    SetMoney(1000, 0);
    for (int i = 0; i < 20; ++i) {
        ui->RewardVideoPopUp();
        EXPECT_TRUE(MoneyConverter::Compare(game->RewardAmount, Money(100)));
        EXPECT_TRUE(MoneyConverter::Compare(Money(400), game->RewardAmount));
    }
    // Equal bounds leave nothing to chance: 25 per cent of 1000 is 250.
    config->GamePlay.MinRVMoneyPurcentage = 25;
    config->GamePlay.MaxRVMoneyPurcentage = 25;
    // Shrunk to nothing first, so the check for scale 1 proves that the pop-up brings the panel to
    // full size.
    cashPanel->SetLocalScale(engine::Vec3::Zero());
    ui->RewardVideoPopUp();
    EXPECT_TRUE(Is(game->RewardAmount, 250));
    EXPECT_EQ(Text(&UiManager::RewardAmount), "$250");
    EXPECT_EQ(cashPanel->LocalScale().x, 1.0f);
    for (const char* name : {"RewardVideoCanvas", "RewardVideoYesButton", "RewardVideoNoThanksButton"})
        EXPECT_TRUE(Root(name).ActiveSelf()) << name;
}

// Each offer's pop-up closes at the request; the reward and its screen follow-up come only with
// a successful video.
TEST_F(BetsAndClaimsTest, OffersGrantOnlyInTheirSuccessCallback) {
    RecordingAdapter adapter;
    adapter.Install(world);
    game->PlayerVsPlayer();
    Frames(1);
    engine::SceneObject& drone = world.CreateObject("Drone");
    Duelist(0).Drone = &drone.AddComponent<Drone>();
    drone.SetActive(false);
    // Set apart from the origin, so the checks can tell that the buttons slide away, one to the
    // right and one to the left, and return to exactly these places.
    Root("ExtraBulletButton").SetPosition({900.0f, 700.0f, 0.0f});
    Root("ShieldButton").SetPosition({150.0f, 700.0f, 0.0f});

    struct Case {
        std::string Placement;
        std::string PopUp;
        std::function<void()> Accept;
        // Asked twice: it has to be false after a failed and closed video, and true straight after
        // success with no frame between.
        std::function<bool()> Granted;
        std::function<void()> Follows; // checks after the success
    };
    const std::vector<Case> cases = {
        {"ExtraCash", "",
         [&] {
             SetMoney(1000, 0);
             config->GamePlay.MinRVMoneyPurcentage = config->GamePlay.MaxRVMoneyPurcentage = 20;
             ui->RewardVideoPopUp();
             ui->RewardVideoYes();
         },
         [&] { return Is(game->PlayerMoney, 1200); },
         [&] {
             EXPECT_FALSE(Root("RewardVideoYesButton").ActiveSelf());
             EXPECT_FALSE(Root("RewardVideoNoThanksButton").ActiveSelf());
             // Success has already run the first of ten passes of 20, so the label reads 1200 -
             // 180.
             EXPECT_EQ(Text(&UiManager::OwnedMoney), MoneyOf(Money(1020)));
             EXPECT_EQ(Watch(&UiManager::OwnedMoney, 2.4f),
                       MoneyTexts({1020, 1040, 1060, 1080, 1100, 1120, 1140, 1160, 1180, 1200}));
             EXPECT_FALSE(Root("StartScreenCanvas").ActiveSelf());
             Seconds(1.2f);
             EXPECT_TRUE(Root("StartScreenCanvas").ActiveSelf()) << "closed 1 s after the count-up";
             EXPECT_FALSE(Root("RewardVideoCanvas").ActiveSelf());
         }},
        {"ExtraBulle", "ExtraBulettYesNoCanvas", [&] { ui->GetExtraBullet(); },
         [&] { return world.Tweens().IsTweening(Root("ExtraBulletButton")); },
         [&] {
             Seconds(0.5f);
             EXPECT_GT(Root("ExtraBulletButton").Position().x, 900.0f);
             Seconds(0.6f);
             EXPECT_FALSE(Root("ExtraBulletButton").ActiveSelf());
             EXPECT_EQ(Root("ExtraBulletButton").Position().x, 900.0f) << "put back for the next turn";
         }},
        {"Shield", "ShieldYesNoCanvas", [&] { ui->GetShield(); }, [&] { return game->IsPlayerShielded; },
         [&] {
             Seconds(0.5f);
             EXPECT_LT(Root("ShieldButton").Position().x, 150.0f);
             Seconds(0.6f);
             EXPECT_FALSE(Root("ShieldButton").ActiveSelf());
             EXPECT_EQ(Root("ShieldButton").Position().x, 150.0f);
             EXPECT_TRUE(drone.ActiveSelf());
         }},
        {"TryOnce", "TryItOnceCanvas",
         [&] {
             game->IsWeapon = true;
             game->TryOnceIndex = 2;
             ui->TryOnceYes();
         },
         [&] { return game->TempItemGun && storage->SelectedGun() == 2; }, [] {}},
        {"Revive", "ReviveRewardVideoCanvas",
         [&] {
             // The duel is lost first, as a revive continues a lost one. A granted revive counts
             // one continue and moves the round from 1 to 2.
             game->Round = 1;
             game->CurrContinueAmount = 0;
             Duelist(0).IsDead = true; // the duel is lost
             game->CheckIfGameEnded();
             ui->RevivePlayer();
         },
         [&] { return game->CurrContinueAmount == 1 && game->Round == 2; }, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Placement);
        // With all roots switched on, a pop-up found off after Accept() was closed by the request
        // and was not off from the start.
        SetAllRoots(true);
        const std::size_t requests = adapter.RewardVideos.size();
        c.Accept();
        ASSERT_EQ(adapter.RewardVideos.size(), requests + 1);
        EXPECT_EQ(adapter.RewardPlacements.back(), c.Placement);
        // The extra-cash offer stays up until its reward is counted; the others close at once.
        if (!c.PopUp.empty()) {
            EXPECT_FALSE(Root(c.PopUp).ActiveSelf()) << "hidden whatever the outcome";
        }
        RewardVideoEvents& video = *adapter.RewardVideos.back();
        video.OnOpened();
        video.OnFailed(IAdNetworkError(1, "no fill"));
        video.OnClosed(false);
        Frames(1);
        EXPECT_FALSE(c.Granted());
        video.OnSuccess();
        EXPECT_TRUE(c.Granted());
        c.Follows();
    }
}

TEST_F(BetsAndClaimsTest, SpentMoneyLabelShowsTheAmountAndRefreshesTheBalance) {
    SetMoney(750, 0);
    // 750 is what is left after spending 250: the call shows the amount spent, and the owned label
    // must not drop to 500.
    ui->SubstractMoney(Money(250));
    EXPECT_EQ(Label(&UiManager::MoneyReductionTween).Text(), "- $250");
    EXPECT_TRUE(Label(&UiManager::MoneyReductionTween).Object().ActiveSelf());
    EXPECT_EQ(Text(&UiManager::OwnedMoney), "$750");
}

} // namespace
