/*
 * Drives the UI controller as buttons and game events would, then checks which root objects are
 * on, what the labels say, and where money, bet, arena and storage end up. The tests work on the
 * ui, game, storage, config and world of the flow fixture and reach labels and roots through its
 * helpers. Two derived fixtures override its configuration hooks, one to switch the countdown on
 * and one to start without a stored name. Effects that take time, such as the countdown, need
 * Frames or Seconds to run between the call and the check.
 */
#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "ui/FlowFixture.h"
#include "ui/RecordingAdapter.h"

using ZorvikSDKSlim::GameManagerV1::eGameState;

namespace {

using Names = std::set<std::string>;

// The screen roots that hiding all screens switches off.
const Names& Screens() {
    // A screen root that the controller hides with the others must be listed here, or the cases
    // that hide everything would expect it to stay on. PowerUpsCanvas and ReviveRewardVideoCanvas
    // are not in the list, so they stay as they were unless an operation switches them itself.
    static const Names k_Screens = {"HappyWheelCanvas", "StartScreenCanvas", "TournamentLevelSelectCanvas",
                                    "GameWonCanvas", "GameLostCanvas", "GameDrawCanvas", "GameDrawSurvivorsCanvas",
                                    "BetCanvas", "InGameCanvas", "TapToStartCanvas", "ShopCanvas", "TryItOnceCanvas",
                                    "ShopButtonCanvas", "RewardVideoCanvas", "NameSelectCanvas",
                                    "TournamentMatchWinCanvas", "TournamentWinCanvas", "TournamentRoundCanvas",
                                    "TournamentFailedCanvas", "TournamentTopUICanvas", "SpinAndTrophyButtonCanvas",
                                    "ChestsCanvas", "ExtraBulettYesNoCanvas", "ShieldYesNoCanvas",
                                    "TournamentHeaderCanvas", "TournamentRewardChestCanvas"};
    return k_Screens;
}

class UiManagerTest : public FlowFixture {
protected:
    Names AllRoots() const {
        Names all;
        // The names come from the fixture's field table, so a root added there joins the checks by
        // itself: operations that do not list it must leave it alone.
        for (const auto& field : ObjectFields()) all.insert(field.first);
        return all;
    }
};

TEST_F(UiManagerTest, ScreenOperationsEnableExactlyTheirRoots) {
    struct Case {
        std::string Name;
        std::function<void()> Prepare; // match state the operation reads
        std::function<void()> Operation;
        // When true, each name in Screens() that the case does not list as shown is expected to be
        // off.
        bool HidesAll;
        Names Shown; // enabled by the operation
        // Needed for roots outside Screens(), such as PowerUpsCanvas or Barell, and for operations
        // that hide only their own roots.
        Names Off;   // switched off besides the screens
    };
    // Turns a member function pointer into a plain callable so that the rows can name their
    // operation directly. It fits only void methods without parameters.
    auto op = [this](void (UiManager::*i_Op)()) -> std::function<void()> {
        UiManager* target = ui;
        return [target, i_Op] { (target->*i_Op)(); };
    };
    auto none = [] {};
    auto pvp = [this] { game->IsPVP = true; };
    auto tournament = [this] { game->IsPVP = false; };
    auto shielded = [this] { game->IsPlayerShielded = true; };
    // The amount counts continues already used, so 0 leaves one to offer and the maximum leaves
    // none.
    auto continuesLeft = [this] { game->CurrContinueAmount = 0; };
    auto continuesUsed = [this] { game->CurrContinueAmount = game->MaxContinueAmount(); };
    const Names prompts = {"TapToLoad", "SwipeToRoll", "TapToShoot", "GetReady"};
    // One row per operation, or per branch where match state changes the result. A row's Shown set
    // must hold the full set of roots the operation switches on, because the second check below
    // compares it exactly.
    const std::vector<Case> cases = {
        {"StartScreenUI", none, op(&UiManager::StartScreenUI), true,
         {"SpinAndTrophyButtonCanvas", "StartScreenCanvas", "ShopButtonCanvas"}, {"PowerUpsCanvas"}},
        {"StartScreenBackUI", none, op(&UiManager::StartScreenBackUI), true,
         {"SpinAndTrophyButtonCanvas", "StartScreenCanvas", "ShopButtonCanvas"}, {"PowerUpsCanvas"}},
        {"DisplayNameSelectCanvas", none, op(&UiManager::DisplayNameSelectCanvas), true, {"NameSelectCanvas"}, {}},
        {"TournamentLevelSelectUI", none, op(&UiManager::TournamentLevelSelectUI), true,
         {"TournamentLevelSelectCanvas"}, {}},
        {"LevelLoadedUi", none, op(&UiManager::LevelLoadedUi), true, {"ShopButtonCanvas", "TapToStartCanvas"}, {}},
        {"LevelStartedUi in a bet duel", pvp, op(&UiManager::LevelStartedUi), true, {"InGameCanvas", "InGameWinAmount"},
         {}},
        {"LevelStartedUi in a tournament", tournament, op(&UiManager::LevelStartedUi), true,
         {"InGameCanvas", "TournamentTopUICanvas"}, {"InGameWinAmount"}},
        {"TournamentRoundWinUi", none, op(&UiManager::TournamentRoundWinUi), true,
         {"TournamentHeaderCanvas", "TournamentTopUICanvas", "TournamentRoundCanvas"}, {}},
        {"TournamentMatchWinUI", none, op(&UiManager::TournamentMatchWinUI), true,
         {"TournamentHeaderCanvas", "TournamentTopUICanvas", "TournamentMatchWinCanvas"}, {}},
        {"TournamentWinUI", none, op(&UiManager::TournamentWinUI), true,
         {"TournamentHeaderCanvas", "TournamentTopUICanvas", "TournamentWinCanvas"}, {}},
        {"TournamentFailedUI with a continue left", continuesLeft, op(&UiManager::TournamentFailedUI), true,
         {"TournamentHeaderCanvas", "TournamentTopUICanvas", "TournamentFailedCanvas", "TournamentReviveButton"}, {}},
        {"TournamentFailedUI without continues", continuesUsed, op(&UiManager::TournamentFailedUI), true,
         {"TournamentHeaderCanvas", "TournamentTopUICanvas", "TournamentFailedCanvas"}, {"TournamentReviveButton"}},
        {"LevelWonUi", none, op(&UiManager::LevelWonUi), true, {"GameWonCanvas", "ClaimButton", "TripleButton", "DoubleButton"},
         {"Barell"}},
        {"LevelLostUi with a continue left", continuesLeft, op(&UiManager::LevelLostUi), true,
         {"GameLostCanvas", "PVPReviveButton"}, {"Barell"}},
        {"LevelLostUi without continues", continuesUsed, op(&UiManager::LevelLostUi), true, {"GameLostCanvas"},
         {"Barell", "PVPReviveButton"}},
        {"LevelDrawUi", none, op(&UiManager::LevelDrawUi), true, {"GameDrawCanvas"}, {"Barell"}},
        {"LevelDrawSurvivorsUi", none, op(&UiManager::LevelDrawSurvivorsUi), true, {"GameDrawSurvivorsCanvas"},
         {"Barell"}},
        {"BetAmountSelectUi", none, op(&UiManager::BetAmountSelectUi), true, {"BetCanvas"}, {}},
        {"HappyWheelUI", none, op(&UiManager::HappyWheelUI), true, {"HappyWheelCanvas"}, {}},
        {"OpenChestsUI", none, op(&UiManager::OpenChestsUI), true, {"ChestsCanvas"}, {}},
        {"OpenTournamentRewardPanel", none, op(&UiManager::OpenTournamentRewardPanel), true,
         {"TournamentHeaderCanvas", "TournamentRewardChestCanvas"}, {}},
        {"OpenShop", none, op(&UiManager::OpenShop), false, {"ShopCanvas"}, {}},
        {"ShowTryCanvas", none, op(&UiManager::ShowTryCanvas), false, {"TryItOnceCanvas"}, {}},
        {"HideTryCanvas", none, op(&UiManager::HideTryCanvas), false, {}, {"TryItOnceCanvas"}},
        {"BulletYesNo", none, op(&UiManager::BulletYesNo), false, {"ExtraBulettYesNoCanvas"}, {}},
        {"BulletYesNoHide", none, op(&UiManager::BulletYesNoHide), false, {}, {"ExtraBulettYesNoCanvas"}},
        {"ShieldYesNo", none, op(&UiManager::ShieldYesNo), false, {"ShieldYesNoCanvas"}, {}},
        {"ShieldYesNoHide", none, op(&UiManager::ShieldYesNoHide), false, {}, {"ShieldYesNoCanvas"}},
        {"ShowReviveYesOrNo", none, op(&UiManager::ShowReviveYesOrNo), false, {"ReviveRewardVideoCanvas"}, {}},
        {"HideReviveYesOrNo", none, op(&UiManager::HideReviveYesOrNo), false, {}, {"ReviveRewardVideoCanvas"}},
        {"TapToLoadUI", none, op(&UiManager::TapToLoadUI), false,
         {"TapToLoad", "Barell", "PowerUpsCanvas", "ShieldButton", "ExtraBulletButton"},
         {"SwipeToRoll", "TapToShoot", "GetReady"}},
        {"TapToLoadUI shielded", shielded, op(&UiManager::TapToLoadUI), false,
         {"TapToLoad", "Barell", "PowerUpsCanvas", "ExtraBulletButton"},
         {"SwipeToRoll", "TapToShoot", "GetReady", "ShieldButton"}},
        {"SwipeToRollUI", none, op(&UiManager::SwipeToRollUI), false,
         {"SwipeToRoll", "Barell", "PowerUpsCanvas", "ShieldButton", "ExtraBulletButton"},
         {"TapToLoad", "TapToShoot", "GetReady"}},
        {"GetReadyUI", none, op(&UiManager::GetReadyUI), false, {"GetReady", "Barell"},
         {"TapToLoad", "SwipeToRoll", "TapToShoot", "PowerUpsCanvas"}},
        {"TapToShootUI", none, op(&UiManager::TapToShootUI), false, {"TapToShoot", "Barell"},
         {"TapToLoad", "SwipeToRoll", "GetReady"}},
        {"HideTapToShoot", none, op(&UiManager::HideTapToShoot), false, {}, {"TapToShoot"}},
    };
    const Names all = AllRoots();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Shielding is the only match state put back between rows. IsPVP and the continue amount
        // keep what an earlier row set, so a row that depends on them has to set them in Prepare.
        game->IsPlayerShielded = false;
        c.Prepare();
        // From everything on: the screens go, the operation's own roots stay, the rest is untouched.
        SetAllRoots(true);
        c.Operation();
        // Example: DisplayNameSelectCanvas expects NameSelectCanvas plus the roots outside
        // Screens(), such as Barell, which it must not touch. HideTryCanvas hides no other screen,
        // so it expects everything but TryItOnceCanvas.
        Names expected = c.Shown;
        for (const std::string& name : all)
            if ((!c.HidesAll || !Screens().contains(name)) && !c.Off.contains(name)) expected.insert(name);
        EXPECT_EQ(ActiveRoots(), expected);
        // From everything off: exactly the operation's own roots come on.
        SetAllRoots(false);
        // The second run is needed for operations that hide nothing: OpenShop would pass the first
        // check without doing anything, as ShopCanvas was on already. It also means that side
        // effects of an operation, such as counting a tournament win, happen twice per row.
        c.Operation();
        EXPECT_EQ(ActiveRoots(), c.Shown);
    }
}

