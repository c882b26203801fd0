// The debug reset keys (R, Shift+R) end whatever is going on; afterwards the balance shown on the
// start screen is the stored balance, and nothing of the abandoned game comes back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/ShippedStartScene.h"
#include "duel/GameManager.h"
#include "duel/InputManager.h"
#include "engine/log/Log.h"
#include "frame/StorageManager.h"
#include "game/MoneyConverter.h"
#include "ui/UiManager.h"

namespace {

std::string StoredBalance() {
    return "$" + StorageManager::Instance()->LoadMoney().GetString();
}

struct ResetCase {
    const char* Name;
    bool Shift;
    std::function<void(engine::World&, UiManager&, GameManager&)> Before;
};

TEST(DebugResetTest, TheBalanceShownAfterAResetIsTheStoredOne) {
    const ResetCase cases[] = {
        {"bet raised on the bet screen", false,
         [](engine::World&, UiManager& ui, GameManager&) {
             ui.SelectedPVPMode();
             ui.MoneyPlus();
             ui.MoneyPlus();
         }},
        {"in the middle of a bet duel", true,
         [](engine::World& w, UiManager& ui, GameManager&) {
             ui.SelectedPVPMode();
             ui.MoneyPlus();
             ui.StartGame();
             shipped::Run(w, 0.5f);
         }},
        {"a won duel waiting for its screen", false,
         [](engine::World& w, UiManager& ui, GameManager& g) {
             ui.SelectedPVPMode();
             ui.MoneyPlus();
             ui.StartGame();
             shipped::Run(w, 0.5f);
             // The win is booked, its screen comes after the configured delay.
             ASSERT_GE(g.PlayerList.size(), 2u);
             const MoneyConverter won = g.Bet.DecideWin(g.SetNumberOfPlayers);
             g.SubstractMoney(g.Bet.BetAmount());
             g.AddMoney(won);
             g.CallLater("LevelWonUI", 1.0f);
         }},
        {"extra cash counting up", false,
         [](engine::World& w, UiManager& ui, GameManager& g) {
             ui.RewardVideoPopUp();
             g.AddMoney(g.RewardAmount);
             ui.HideRewardVideoACanvas();
             shipped::Run(w, 0.6f);
         }},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto world = shipped::StartScene(41, "Tester", 2);
        shipped::Run(*world, 0.5f);
        UiManager& ui = *UiManager::Instance;
        GameManager& game = *GameManager::Instance();
        c.Before(*world, ui, game);
        world->FindComponent<InputManager>()->HandleDebugKeys(c.Shift, true);
        shipped::Run(*world, 0.1f);
        ASSERT_TRUE(shipped::Shown(ui.StartScreenCanvas));
        EXPECT_EQ(ui.OwnedMoney->Text(), StoredBalance());
        // Later, nothing of the abandoned game changes it or brings its screens back.
        shipped::Run(*world, 4.0f);
        EXPECT_TRUE(shipped::Shown(ui.StartScreenCanvas));
        EXPECT_FALSE(shipped::Shown(ui.GameWonCanvas));
        EXPECT_EQ(ui.OwnedMoney->Text(), StoredBalance());
    }
    engine::Log::SetEnabled(true);
}

} // namespace
