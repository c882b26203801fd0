// Bet duels played through the screens' handlers, checking the stored money after every outcome.
#include <gtest/gtest.h>

#include <memory>

#include "common/ShippedStartScene.h"
#include "app/App.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "game/MoneyConverter.h"
#include "ui/UiManager.h"

namespace {

class BetDuelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A seasoned player: no name screen, and enough money for doubled stakes.
        world = shipped::StartScene(1234, "Tester", 50);
        ui = UiManager::Instance.Get();
        game = GameManager::Instance();
        GameManager::OnMoneyChanged.Subscribe([this] {
            if (game->PlayerMoney.Sextillion < 0) wentNegative = true;
        });
        Run(1.0f);
    }
    void TearDown() override {
        world.reset();
        engine::Log::SetEnabled(true);
    }

    void Run(float i_Seconds) {
        for (int i = 0; i < static_cast<int>(i_Seconds / App::k_HeadlessFrame); ++i) world->Step(App::k_HeadlessFrame);
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& i_Root) { return i_Root && i_Root->ActiveInHierarchy(); }

    MoneyConverter Stored() {
        return StorageManager::Instance()->LoadMoney();
    }

    bool PlayDuel() { return shipped::PlayDuel(*world); }

    std::unique_ptr<engine::World> world;
    UiManager* ui = nullptr;
    GameManager* game = nullptr;
    bool wentNegative = false;
};

TEST_F(BetDuelTest, ClaimsDoublesAndLossesMoveTheStoredMoneyExactly) {
    int wins = 0;
    int doubles = 0;
    for (int duel = 0; duel < 30 && (wins < 2 || doubles < 1); ++duel) {
        ui->SelectedPVPMode();
        Run(0.5f);
        ASSERT_TRUE(Shown(ui->BetCanvas));
        const MoneyConverter before = Stored();
        MoneyConverter base = before;
        const MoneyConverter bet = game->Bet.BetAmount();
        const MoneyConverter win = game->Bet.AmountToWin(game->SetNumberOfPlayers);
        ui->StartGame();
        ASSERT_TRUE(PlayDuel());
        if (Shown(ui->GameLostCanvas)) {
            ui->TapToRestartLevel(); // giving up: the stake is lost only now
            Run(1.0f);
            EXPECT_TRUE(MoneyConverter::IsEqual(Stored(), MoneyConverter::Substarction(base, bet)));
            continue;
        }
        if (wins == 1 && doubles == 0) {
            // Double or nothing: the win just made is the stake and the duel replays at once.
            ++doubles;
            ui->Double();
            EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.BetAmount(), win));
            EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.WinAmount(), MoneyConverter())) << "the replay is open again";
            EXPECT_TRUE(Shown(ui->InGameCanvas));
            base = Stored();
            // The win stays in the balance, staked like any bet.
            EXPECT_TRUE(MoneyConverter::IsEqual(base, MoneyConverter::Addition(MoneyConverter::Substarction(before, bet), win)));
            ASSERT_TRUE(PlayDuel());
            if (Shown(ui->GameLostCanvas)) {
                // A lost double leaves the balance before the first duel less the first bet.
                ui->TapToRestartLevel();
                Run(1.0f);
                EXPECT_TRUE(MoneyConverter::IsEqual(Stored(), MoneyConverter::Substarction(before, bet)));
                continue;
            }
        }
        ++wins;
        // The win is paid when it happens, with the stake taken back out of it; the claim then
        // counts the balance up on screen and completes the level.
        const MoneyConverter stake = game->Bet.BetAmount();
        const MoneyConverter won = game->Bet.WinAmount();
        const MoneyConverter expected = MoneyConverter::Addition(MoneyConverter::Substarction(base, stake), won);
        EXPECT_TRUE(MoneyConverter::IsEqual(Stored(), expected)) << Stored().GetString() << " vs " << expected.GetString();
        ui->PvpLevelCompletedClaim();
        Run(6.0f);
        EXPECT_TRUE(Shown(ui->StartScreenCanvas));
        EXPECT_TRUE(MoneyConverter::IsEqual(Stored(), expected)) << Stored().GetString();
        EXPECT_TRUE(MoneyConverter::IsEqual(game->Bet.BetAmount(), MoneyConverter()));
    }
    EXPECT_GE(wins, 2);
    EXPECT_EQ(doubles, 1);
    EXPECT_FALSE(wentNegative);
}

} // namespace