TEST_F(UiManagerTest, HidingAllScreensClearsTheMoneyBills) {
    engine::SceneObject& holder = Label(&UiManager::WinAmountText).Object();
    // A Ref tests false once its object is destroyed, so the references can be checked after the
    // objects are gone. Two children with different names show that the holder is emptied whatever
    // the children are called.
    engine::Ref<engine::SceneObject> bill = &world.CreateObject("Bill", &holder);
    engine::Ref<engine::SceneObject> note = &world.CreateObject("Note", &holder);
    ui->DisableAllCanvases();
    // Gives the destruction a frame to take effect before the references are tested.
    Frames(1);
    EXPECT_FALSE(bill);
    EXPECT_FALSE(note);
}

TEST_F(UiManagerTest, StartScreenTopsUpTenDollarsOrLess) {
    struct Case {
        int32_t Balance;
        int32_t After;
    };
    // Ten is the last balance that gets the top-up, and the top-up adds 100 instead of filling up
    // to 100: 10 becomes 110, while 11 stays 11.
    for (const Case& c : {Case{0, 100}, Case{10, 110}, Case{11, 11}, Case{5000, 5000}}) {
        SCOPED_TRACE(c.Balance);
        game->PlayerMoney = Money(c.Balance);
        ui->StartScreenUI();
        EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, Money(c.After)));
        EXPECT_EQ(Label(&UiManager::OwnedMoney).Text(), MoneyOf(Money(c.After)));
    }
    game->PlayerMoney = Money(10);
    // A bet is placed first so that its clearing on the way back can be seen.
    game->Bet.SetBet(Money(100));
    ui->StartScreenBackUI();
    EXPECT_TRUE(MoneyConverter::IsEqual(game->PlayerMoney, Money(10))) << "the way back never tops up";
    EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.BetAmount(), MoneyConverter()));
    EXPECT_EQ(ArenaName(), "ArenaStart");
}

