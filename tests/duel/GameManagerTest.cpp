/*
 * Drives the match flow through whole games and checks arenas, rounds, result screens, money,
 * stored progress and rewarded offers. A typical test starts a bet duel or tournament match, marks
 * duelists dead, reports the volley, and lets enough time pass for the result screen. Many tests
 * are tables of cases run against one game object, so state left by one row is still there for the
 * next, and rows set or reset what they depend on. Static events are subscribed to with callbacks
 * that capture locals, so they are unsubscribed before those locals go away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include <string>
#include <string_view>
#include <vector>

#include "duel/CylenderRotator2D.h"
#include "duel/DuelJournal.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "frame/StorageManager.h"
#include "engine/ui/UiRect.h"
#include "ui/FlowFixture.h"
#include "ui/RecordingAdapter.h"

using ZorvikSDKSlim::GameManagerV1::eGameState;

namespace {

// Adds shortcuts for the steps most tests share: starting a mode, resolving a volley and watching
// money. They go through the same calls as the screens do, so the arena, round and bet are set up
// by the match flow itself.
class GameManagerTest : public FlowFixture {
protected:
    // Starts the first round of a mode: PvP with the bet screen, or tournament match i_Match.
    void StartPvp() {
        ui->SelectedPVPMode();
        ui->StartGame();
    }
    // Match is set directly, so any stage can be started without winning the ones before it. Match
    // 0 has two duelists, match 1 three and match 2, the final, four.
    void StartTournament(int i_Match) {
        game->Match = i_Match;
        game->Tournament();
    }
    // Marks the listed duelists dead and reports the volley, as every barrel does after firing.
    void Volley(const std::vector<int>& i_Dead, int i_Reports = 1) {
        // All deaths are marked before the first report, so a volley such as {1, 2, 3} is judged
        // as a whole and not after its first victim. An empty list reports a volley in which
        // nobody died.
        for (int index : i_Dead) Duelist(static_cast<std::size_t>(index)).IsDead = true;
        for (int i = 0; i < i_Reports; ++i) game->CheckIfGameEnded();
    }
    // Counts only notifications raised while i_Action runs; a change that arrives in a later frame
    // is not seen. The subscription has to end here because the callback refers to the local
    // counter.
    int CountMoneyChanges(const std::function<void()>& i_Action) {
        int raised = 0;
        const auto token = GameManager::OnMoneyChanged.Subscribe([&raised] { ++raised; });
        i_Action();
        GameManager::OnMoneyChanged.Unsubscribe(token);
        return raised;
    }
    // Reads the saved balance instead of game->PlayerMoney, so a test can tell that a change was
    // stored and not just held in memory.
    static MoneyConverter StoredMoney() {
        return StorageManager::Instance()->LoadMoney();
    }
};

class GameManagerCreationTest : public GameManagerTest {
protected:
    // Saved values have to be in the store before the game manager loads them, which is why they
    // are written in this hook and not in the test body. The base version runs first, so these
    // values are the ones that remain.
    void ConfigureStorage(StorageManager& i_Storage) override {
        GameManagerTest::ConfigureStorage(i_Storage);
        i_Storage.SaveMoney(Money(1234));
        i_Storage.SetHighScoreLevel(7);
    }
};

// Only the high score level was saved, as 7, so finding 7 as the current level shows that play
// resumes from the high score.
TEST_F(GameManagerCreationTest, LoadsMoneyAndLevelStartsTheTimerAndShowsTheStartScene) {
    EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, Money(1234)));
    EXPECT_EQ(storage->CurrentLevel(), 7);
    EXPECT_TRUE(game->IsCallPending("ChestAndSpinTimer"));
    Seconds(2.0f);
    EXPECT_TRUE(game->IsCallPending("ChestAndSpinTimer")) << "the timer repeats for the app's lifetime";
    EXPECT_EQ(ArenaName(), "ArenaStart");
    EXPECT_EQ(game->CurrentLevelIndex, 0);
    EXPECT_TRUE(Root("StartScreenCanvas").ActiveSelf());
}

// The number of duelists follows from the mode: match n of a tournament has n + 2, and an enemy
// count of k builds an arena for k duelists in total, the human included. Tournament set-ups start
// round 1 at once, while the bet duel and a changed enemy count leave the game waiting at round 0.
TEST_F(GameManagerTest, SetUpsBuildTheArenaOfTheMode) {
    struct Case {
        std::string Name;
        std::function<void()> SetUp;
        std::string Arena;
        std::size_t Duelists;
        bool Pvp;
        bool Started;
    };
    const std::vector<Case> cases = {
        {"pvp", [&] { game->PlayerVsPlayer(); }, "Arena1v1", 2, true, false},
        {"tournament match 0", [&] { StartTournament(0); }, "Arena1v1", 2, false, true},
        {"tournament match 1", [&] { StartTournament(1); }, "Arena1v2", 3, false, true},
        {"tournament final", [&] { StartTournament(2); }, "Arena1v3", 4, false, true},
        {"enemy count 2", [&] { game->SetNumberOfPlayers = 2; game->ChangeEnemyCount(); }, "Arena1v1", 2, false, false},
        {"enemy count 3", [&] { game->SetNumberOfPlayers = 3; game->ChangeEnemyCount(); }, "Arena1v2", 3, false, false},
        {"enemy count 4", [&] { game->SetNumberOfPlayers = 4; game->ChangeEnemyCount(); }, "Arena1v3", 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The bet duel row turns the flag on, so it is cleared by hand; the rows expecting false
        // then do not depend on their own set-up clearing it.
        game->IsPVP = false;
        // A Ref turns false once its object is destroyed. The old arena may still exist right
        // after the set-up, so a frame passes before this is checked. For the first row it is the
        // start-scene arena.
        engine::Ref<engine::SceneObject> previous = game->CurrentLevel;
        c.SetUp();
        EXPECT_EQ(ArenaName(), c.Arena);
        ASSERT_EQ(game->PlayerList.size(), c.Duelists);
        for (std::size_t i = 0; i < c.Duelists; ++i) {
            ASSERT_TRUE(game->PlayerList[i]) << "every duelist registers at its sibling index";
            EXPECT_EQ(Duelist(i).IsAi, i > 0);
        }
        EXPECT_EQ(game->IsPVP, c.Pvp);
        EXPECT_EQ(game->IsGameStarted, c.Started);
        EXPECT_EQ(game->Round, c.Started ? 1 : 0);
        Frames(1);
        EXPECT_FALSE(previous) << "the previous arena is destroyed";
    }
}

// Chambers that did not fire stay loaded from round to round, so a game leaves the human's barrel
// loaded; each new bet duel and each tournament match starts from an empty barrel, and its first
// load gives one bullet, not a full barrel.
TEST_F(GameManagerTest, EveryBetDuelAndMatchStartsWithAnEmptyBarrel) {
    engine::SceneObject& barellObject = world.CreateObject("PlayerBarell");
    CylenderRotator2D& barell = barellObject.AddComponent<CylenderRotator2D>();
    engine::SceneObject& wheel = world.CreateObject("Chambers", &barellObject);
    barell.Barell = &wheel.AddComponent<engine::UiRect>();
    for (int i = 0; i < CylenderRotator2D::k_ChamberCount; ++i)
        world.CreateObject("Chamber" + std::to_string(i), &wheel).SetActive(false);
    // The barrel is handed over before the first game starts, since emptying and loading it are
    // both done by the match flow.
    game->Barell = &barell;

    struct Case {
        std::string Name;
        std::function<void()> SetUp;
    };
    // The order of the rows matters: the third moves on from the match started by the second, and
    // the fourth moves on from that one to the final.
    const std::vector<Case> cases = {
        {"bet duel", [&] { StartPvp(); }},
        {"tournament match 0", [&] { StartTournament(0); }},
        {"next match", [&] { ui->TournamentNextMatch(); }},
        {"final", [&] { ui->TournamentNextMatch(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A completely full barrel is the strongest leftover. If a set-up did not empty it, the
        // count would be 6 at once, and the later load could not bring it to 1.
        for (int chamber = 0; chamber < CylenderRotator2D::k_ChamberCount; ++chamber) barell.SetChamberLoaded(chamber, true);
        c.SetUp();
        EXPECT_EQ(barell.GetBullettCount(), 0);
        // The first load is not part of the set-up call: the count is 0 straight after it and 1
        // within a quarter of a second.
        Seconds(0.25f);
        EXPECT_EQ(barell.GetBullettCount(), 1) << "the human's first load";
    }
}

// A count of 3 selects level index 2, one less than the count, because index 0 is the start scene.
// The following 5 is out of range and changes neither the index nor the arena, so the screen still
// waits for a tap.
TEST_F(GameManagerTest, EnemyCountOutsideTwoToFourKeepsTheArena) {
    game->SetNumberOfPlayers = 3;
    game->ChangeEnemyCount();
    game->SetNumberOfPlayers = 5;
    game->ChangeEnemyCount();
    EXPECT_EQ(game->CurrentLevelIndex, 2);
    EXPECT_EQ(ArenaName(), "Arena1v2");
    EXPECT_TRUE(Root("TapToStartCanvas").ActiveSelf());
}

// The double-or-nothing flag is used up by the change: it is cleared, and the round begins without
// the tap that an ordinary change of enemy count waits for.
TEST_F(GameManagerTest, DoubleOrNothingEnemyCountStartsAtOnce) {
    game->IsDouble = true;
    game->SetNumberOfPlayers = 2;
    game->ChangeEnemyCount();
    EXPECT_FALSE(game->IsDouble);
    EXPECT_TRUE(game->IsGameStarted);
    EXPECT_EQ(game->Round, 1);
    EXPECT_TRUE(Root("InGameCanvas").ActiveSelf());
    EXPECT_FALSE(Root("TapToStartCanvas").ActiveSelf());
}

// The human's death decides a loss however many bots still stand. With the human alive, the game
// is won when all bots are dead, and otherwise the survivors go on to another round.
TEST_F(GameManagerTest, VolleyDecidesDrawWinOrLossAfterTheDelay) {
    struct Case {
        std::string Name;
        std::function<void()> Start;
        std::vector<int> Dead;
        std::string Screen;
        std::size_t NextRoundDuelists; // 0: the game ended
    };
    const std::vector<Case> cases = {
        {"pvp nobody dies", [&] { StartPvp(); }, {}, "GameDrawCanvas", 2},
        {"pvp win", [&] { StartPvp(); }, {1}, "GameWonCanvas", 0},
        {"pvp loss", [&] { StartPvp(); }, {0}, "GameLostCanvas", 0},
        {"four-duelist bet duel, one bot dies",
         [&] {
             // StartPvp first selects the mode and plays through the bet screen with two duelists.
             // Changing the count then rebuilds the arena for four and leaves it waiting, so the
             // game has to be started a second time. With bot 2 dead, 4 - 1 = 3 play on.
             StartPvp();
             game->SetNumberOfPlayers = 4;
             game->ChangeEnemyCount();
             ui->StartGame();
         },
         {2}, "GameDrawSurvivorsCanvas", 3},
        {"tournament nobody dies", [&] { StartTournament(1); }, {}, "TournamentRoundCanvas", 3},
        {"final leaves two survivors", [&] { StartTournament(2); }, {1, 3}, "TournamentRoundCanvas", 2},
        {"tournament match won", [&] { StartTournament(0); }, {1}, "TournamentMatchWinCanvas", 0},
        {"tournament final won", [&] { StartTournament(2); }, {1, 2, 3}, "TournamentWinCanvas", 0},
        {"tournament lost", [&] { StartTournament(1); }, {0}, "TournamentFailedCanvas", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        game->IsPVP = false;
        c.Start();
        Volley(c.Dead);
        // The two waits bracket the delay: the screen is still hidden after about 0.9 s and
        // visible by about 1.1 s.
        Seconds(0.9f);
        EXPECT_FALSE(Root(c.Screen).ActiveSelf()) << "the result waits for UiDefaultDelay";
        Seconds(0.2f);
        EXPECT_TRUE(Root(c.Screen).ActiveSelf());
        EXPECT_FALSE(Root("InGameCanvas").ActiveSelf());
        if (c.NextRoundDuelists > 0) {
            ui->NextRound();
            EXPECT_EQ(game->PlayerList.size(), c.NextRoundDuelists) << "only the survivors play on";
            EXPECT_EQ(game->NumberOfPlayers, static_cast<int>(c.NextRoundDuelists));
            for (const auto& duelist : game->PlayerList) EXPECT_FALSE(duelist->IsDead);
            EXPECT_FALSE(Duelist(0).IsAi) << "the human stays first";
        } else {
            EXPECT_FALSE(game->IsGameStarted);
        }
    }
}

TEST_F(GameManagerTest, DrawSurvivorsPanelCountsTheSurvivors) {
    StartPvp();
    game->SetNumberOfPlayers = 4;
    game->ChangeEnemyCount();
    ui->StartGame();
    Volley({3});
    Seconds(1.1f);
    EXPECT_EQ(Label(&UiManager::NumberOfSurviorsText).Text(), "x3");
}

// Each barrel reports when it stops, so one result arrives several times, both within a frame and
// over the next ones. Here there are three reports at once and three more in later frames, all
// before the delayed screen appears.
TEST_F(GameManagerTest, ResultIsHandledOnceWhenSeveralBarrelsReportInOneFrame) {
    struct Case {
        std::string Name;
        std::function<void()> Start;
        std::vector<int> Dead;
        std::string Screen;
    };
    const std::vector<Case> cases = {
        {"loss", [&] { StartTournament(2); }, {0}, "TournamentFailedCanvas"},
        {"draw", [&] { StartPvp(); }, {}, "GameDrawCanvas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Start();
        Volley(c.Dead, 3);
        // Barrels that stop in the next frames report the same result again.
        for (int i = 0; i < 3; ++i) {
            Frames(1);
            game->CheckIfGameEnded();
        }
        // The limit of 120 frames makes a screen that never appears fail the assertion below
        // instead of looping forever.
        int frames = 0;
        while (!Root(c.Screen).ActiveSelf() && frames++ < 120) Frames(1);
        ASSERT_TRUE(Root(c.Screen).ActiveSelf());
        // Hidden by hand so that a second display still waiting in the queue would show itself by
        // turning the screen on again during the next second.
        Root(c.Screen).SetActive(false);
        Seconds(1.0f);
        EXPECT_FALSE(Root(c.Screen).ActiveSelf()) << "the result screen is shown once";
    }

    game->PlayerMoney = Money(1000);
    StartPvp();
    // One settlement takes the 100 stake and pays 300, so 1000 becomes 1200. Settling all three
    // reports would give 1600 and six notifications.
    const int changes = CountMoneyChanges([&] { Volley({1}, 3); });
    EXPECT_EQ(changes, 2) << "one stake return and one payout";
    EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, Money(1200)));
}

// The payout uses the SetNumberOfPlayers setting, which is 3, and not the two duelists in the
// arena: 100 x 3 = 300. The net gain is 300 - 100 = 200, hence 1200. Money is settled and stored
// as soon as the volley is reported; only the label on the win screen is checked after the delay.
TEST_F(GameManagerTest, PvpWinPaysTheBetTimesPlayersAndCostsTheStake) {
    game->PlayerMoney = Money(1000);
    StartPvp();
    ASSERT_TRUE(MoneyConverter::IsEqual(game->Bet.BetAmount(), Money(100)));
    ASSERT_TRUE(MoneyConverter::IsEqual(game->Bet.AmountToWin(game->SetNumberOfPlayers), Money(300)))
        << "bet x SetNumberOfPlayers (3)";
    ASSERT_TRUE(MoneyConverter::IsEqual(game->Bet.WinAmount(), MoneyConverter())) << "nothing is won before the duel ends";
    Volley({1});
    EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.WinAmount(), Money(300)));
    EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, Money(1200)));
    EXPECT_TRUE(MoneyConverter::IsEqual(StoredMoney(), Money(1200)));
    Seconds(1.1f);
    EXPECT_EQ(Label(&UiManager::WinAmountText).Text(), "$300");
}

// Losing alone leaves the balance at 1000, which keeps a revive possible at no cost. Returning to
// the start screen makes the loss final: the 100 stake is taken, the bet is cleared and the streak
// of 4 drops to 0.
TEST_F(GameManagerTest, GivingUpAPvpLossTakesTheStake) {
    game->PlayerMoney = Money(1000);
    storage->SetWinStreak(4);
    StartPvp();
    Volley({0});
    EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, Money(1000))) << "the stake is lost only on giving up";
    Seconds(1.1f);
    ui->TapToRestartLevel();
    EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, Money(900)));
    EXPECT_TRUE(MoneyConverter::IsEqual(StoredMoney(), Money(900)));
    EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.BetAmount(), MoneyConverter()));
    EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.WinAmount(), MoneyConverter()));
    EXPECT_TRUE(storage->LostLastMatch());
    EXPECT_EQ(storage->WinStreak(), 0);
    EXPECT_TRUE(Root("StartScreenCanvas").ActiveSelf());
    EXPECT_EQ(ArenaName(), "ArenaStart");
}

// A revive goes on with the same game as round 2 instead of starting a new one, so the level-start
// event stays at one. The revive button is offered with no continues used and gone with one used,
// so the limit in this configuration is a single continue.
TEST_F(GameManagerTest, ReviveContinuesTheSameGameAndKeepsTheContinueCount) {
    int levelStarts = 0;
    const auto token = GameManager::OnLevelStarted.Subscribe([&levelStarts] { ++levelStarts; });
    StartTournament(0);
    ASSERT_EQ(levelStarts, 1);
    Volley({0});
    Seconds(1.1f);
    EXPECT_TRUE(Root("TournamentReviveButton").ActiveSelf()) << "a continue is left";

    game->RevivePlayer();
    EXPECT_EQ(game->CurrContinueAmount, 1);
    EXPECT_EQ(game->Round, 2);
    EXPECT_FALSE(game->IsGameOver);
    EXPECT_TRUE(game->IsGameStarted);
    ASSERT_EQ(game->PlayerList.size(), 2u);
    EXPECT_FALSE(Duelist(0).IsDead);
    EXPECT_FALSE(Duelist(0).IsAi);
    EXPECT_EQ(levelStarts, 1) << "the base level start runs once per game";
    EXPECT_EQ(game->GameState, eGameState::Playing);

    Volley({0});
    Seconds(1.1f);
    EXPECT_TRUE(Root("TournamentFailedCanvas").ActiveSelf());
    EXPECT_FALSE(Root("TournamentReviveButton").ActiveSelf()) << "the continues are used up";
    GameManager::OnLevelStarted.Unsubscribe(token);
}

TEST_F(GameManagerTest, NextMatchCountsInTheSameLevel) {
    StartTournament(0);
    // Set by hand to show that the count is carried into the next match; a reset there would hand
    // out a new continue with each match.
    game->CurrContinueAmount = 1;
    Volley({1});
    Seconds(1.1f);
    ASSERT_TRUE(Root("TournamentMatchWinCanvas").ActiveSelf());
    // Raised between the two matches so that finding it cleared at the end can only come from what
    // happens after this point.
    storage->SetLostLastMatch(true);
    ui->TournamentNextMatch();
    EXPECT_EQ(game->Match, 1);
    EXPECT_EQ(game->PlayerList.size(), 3u);
    EXPECT_EQ(game->CurrContinueAmount, 1) << "continues count against one limit per tournament";
    Volley({1, 2});
    Seconds(1.1f);
    EXPECT_TRUE(Root("TournamentMatchWinCanvas").ActiveSelf());
    EXPECT_FALSE(storage->LostLastMatch()) << "winning the second match clears the loss flag";
}

// Adding one to the largest int32_t would be signed overflow, which is undefined in C++. The
// counters therefore stay at the maximum when a level is completed.
TEST_F(GameManagerTest, CompletedLevelCountsStopAtTheLargestValue) {
    constexpr int32_t k_Max = std::numeric_limits<int32_t>::max();
    storage->SetWinStreak(k_Max);
    storage->SetCurrentLevel(k_Max);
    game->LevelCompleted();
    EXPECT_EQ(storage->WinStreak(), k_Max);
    EXPECT_EQ(storage->CurrentLevel(), k_Max);
    EXPECT_EQ(storage->HighScoreLevel(), k_Max);
}

// The win is recorded in two steps. By the time the result screen is due, the country is marked in
// the store under its own name and the progress has gone from 3 to 4. After TournamentComplete the
// streak is 3, the level is one higher and the button shows the new progress.
TEST_F(GameManagerTest, FinalWinMarksTheCountryAndCompletesTheLevel) {
    game->SelectedCountryName = "Brigadoon";
    storage->SetTournamentProgress(3);
    storage->SetWinStreak(2);
    const int32_t level = storage->CurrentLevel();
    StartTournament(2);
    Volley({1, 2, 3});
    Seconds(1.1f);
    EXPECT_EQ(world.Store().GetInt("Brigadoon", 0), 1);
    EXPECT_EQ(storage->TournamentProgress(), 4);

    ui->TournamentComplete();
    EXPECT_EQ(game->GameState, eGameState::Finished);
    EXPECT_EQ(storage->WinStreak(), 3);
    EXPECT_EQ(storage->CurrentLevel(), level + 1);
    // Checked as a lower bound, because a high score saved earlier may already be above the new
    // level.
    EXPECT_GE(storage->HighScoreLevel(), level + 1);
    EXPECT_FALSE(storage->LostLastMatch());
    EXPECT_TRUE(Root("StartScreenCanvas").ActiveSelf());
    EXPECT_EQ(Label(&UiManager::TournamentProgressButtonText).Text(), "4/20");
}

// Traces 500 + 1500 = 2000 and then 2000 - 250 = 1750. Each operation has to save the new balance
// itself and notify exactly once.
TEST_F(GameManagerTest, MoneyOperationsStoreTheBalanceAndNotify) {
    game->PlayerMoney = Money(500);
    EXPECT_EQ(CountMoneyChanges([&] { game->AddMoney(Money(1500)); }), 1);
    EXPECT_TRUE(MoneyConverter::IsEqual(StoredMoney(), Money(2000)));
    EXPECT_EQ(CountMoneyChanges([&] { game->SubstractMoney(Money(250)); }), 1);
    EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, Money(1750)));
    EXPECT_TRUE(MoneyConverter::IsEqual(StoredMoney(), Money(1750)));
}

// The claim assumes the simple win is already in the balance, so it adds only the missing two
// shares. A bet of 100 with three players wins 300; the claim adds 2 x 300 = 600 to 1000, and the
// recorded win becomes 3 x 300 = 900.
TEST_F(GameManagerTest, TripleClaimAddsTwiceTheWinAndTriplesIt) {
    game->PlayerMoney = Money(1000);
    game->Bet.SetBet(Money(100));
    game->Bet.DecideWin(3);
    ui->LevelWonUi();
    game->WinAmountX3();
    EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, Money(1600)));
    EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.WinAmount(), Money(900)));
}

TEST_F(GameManagerTest, ExtraCashRewardAddsTheOfferedAmount) {
    game->PlayerMoney = Money(1000);
    game->RewardAmount = Money(250);
    game->AddRewardedAmount();
    EXPECT_TRUE(MoneyConverter::IsEqual(StoredMoney(), Money(1250)));
}

TEST_F(GameManagerTest, ShieldProtectsTheHumanFromThisRound) {
    StartPvp();
    game->SetShield();
    EXPECT_TRUE(game->IsPlayerShielded);
    EXPECT_TRUE(Duelist(0).IsShielded());
    EXPECT_FALSE(Duelist(1).IsShielded());
}

TEST_F(GameManagerTest, TriedItemStaysSelectedUntilTheEnemyCountChanges) {
    // Weapon and outfit follow the same rules, so each row names its getter and its flag through
    // member pointers and the loop runs the same checks on both.
    struct Case {
        bool IsWeapon;
        int32_t (StorageManager::*Selected)() const;
        bool GameManager::*Temp;
    };
    for (const Case& c : {Case{true, &StorageManager::SelectedGun, &GameManager::TempItemGun},
                          Case{false, &StorageManager::SelectedOutfit, &GameManager::TempItemOutfit}}) {
        SCOPED_TRACE(c.IsWeapon ? "weapon" : "outfit");
        game->IsWeapon = c.IsWeapon;
        game->TryOnceIndex = 5;
        EXPECT_EQ(CountMoneyChanges([&] { game->SetTryOnceOutfit(); }), 1);
        EXPECT_EQ((storage->*c.Selected)(), 5);
        EXPECT_TRUE(game->*c.Temp);
        game->PlayerVsPlayer();
        EXPECT_EQ((storage->*c.Selected)(), 5) << "other set-ups keep the tried item";
        // Changing the enemy count is what ends the trial: the selection returns to item 0 and the
        // temporary flag is cleared, whereas starting a bet duel above left both untouched.
        game->SetNumberOfPlayers = 2;
        game->ChangeEnemyCount();
        EXPECT_EQ((storage->*c.Selected)(), 0);
        EXPECT_FALSE(game->*c.Temp);
    }
}

TEST_F(GameManagerTest, RewardedOffersGrantOnlyOnSuccess) {
    RecordingAdapter adapter;
    adapter.Install(world);
    // The human's on-screen barrel: six chambers under one rotating rectangle.
    engine::SceneObject& barellObject = world.CreateObject("PlayerBarell");
    CylenderRotator2D& barell = barellObject.AddComponent<CylenderRotator2D>();
    engine::SceneObject& wheel = world.CreateObject("Chambers", &barellObject);
    barell.Barell = &wheel.AddComponent<engine::UiRect>();
    for (int i = 0; i < CylenderRotator2D::k_ChamberCount; ++i)
        world.CreateObject("Chamber" + std::to_string(i), &wheel).SetActive(false);
    game->Barell = &barell;

    // Prepare creates the situation in which the offer is open, Offer presses its button, and
    // Granted looks for the reward's effect. Granted has to be false after Prepare, or a later
    // true would prove nothing.
    struct Case {
        std::string Placement;
        std::function<void()> Prepare;
        std::function<void()> Offer;
        std::function<bool()> Granted;
    };
    const std::vector<Case> cases = {
        {"Revive",
         [&] {
             StartTournament(0);
             Volley({0});
         },
         [&] { game->OnClickedRevive(); },
         [&] { return game->CurrContinueAmount == 1 && !game->IsGameOver && !Duelist(0).IsDead && game->Round == 2; }},
        {"ExtraCash",
         [&] {
             game->PlayerMoney = Money(1000);
             // Equal limits leave one possible percentage, so the offer is always 25% of 1000 and
             // the balance after it is exactly 1250.
             config->GamePlay.MinRVMoneyPurcentage = config->GamePlay.MaxRVMoneyPurcentage = 25;
             ui->RewardVideoPopUp(); // the offer's pop-up is open
         },
         [&] { game->OnClickedYesExtraCashRewardVideo(); },
         [&] { return MoneyConverter::IsEqual(StoredMoney(), Money(1250)); }},
        {"TryOnce",
         [&] {
             game->IsWeapon = true;
             game->TryOnceIndex = 3;
         },
         [&] { game->OnClickedYesTryOnce(); }, [&] { return storage->SelectedGun() == 3 && game->TempItemGun; }},
        {"ExtraBulle",
         [&] {
             StartPvp(); // the power-ups are on offer while the gun is loaded
             // Brings the count to 0, so the single bullet found after the video is the one the
             // reward loaded.
             barell.ResetBarell();
         },
         [&] { game->OnClickedYesExtraBullet(); },
         [&] { return barell.GetBullettCount() == 1; }},
        {"Shield", [&] { StartPvp(); }, [&] { game->OnClickedYesShield(); },
         [&] { return game->IsPlayerShielded && Duelist(0).IsShielded(); }},
        {"ClaimX3",
         [&] {
             StartPvp();
             Volley({1}); // a won bet duel
             // Set after the volley because winning already paid into the balance. From a known
             // 1000, tripling the 300 win adds 600 and gives 1600.
             game->PlayerMoney = Money(1000);
             ui->LevelWonUi();
         },
         [&] { game->OnClickedClaimX3(); },
         [&] { return MoneyConverter::IsEqual(game->PlayerMoney, Money(1600)) && MoneyConverter::IsEqual(game->Bet.WinAmount(), Money(900)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Placement);
        c.Prepare();
        ASSERT_FALSE(c.Granted());
        // Remembered so that the press can be shown to request exactly one new video, on top of
        // those from earlier rows.
        const std::size_t requests = adapter.RewardVideos.size();
        c.Offer();
        ASSERT_EQ(adapter.RewardVideos.size(), requests + 1);
        EXPECT_EQ(adapter.RewardPlacements.back(), c.Placement);
        RewardVideoEvents& video = *adapter.RewardVideos.back();
        video.OnOpened();
        // Failure and closing are reported first and must grant nothing, yet they do not use up
        // the offer either: the success that follows on the same video still grants it.
        video.OnFailed(IAdNetworkError(1, "no fill"));
        video.OnClosed(false);
        EXPECT_FALSE(c.Granted()) << "a failed or closed video grants nothing";
        video.OnSuccess();
        EXPECT_TRUE(c.Granted());
    }
}

TEST_F(GameManagerTest, ARewardCannotActOnceItsOfferIsGoneAndItsVideoIsWithdrawn) {
    RecordingAdapter adapter;
    adapter.Install(world);
    engine::SceneObject& barellObject = world.CreateObject("PlayerBarell");
    CylenderRotator2D& barell = barellObject.AddComponent<CylenderRotator2D>();
    engine::SceneObject& wheel = world.CreateObject("Chambers", &barellObject);
    barell.Barell = &wheel.AddComponent<engine::UiRect>();
    for (int i = 0; i < CylenderRotator2D::k_ChamberCount; ++i)
        world.CreateObject("Chamber" + std::to_string(i), &wheel).SetActive(false);
    game->Barell = &barell;
    std::vector<std::string> journal;
    const auto token = DuelJournal::OnEntry.Subscribe([&](std::string_view i_Line) { journal.emplace_back(i_Line); });

    // Open brings up the offer, Take requests its video, and End makes the offer void in the way a
    // player would, by declining, moving on or claiming otherwise. Acted detects the reward's
    // effect, which must not appear afterwards.
    struct Case {
        std::string Placement;
        std::function<void()> Open, Take, End;
        std::function<bool()> Acted;
    };
    const std::vector<Case> cases = {
        {"Revive", [&] { StartTournament(0); Volley({0}); }, [&] { game->OnClickedRevive(); },
         [&] { ui->TournamentFailedRestart(); }, // declined: that game is over
         [&] { return game->CurrContinueAmount > 0; }},
        {"ExtraBulle", [&] { StartPvp(); barell.ResetBarell(); }, [&] { game->OnClickedYesExtraBullet(); },
         [&] { Volley({}); ui->NextRound(); }, // that round's loading is over
         [&] { return barell.GetBullettCount() > 0; }},
        {"Shield", [&] { StartPvp(); }, [&] { game->OnClickedYesShield(); },
         [&] { Volley({0}); ui->TapToRestartLevel(); }, // the duel was lost and given up
         [&] { return game->IsPlayerShielded; }},
        {"ClaimX3", [&] { StartPvp(); Volley({1}); }, [&] { game->OnClickedClaimX3(); },
         [&] { ui->PvpLevelCompletedClaim(); }, // claimed instead
         [&] { return ui->IsCallPending("PvpLevelCompletedClaim"); }},
        {"ExtraCash",
         [&] {
             game->PlayerMoney = Money(1000);
             ui->RewardVideoPopUp();
         },
         [&] { game->OnClickedYesExtraCashRewardVideo(); }, [&] { ui->HideRewardVideoCanvas(); }, // no thanks
         [&] { return !MoneyConverter::IsEqual(StoredMoney(), Money(1000)); }},
        {"TryOnce", [&] { game->IsWeapon = true; game->TryOnceIndex = 3; }, [&] { game->OnClickedYesTryOnce(); },
         [&] { StartPvp(); }, // a game has begun since
         [&] { return game->TempItemGun; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Placement);
        c.Open();
        // Puts a known 1000 in the store after Open, since earlier rows have won and lost money.
        // The extra cash row compares the stored balance with this amount to see whether the
        // reward was paid.
        StorageManager::Instance()->SaveMoney(Money(1000));
        c.Take();
        ASSERT_FALSE(adapter.RewardVideos.empty());
        // An owning copy, so the events object stays alive and can still report success whatever
        // the adapter does with its own list once the video is withdrawn.
        const std::shared_ptr<RewardVideoEvents> video = adapter.RewardVideos.back();
        c.End();
        Frames(1);
        EXPECT_EQ(adapter.WithdrawnPlacements.back(), c.Placement) << "the video is withdrawn with its offer";
        // A video that plays anyway cannot act.
        video->OnSuccess();
        EXPECT_FALSE(c.Acted());
        // The refused reward is also written to the journal as its latest line, which separates a
        // deliberate refusal from a callback that did nothing at all.
        EXPECT_EQ(journal.back(), "reward " + c.Placement + " dropped: its offer is over");
    }
    DuelJournal::OnEntry.Unsubscribe(token);
}

// The human dies again before the second report, so reviving would be possible once more. A
// repeated grant would show as a continue count of 2 and round 3; both stay at 1 and 2 because the
// offer was used by the first report.
TEST_F(GameManagerTest, AnOfferGrantsItsRewardOnce) {
    RecordingAdapter adapter;
    adapter.Install(world);
    StartTournament(0);
    Volley({0});
    game->OnClickedRevive();
    ASSERT_FALSE(adapter.RewardVideos.empty());
    adapter.RewardVideos.back()->OnSuccess();
    EXPECT_EQ(game->CurrContinueAmount, 1);
    EXPECT_EQ(game->Round, 2);
    // The same video reporting its reward again, within the same duel, finds the offer used.
    Volley({0});
    adapter.RewardVideos.back()->OnSuccess();
    EXPECT_EQ(game->CurrContinueAmount, 1);
    EXPECT_EQ(game->Round, 2);
}

// The first pass over the three matches shows no interstitial with the setting off. With it on,
// the same pass shows exactly one, so neither of the other two matches adds its own. Comparing the
// whole list checks the number and the placement name together.
TEST_F(GameManagerTest, AggressiveAdsShowAnInterstitialBeforeTheFinal) {
    RecordingAdapter adapter;
    adapter.Install(world);
    for (int match : {0, 1, 2}) StartTournament(match);
    EXPECT_TRUE(adapter.InterstitialPlacements.empty());
    config->Ads.IsAdsAggressive = true;
    for (int match : {0, 1, 2}) StartTournament(match);
    EXPECT_EQ(adapter.InterstitialPlacements, std::vector<std::string>{"None"});
}

} // namespace
