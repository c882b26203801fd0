// The money pile and the note burst in the game's own start scene, driven through the screen
// controller's bet and claim operations.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/ShippedStartScene.h"
#include "content/MoneyPileBuilder.h"
#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/ColliderShape.h"
#include "engine/render/MeshShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameConfig.h"
#include "game/GameSettings.h"
#include "game/MoneyConverter.h"
#include "meta/MoneyFx.h"
#include "meta/MoneyStack.h"
#include "ui/UiManager.h"

namespace {

// Positions read back through a chain of parents may differ in the last bits.
void ExpectAt(engine::Vec3 i_Actual, engine::Vec3 i_Expected) {
    EXPECT_NEAR(i_Actual.x, i_Expected.x, 1e-3f);
    EXPECT_NEAR(i_Actual.y, i_Expected.y, 1e-3f);
    EXPECT_NEAR(i_Actual.z, i_Expected.z, 1e-3f);
}

class MoneyPileFlowTest : public ::testing::Test {
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override {
        world = shipped::StartScene(77, "Tester", 50); // a balance of $50K
        ui = UiManager::Instance.Get();
        game = GameManager::Instance();
        Run(0.5f);
    }
    void TearDown() override {
        world.reset();
        GameConfig::SetInstance(nullptr);
        GameSettings::SetInstance(nullptr);
        engine::Log::SetEnabled(true);
    }

    void Run(float i_Seconds) {
        for (int i = 0; i < static_cast<int>(i_Seconds / k_Frame); ++i) world->Step(k_Frame);
    }

    // The pile the screen controller holds, checked to lie on the current arena's table.
    MoneyStack& Pile() const {
        MoneyStack* stack = ui->MoneyStack.Get();
        EXPECT_NE(stack, nullptr);
        EXPECT_TRUE(game->CurrentLevel && stack->Object().IsDescendantOf(*game->CurrentLevel));
        return *stack;
    }
    static int Shown(const engine::Ref<engine::SceneObject>& i_Pool) {
        int shown = 0;
        for (std::size_t i = 0; i < i_Pool->ChildCount(); ++i) shown += i_Pool->Child(i).ActiveSelf() ? 1 : 0;
        return shown;
    }

    // Holds a bet control for i_Seconds; every frame the bet moved, the pile moved by one bundle the
    // same way. Returns how many steps were taken.
    int Hold(void (UiManager::*i_Trigger)(bool), float i_Seconds) {
        MoneyStack& pile = Pile();
        MoneyConverter bet = game->Bet.BetAmount();
        int shown = Shown(pile.SmallBills);
        int steps = 0;
        auto check = [&] {
            const bool up = !MoneyConverter::IsEqual(bet, game->Bet.BetAmount()) && MoneyConverter::Compare(game->Bet.BetAmount(), bet);
            const bool down = !MoneyConverter::IsEqual(bet, game->Bet.BetAmount()) && !up;
            const int expected = shown + (up ? 1 : 0) - (down ? 1 : 0);
            EXPECT_EQ(Shown(pile.SmallBills), expected) << "bet " << game->Bet.BetAmount().GetString();
            steps += up || down ? 1 : 0;
            bet = game->Bet.BetAmount();
            shown = Shown(pile.SmallBills);
        };
        (ui->*i_Trigger)(true);
        check();
        for (int i = 0; i < static_cast<int>(i_Seconds / k_Frame); ++i) {
            world->Step(k_Frame);
            check();
        }
        (ui->*i_Trigger)(false);
        return steps;
    }