TEST_F(UiManagerTest, TrophyButtonShowsTheProgressOneHigherAfterATournamentWin) {
    storage->SetTournamentProgress(3);
    ui->StartScreenUI();
    EXPECT_EQ(Label(&UiManager::TournamentProgressButtonText).Text(), "3/20");
    ui->TournamentWinUI();
    // The label is brought up to date when the start screen opens, so the screen is opened again
    // before the new progress is read.
    ui->StartScreenUI();
    EXPECT_EQ(Label(&UiManager::TournamentProgressButtonText).Text(), "4/20");
}

TEST_F(UiManagerTest, TournamentProgressStopsAtTheLargestValue) {
    // Adding one to this value would overflow a signed integer, which is undefined behaviour in
    // C++; the win has to leave it as it is.
    storage->SetTournamentProgress(std::numeric_limits<int32_t>::max());
    ui->TournamentWinUI();
    EXPECT_EQ(storage->TournamentProgress(), std::numeric_limits<int32_t>::max());
}

TEST_F(UiManagerTest, RoundCaptions) {
    game->Round = 1;
    // Match counts from zero while its captions count from one, so 0 reads as MATCH ONE and Match
    // I. Round already counts from one.
    game->Match = 0;
    ui->UpdateRoundText();
    EXPECT_EQ(Label(&UiManager::RoundTextTournament).Text(), "ROUND ONE");
    EXPECT_EQ(Label(&UiManager::RoundText).Text(), "ROUND ONE");
    // The draw panel names the round after the present one, so round 1 gives ROUND TWO here.
    EXPECT_EQ(Label(&UiManager::RoundTextDrawPanel).Text(), "ROUND TWO");
    EXPECT_EQ(Label(&UiManager::RoundTextTournamentTop).Text(), "- ROUND 1");
    EXPECT_EQ(Label(&UiManager::RoundWinMatchText).Text(), "MATCH ONE :");
    EXPECT_EQ(Label(&UiManager::MatchTextTournamentTop).Text(), "Match I");

    struct MatchCase {
        int Match;
        std::string Top;
    };
    // The order matters: match 3 writes nothing to this label, so it still shows the text that
    // match 2 left there. The spelling is compared exactly as the label holds it.
    for (const MatchCase& c : {MatchCase{1, "Match II"}, MatchCase{2, "Final MAtch"}, MatchCase{3, "Final MAtch"}}) {
        SCOPED_TRACE(c.Match);
        game->Match = c.Match;
        ui->UpdateRoundText();
        EXPECT_EQ(Label(&UiManager::MatchTextTournamentTop).Text(), c.Top) << "other matches keep the label";
    }
    // Words end at five, so round 6 appears as a digit, and the draw panel shows 7.
    game->Round = 6;
    ui->UpdateRoundText();
    EXPECT_EQ(Label(&UiManager::RoundText).Text(), "ROUND 6");
    EXPECT_EQ(Label(&UiManager::RoundTextDrawPanel).Text(), "ROUND 7");
}

