/*
 * Checks the money side of a duel: changing the bet, deciding the win and staking that win again.
 * A session holds a bet and a decided win; raising and lowering touch the bet alone, DecideWin
 * fixes the win from it, and StakeWin turns the win into the next bet. Amounts are written as
 * plain coins and split into money groups by a helper.
 */
#include "game/BetSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Splits an amount over the two lowest groups: 1050 becomes 1 Kilos and 50 Coins. It suits amounts
// from 0 to 999999, as larger ones would push Kilos past 999.
MoneyConverter Coins(int32_t i_Amount) {
    return MoneyConverter(0, 0, 0, 0, 0, 0, i_Amount / 1000, i_Amount % 1000);
}

bool Is(const MoneyConverter& i_Amount, int32_t i_Coins) { return MoneyConverter::IsEqual(i_Amount, Coins(i_Coins)); }

TEST(BetSessionTest, StepsAreAcceptedOnlyWithinTheBalanceAndAboveTheMinimum) {
    struct Case {
        const char* Name;
        int32_t Bet;
        std::function<bool(BetSession&)> Step;
        bool Accepted;
        int32_t After;
    };
    // The steps below capture these two by reference, so they have to outlive the table.
    const MoneyConverter balance = Coins(1000);
    const MoneyConverter minimum = Coins(100);
    // Both limits are inclusive: 990 + 10 reaches 1000 and passes, while 995 + 10 would be 1005
    // and is refused. A refused step leaves the bet alone instead of moving it to the limit.
    // Lowering 1050 by 100 has to borrow from Kilos to give 950.
    const std::vector<Case> cases = {
        {"raise within the balance", 500, [&](BetSession& s) { return s.RaiseBet(Coins(10), balance); }, true, 510},
        {"raise to exactly the balance", 990, [&](BetSession& s) { return s.RaiseBet(Coins(10), balance); }, true, 1000},
        {"raise past the balance", 995, [&](BetSession& s) { return s.RaiseBet(Coins(10), balance); }, false, 995},
        {"raise by nothing", 500, [&](BetSession& s) { return s.RaiseBet(MoneyConverter(), balance); }, false, 500},
        {"lower to exactly the minimum", 110, [&](BetSession& s) { return s.LowerBet(Coins(10), minimum); }, true, 100},
        {"lower below the minimum", 105, [&](BetSession& s) { return s.LowerBet(Coins(10), minimum); }, false, 105},
        {"lower by nothing", 500, [&](BetSession& s) { return s.LowerBet(MoneyConverter(), minimum); }, false, 500},
        {"lower across a group", 1050, [&](BetSession& s) { return s.LowerBet(Coins(100), minimum); }, true, 950},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BetSession session;
        session.SetBet(Coins(c.Bet));
        EXPECT_EQ(c.Step(session), c.Accepted);
        EXPECT_TRUE(Is(session.BetAmount(), c.After)) << session.BetAmount().GetString();
        EXPECT_TRUE(Is(session.WinAmount(), 0)) << "a step decides nothing";
    }
}

TEST(BetSessionTest, TheWinIsDecidedOnceAndDoesNotFollowTheBetAfterwards) {
    BetSession session;
    session.SetBet(Coins(100));
    EXPECT_TRUE(Is(session.AmountToWin(3), 300));
    EXPECT_TRUE(Is(session.AmountToWin(1), 100)) << "a multiplier below 2 pays the bet";
    EXPECT_TRUE(Is(session.WinAmount(), 0)) << "nothing is won while the duel is open";

    EXPECT_TRUE(Is(session.DecideWin(3), 300));
    EXPECT_TRUE(Is(session.WinAmount(), 300));
    // The new bet changes only what a further win would pay, 200 * 3 = 600; the 300 already
    // decided stays.
    session.SetBet(Coins(200));
    EXPECT_TRUE(Is(session.WinAmount(), 300)) << "the decided win stays as it was paid";
    EXPECT_TRUE(Is(session.AmountToWin(3), 600));

    // Triples the decided win, 300 * 3 = 900, and takes no account of the bet of 200.
    session.TripleWin();
    EXPECT_TRUE(Is(session.WinAmount(), 900));
    session.Clear();
    EXPECT_TRUE(Is(session.BetAmount(), 0));
    EXPECT_TRUE(Is(session.WinAmount(), 0));
}

TEST(BetSessionTest, DoubleOrNothingStakesTheWinHeldToTheBalanceAndReopensTheDuel) {
    struct Case {
        const char* Name;
        int32_t Balance;
        int32_t Stake;
    };
    // Bet 100 at three players wins 300.
    for (const Case& c : {Case{"the balance holds the win", 1200, 300}, Case{"exactly the win", 300, 300},
                          Case{"the balance is short", 250, 250}}) {
        SCOPED_TRACE(c.Name);
        BetSession session;
        session.SetBet(Coins(100));
        session.DecideWin(3);
        // The stake is the smaller of the win and the balance: a win of 300 against a balance of
        // 250 stakes 250. The replay at three players then pays 750.
        session.StakeWin(Coins(c.Balance));
        EXPECT_TRUE(Is(session.BetAmount(), c.Stake)) << session.BetAmount().GetString();
        EXPECT_TRUE(Is(session.WinAmount(), 0)) << "the replay is open";
        EXPECT_TRUE(Is(session.DecideWin(3), c.Stake * 3));
    }
}

} // namespace