    std::unique_ptr<engine::World> world;
    UiManager* ui = nullptr;
    GameManager* game = nullptr;
};

TEST_F(MoneyPileFlowTest, ThePileGrowsWithTheBetAndShrinksWithIt) {
    EXPECT_TRUE(Pile().StartScreen) << "the start table's pile";
    ui->SelectedPVPMode();
    MoneyStack& pile = Pile();
    EXPECT_FALSE(pile.StartScreen);
    EXPECT_EQ(Shown(pile.SmallBills), 1) << "the minimum bet is on the table";
    EXPECT_EQ(Shown(pile.BigMoney), 0);

    const int raised = Hold(&UiManager::MoneyPlusTrigger, 1.0f);
    EXPECT_GE(raised, 5);
    EXPECT_EQ(Shown(pile.SmallBills), 1 + raised);
    const int split = Hold(&UiManager::MoneyFastMinusTrigger, 0.25f);
    EXPECT_GE(split, 1);
    const int lowered = Hold(&UiManager::MoneyMinusTrigger, 0.5f);
    EXPECT_GE(lowered, 2);
    EXPECT_EQ(Shown(pile.SmallBills), 1 + raised - split - lowered);
    EXPECT_EQ(Hold(&UiManager::MoneyFastPlusTrigger, 0.25f), 2);
}

TEST_F(MoneyPileFlowTest, AllInAndADoubledChangeOfOpponentsThrowTheStakeOnTheTable) {
    ui->SelectedPVPMode();
    ui->MoneyAllIn();
    Run(3.5f);
    EXPECT_EQ(Shown(Pile().SmallBills), 15) << "a stake in tens of thousands";

    // The double-or-nothing replay with more opponents: the new table gets the stake at once.
    game->IsDouble = true;
    game->SetNumberOfPlayers = 3;
    game->ChangeEnemyCount();
    MoneyStack& doubled = Pile();
    EXPECT_EQ(game->CurrentLevel->Name(), "Arena1v2");
    EXPECT_EQ(Shown(doubled.SmallBills), 1) << "the throw starts at once";
    Run(3.5f);
    EXPECT_EQ(Shown(doubled.SmallBills), 15);
}

// Double or nothing replays on a new table, and the stake lies on it.
TEST_F(MoneyPileFlowTest, ADoubledWinIsThrownOnTheNewTable) {
    ui->SelectedPVPMode();
    game->Bet.SetBet(MoneyConverter(0, 0, 0, 0, 0, 0, 30, 0));
    game->Bet.DecideWin(1); // a win of 30K
    ui->LevelWonUi();
    const engine::Ref<engine::SceneObject> before = game->CurrentLevel;
    ui->Double();
    MoneyStack& doubled = Pile();
    EXPECT_NE(game->CurrentLevel.Get(), before.Get()) << "a new arena";
    Run(3.5f);
    EXPECT_EQ(Shown(doubled.SmallBills), 15) << "a stake in tens of thousands";
}

TEST_F(MoneyPileFlowTest, TheCaseShowsInTournamentMatchesOnly) {
    MoneyStack& start = Pile();
    EXPECT_TRUE(start.SuitCase->ActiveSelf()) << "the start table keeps the case the scene gives it";
    ui->SelectedPVPMode();
    EXPECT_FALSE(Pile().SuitCase->ActiveSelf());
    game->Match = 0;
    game->Tournament();
    EXPECT_TRUE(Pile().SuitCase->ActiveSelf());
}

TEST_F(MoneyPileFlowTest, PilePiecesAreDrawnButStayOutOfThePhysics) {
    ui->SelectedPVPMode();
    ui->MoneyAllIn();
    Run(3.5f);
    MoneyStack& pile = Pile();
    std::vector<engine::MeshShape*> pieces;
    pile.Object().GetComponentsInChildren(pieces);
    ASSERT_GE(pieces.size(), 15u);
    std::vector<engine::ColliderShape*> colliders;
    pile.Object().GetComponentsInChildren(colliders);
    EXPECT_TRUE(colliders.empty()) << "no piece takes part in the physics";
    // A ray straight down through the heap meets the table under it.
    const engine::Vec3 top = pile.SmallBills->Child(pile.SmallBills->ChildCount() - 1).Position();
    const auto hit = engine::PhysicsWorld::Of(*world).RayCast(top + engine::Vec3{0.0f, 2.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 5.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider->Object().Name(), "Table");
}

TEST_F(MoneyPileFlowTest, ClaimsPlayTheNoteBurstFromTheirStart) {
    MoneyFx* fx = MoneyFx::Instance.Get();
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(fx->MoneyBills.size(), static_cast<std::size_t>(MoneyPileBuilder::k_Notes));

    // The bet win's claim: from a tenth of the screen's height above the win label.
    ui->SelectedPVPMode();
    game->Bet.SetBet(MoneyConverter(0, 0, 0, 0, 0, 0, 0, 300));
    game->Bet.DecideWin(1); // a win of 300
    game->PlayerMoney = MoneyConverter::Addition(game->PlayerMoney, game->Bet.WinAmount());
    ui->ClaimMoney();
    const engine::Vec3 label = ui->WinAmountText->Object().Position();
    for (const auto& bill : fx->MoneyBills) {
        EXPECT_TRUE(bill->Object().ActiveSelf());
        ExpectAt(bill->Object().Position(), (engine::Vec3{label.x, label.y + 192.0f, label.z}));
    }
    Run(2.2f);
    for (const auto& bill : fx->MoneyBills) EXPECT_FALSE(bill->Object().ActiveSelf()) << "landed";

    // A reward count-up: from the position its caller gives.
    const engine::Vec3 start{200.0f, 700.0f, 0.0f};
    ui->ClaimMoneyAmount(MoneyConverter(0, 0, 0, 0, 0, 0, 1, 0), nullptr, start);
    EXPECT_TRUE(fx->MoneyBills.front()->Object().ActiveSelf());
    ExpectAt(fx->MoneyBills.front()->Object().Position(), start);
}

} // namespace