TEST_F(UiManagerTest, IntToStringSpellsOneToFive) {
    // Values outside 1 to 5, including zero and negative ones, come back as decimal digits.
    const std::vector<std::pair<int, std::string>> cases = {{1, "ONE"}, {2, "TWO"}, {3, "THREE"}, {4, "FOUR"},
                                                            {5, "FIVE"}, {6, "6"},  {0, "0"},     {-1, "-1"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(UiManager::IntToString(value), text) << value;
}

TEST_F(UiManagerTest, ArenaLoadedScreenSetsTheMinimumBetAndTheEnemyCount) {
    game->PlayerMoney = Money(1000);
    game->SetNumberOfPlayers = 4;
    // Given a text beforehand, so that the emptying by LevelLoadedUi is visible.
    Label(&UiManager::RoundText).SetText("ROUND TWO");
    ui->LevelLoadedUi();
    EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.BetAmount(), Money(100)));
    // The prize is the stake times the number of players: 100 x 4 = 400.
    EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.AmountToWin(game->SetNumberOfPlayers), Money(400)));
    EXPECT_EQ(Label(&UiManager::RoundText).Text(), "");
    // The player is part of the player count, so four players mean three enemies.
    EXPECT_EQ(Label(&UiManager::NumberOfEnemiesText).Text(), "3");
    EXPECT_EQ(Label(&UiManager::OwnedMoney).Text(), "$900") << "the balance without the stake";
    EXPECT_EQ(Label(&UiManager::BetAmount).Text(), "$100");
    // Despite its name this label shows the amount to win, not the stake; the one on the bet
    // canvas does the same.
    EXPECT_EQ(Label(&UiManager::BetAmountInGame).Text(), "$400");
    EXPECT_EQ(Label(&UiManager::BetAmountBetCanvas).Text(), "$400");
}

TEST_F(UiManagerTest, BetScreenSetsTheMinimumBetOnlyWhenTheBalanceAllows) {
    // One below the minimum bet of 100: the bet stays at zero. With exactly 100 the bet is placed
    // and the shown balance, which leaves out the stake, falls to $0.
    game->PlayerMoney = Money(99);
    game->Bet.SetBet(MoneyConverter());
    ui->BetAmountSelectUi();
    EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.BetAmount(), MoneyConverter()));
    game->PlayerMoney = Money(100);
    ui->BetAmountSelectUi();
    EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.BetAmount(), Money(100)));
    EXPECT_EQ(Label(&UiManager::OwnedMoney).Text(), "$0");
}

TEST_F(UiManagerTest, EnemyStepsWrapBetweenTwoAndFour) {
    struct Case {
        int From;
        bool Plus;
        int To;
        std::string Arena;
    };
    // The count includes the player, so the arena is named after the count less one: 3 players
    // give Arena1v2. Stepping up from 4 wraps to 2, and stepping down from 2 wraps to 4.
    for (const Case& c : {Case{2, true, 3, "Arena1v2"}, Case{4, true, 2, "Arena1v1"}, Case{3, false, 2, "Arena1v1"},
                          Case{2, false, 4, "Arena1v3"}}) {
        SCOPED_TRACE(std::to_string(c.From) + (c.Plus ? "+" : "-"));
        // Set afresh for each case, so the cases do not depend on their order.
        game->SetNumberOfPlayers = c.From;
        if (c.Plus) ui->EnemyPlus();
        else ui->EnemyMinus();
        EXPECT_EQ(game->SetNumberOfPlayers, c.To);
        EXPECT_EQ(ArenaName(), c.Arena);
        EXPECT_EQ(Label(&UiManager::NumberOfEnemiesText).Text(), std::to_string(c.To - 1));
    }
}

TEST_F(UiManagerTest, CountdownOffShowsTheShootPromptAtOnce) {
    // The test only makes sense with the countdown off, so it stops here if the configuration says
    // otherwise.
    ASSERT_FALSE(config->GamePlay.ShowCountDownTimer);
    SetAllRoots(false);
    ui->StartCountdown();
    // Checked without running a frame: with no countdown the duel starts inside the call.
    EXPECT_TRUE(game->IsDuelStarted);
    EXPECT_EQ(ActiveRoots(), (Names{"TapToShoot", "Barell"}));
}

// Switches the countdown on through the configuration hook and inherits everything else, so its
// test takes the other branch of StartCountdown.
class CountdownTest : public UiManagerTest {
protected:
    void ConfigureGame(GameConfig& i_Config) override { i_Config.GamePlay.ShowCountDownTimer = true; }
};

TEST_F(CountdownTest, CountsDownThenShowsTheShootPrompt) {
    engine::UiLabel& text = Label(&UiManager::CountdownText);
    SetAllRoots(false);
    // Switched on first, so that the countdown can be seen to hide it.
    Root("DuelTimer").SetActive(true);
    ui->StartCountdown();
    EXPECT_EQ(text.Text(), "3");
    EXPECT_TRUE(Root("CountDownHolder").ActiveSelf());
    EXPECT_FALSE(Root("DuelTimer").ActiveSelf());
    // The waits end 0.1 s past a whole second, which keeps the checks clear of the moment the
    // number changes.
    Seconds(1.1f);
    EXPECT_EQ(text.Text(), "2");
    // Called in the middle of a running countdown, which has to be replaced and not continued.
    ui->StartCountdown();
    EXPECT_EQ(text.Text(), "3") << "a new countdown restarts from 3";
    // Counted from the restart: the 1.1 s of the first run do not matter, and three full seconds
    // pass before GO! appears.
    Seconds(3.1f);
    EXPECT_EQ(text.Text(), "GO!");
    EXPECT_EQ(text.Object().LocalScale(), (engine::Vec3{0.8f, 0.8f, 0.8f}));
    // GO! alone does not start the duel; that comes together with the shoot prompt.
    EXPECT_FALSE(game->IsDuelStarted);
    Seconds(0.25f);
    // About 3.35 s after the restart the number is gone and the prompt is not up yet; by 3.85 s
    // the prompt is shown and the duel has started.
    EXPECT_FALSE(Root("CountDownHolder").ActiveSelf());
    EXPECT_FALSE(Root("TapToShoot").ActiveSelf());
    Seconds(0.5f);
    EXPECT_TRUE(Root("TapToShoot").ActiveSelf());
    EXPECT_TRUE(game->IsDuelStarted);
    ui->StartCountdown();
    // The scale left over from GO! is put back at once, so the first number of the next countdown
    // is drawn at full size.
    EXPECT_EQ(text.Object().LocalScale(), engine::Vec3::One());
}

TEST_F(UiManagerTest, PointerIsTrackedOnlyWhileAGameIsStarted) {
    game->IsGameStarted = false;
    // Before a game is started the press is dropped completely: neither the flags nor the tap
    // position change.
    ui->SetPointerDown(true, {30.0f, 40.0f});
    EXPECT_FALSE(ui->PointerDown);
    EXPECT_FALSE(ui->PointerUp);
    EXPECT_EQ(ui->InitialTapPosition, engine::Vec3());

    game->IsGameStarted = true;
    // Lets game time move on, so the recorded press time can be told from an initial zero.
    Seconds(0.5f);
    ui->SetPointerDown(true, {30.0f, 40.0f});
    EXPECT_TRUE(ui->PointerDown);
    EXPECT_FALSE(ui->PointerUp);
    EXPECT_FLOAT_EQ(ui->PointerDownTime, static_cast<float>(world.Time().GameTime()));
    EXPECT_EQ(ui->InitialTapPosition, (engine::Vec3{30.0f, 40.0f, 0.0f}));
    // Press and release exclude each other: setting one flag clears the other.
    ui->SetPointerUp(true);
    EXPECT_TRUE(ui->PointerUp);
    EXPECT_FALSE(ui->PointerDown);
    ui->SetPointerDown(true);
    // Opening a screen forgets the pointer state, so a press made before it does not carry over.
    ui->TournamentLevelSelectUI();
    EXPECT_FALSE(ui->PointerDown);
    EXPECT_FALSE(ui->PointerUp);
}

// The empty override leaves the storage at its defaults, where the name is "Player", so start-up
// takes the path of a player who has not chosen a name.
class NameScreenTest : public UiManagerTest {
protected:
    void ConfigureStorage(StorageManager&) override {}
};

TEST_F(NameScreenTest, DefaultNameOpensTheNameScreenWithTheStoredCountry) {
    // The test calls nothing beforehand: start-up itself has opened the name screen.
    EXPECT_TRUE(Root("NameSelectCanvas").ActiveSelf());
    EXPECT_FALSE(Root("StartScreenCanvas").ActiveSelf());
    EXPECT_EQ(Label(&UiManager::PlayerCountryNameSelectText).Text(), "Avalon");
}

TEST_F(NameScreenTest, EmptyOrBlankNameIsRefusedWithAShake) {
    engine::UiTextInput& field = *ui->NameInputField;
    for (const char* name : {"", "  "}) {
        SCOPED_TRACE(name);
        field.SetText(name);
        ui->SetName();
        // The shake is a tween on the field's object that SetName starts directly, so no frame has
        // to run before the check.
        EXPECT_TRUE(world.Tweens().IsTweening(field.Object()));
        EXPECT_EQ(storage->PlayerName(), "Player");
        EXPECT_TRUE(Root("NameSelectCanvas").ActiveSelf());
    }

    field.SetText(" Jo");
    ui->SetName();
    // The name is stored as typed, with its leading blank; blanks count only when deciding whether
    // there is anything to show.
    EXPECT_EQ(storage->PlayerName(), " Jo");
    EXPECT_FALSE(Root("NameSelectCanvas").ActiveSelf());
    EXPECT_TRUE(Root("StartScreenCanvas").ActiveSelf());
}

TEST_F(NameScreenTest, CountryStepsWrapAtBothEnds) {
    const UiFlagImage& flag = *ui->PlayerCountryFlagSelect;
    struct Case {
        bool Next;
        int32_t Index;
        std::string Name;
    };
    // The cases form a chain, each starting from the index the one before left. With three
    // countries and index 0 stored, two steps back give 2 and 1, and two steps forward give 2 and
    // 0.
    for (const Case& c : {Case{false, 2, "Cockaigne"}, Case{false, 1, "Brigadoon"}, Case{true, 2, "Cockaigne"},
                          Case{true, 0, "Avalon"}}) {
        SCOPED_TRACE(c.Name);
        if (c.Next) ui->NextCountry();
        else ui->PreviousCountry();
        EXPECT_EQ(storage->PlayerCountry(), c.Index);
        EXPECT_EQ(Label(&UiManager::PlayerCountryNameSelectText).Text(), c.Name);
        EXPECT_EQ(flag.Flag().Stripes.size(), config->Player.Countries[static_cast<std::size_t>(c.Index)].Flag.Stripes.size());
        EXPECT_EQ(flag.Flag().Orientation, config->Player.Countries[static_cast<std::size_t>(c.Index)].Flag.Orientation);
    }
    // A stored index at either end of the range steps into the list instead of overflowing.
    storage->SetPlayerCountry(std::numeric_limits<int32_t>::max());
    ui->NextCountry();
    EXPECT_EQ(storage->PlayerCountry(), 0);
    storage->SetPlayerCountry(std::numeric_limits<int32_t>::min());
    ui->PreviousCountry();
    // The largest stored index stepped forward gives the first country; the smallest stepped back
    // gives the last, index 2 of three.
    EXPECT_EQ(storage->PlayerCountry(), static_cast<int32_t>(config->Player.Countries.size()) - 1);
}

// The counterpart of NameScreenTest: with a stored name, start-up goes directly to the start
// screen.
TEST_F(UiManagerTest, StoredNameKeepsTheStartScreen) {
    EXPECT_TRUE(Root("StartScreenCanvas").ActiveSelf());
    EXPECT_FALSE(Root("NameSelectCanvas").ActiveSelf());
}

TEST_F(UiManagerTest, SecondScreenControllerDestroysItself) {
    // Held as a Ref because the object is expected to destroy itself within the next frame.
    engine::Ref<engine::SceneObject> second = &world.CreateObject("SecondUi");
    second->AddComponent<UiManager>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(UiManager::Instance.Get(), ui);
    // Decides which roots the round event switches on: a bet duel shows the win amount and not the
    // tournament bar.
    game->IsPVP = true;
    SetAllRoots(false);
    GameManager::OnRoundStarted.Raise();
    EXPECT_EQ(ActiveRoots(), (Names{"InGameCanvas", "InGameWinAmount"})) << "only the live instance listens";
}

TEST_F(UiManagerTest, RoundStartedNotificationShowsTheDuelOnlyWhileEnabled) {
    game->IsPVP = false;
    SetAllRoots(false);
    GameManager::OnRoundStarted.Raise();
    EXPECT_TRUE(Root("InGameCanvas").ActiveSelf());
    ui->SetEnabled(false);
    // Cleared again, because InGameCanvas is still on from the first event and would hide the fact
    // that a disabled controller does nothing.
    SetAllRoots(false);
    GameManager::OnRoundStarted.Raise();
    EXPECT_FALSE(Root("InGameCanvas").ActiveSelf());
}

// Walks one controller through a bet duel, a lost tournament and the next level. The steps build
// on each other, so their order matters.
TEST_F(UiManagerTest, FlowHandlersDriveTheMatchFlow) {
    // Enough for the minimum bet that the bet screen places.
    game->PlayerMoney = Money(1000);
    ui->SelectedPVPMode();
    EXPECT_TRUE(game->IsPVP);
    EXPECT_EQ(ArenaName(), "Arena1v1");
    EXPECT_TRUE(Root("BetCanvas").ActiveSelf());
    EXPECT_FALSE(Root("SpinAndTrophyButtonCanvas").ActiveSelf());
    ui->StartGame();
    EXPECT_TRUE(game->IsGameStarted);
    EXPECT_EQ(game->Round, 1);
    EXPECT_TRUE(Root("InGameCanvas").ActiveSelf());
    EXPECT_EQ(Label(&UiManager::RoundText).Text(), "ROUND ONE");

    ui->SelectedTournamentMode();
    EXPECT_TRUE(Root("TournamentLevelSelectCanvas").ActiveSelf());
    game->Match = 0;
    // Puts the game into a tournament first, so that the restart after a failure has a match to
    // end.
    game->Tournament();
    ui->TournamentFailedRestart();
    // The failed tournament is recorded as a loss and the arena goes back to the start, while the
    // player returns to the level selection and not to the start screen.
    EXPECT_EQ(game->GameState, eGameState::GameOver);
    EXPECT_TRUE(storage->LostLastMatch());
    EXPECT_EQ(ArenaName(), "ArenaStart");
    EXPECT_EQ(ActiveRoots().count("TournamentLevelSelectCanvas"), 1u);

    // Kept for comparison, so the test does not depend on the level that the storage starts with.
    const int32_t level = storage->CurrentLevel();
    ui->TapToLoadNextLevel();
    EXPECT_EQ(storage->CurrentLevel(), level + 1);
    EXPECT_TRUE(Root("StartScreenCanvas").ActiveSelf());
}

TEST_F(UiManagerTest, CountryNameGoesToBothTournamentLabels) {
    game->SelectedCountryName = "Brigadoon";
    ui->UpdateCountryName();
    EXPECT_EQ(Label(&UiManager::CountryNameTextRoundWin).Text(), "Brigadoon");
    // One call fills both labels, so the round win panel and the top bar cannot show different
    // countries.
    EXPECT_EQ(Label(&UiManager::CountryNameTopUI).Text(), "Brigadoon");
}

TEST_F(UiManagerTest, ClosingWheelOrChestsShowsAnInterstitialOnlyWhenAdsAreAggressive) {
    RecordingAdapter adapter;
    adapter.Install(world);
    ui->HappyWheelUI();
    // Taken as the reference for the last check, in which the close methods must leave the roots
    // as they are.
    const Names shown = ActiveRoots();
    ui->CloseHappyWheelScreen();
    ui->CloseChestsScreen();
    EXPECT_TRUE(adapter.InterstitialPlacements.empty());
    // Changed while the controller is live: the setting is read when a screen is closed, so the
    // same two calls now ask for an ad.
    config->Ads.IsAdsAggressive = true;
    ui->CloseHappyWheelScreen();
    ui->CloseChestsScreen();
    // One entry for each close method; both request their interstitial under the placement "None".
    EXPECT_EQ(adapter.InterstitialPlacements, (std::vector<std::string>{"None", "None"}));
    EXPECT_TRUE(adapter.RewardVideos.empty());
    EXPECT_EQ(ActiveRoots(), shown) << "closing switches no screen";
}

} // namespace
