#pragma once

#include <cstdint>

#include "game/MoneyConverter.h"

// The money side of one bet duel: the stake the player sets on the bet screen and the win the
// duel pays once it is decided. The screens change the bet through it and mirror it in their
// labels; the match flow decides the win, pays it and ends the session.
class BetSession {
public:
    // The current bet.
    [[nodiscard]] const MoneyConverter& BetAmount() const { return m_BetAmount; }
    // The amount won: set when the duel is won (and tripled by the triple claim), zero while the
    // duel is still open.
    [[nodiscard]] const MoneyConverter& WinAmount() const { return m_WinAmount; }
    // What winning would pay at the current bet: the bet times the payout multiplier.
    [[nodiscard]] MoneyConverter AmountToWin(int32_t i_Multiplier) const;

    // Replaces the bet, as the bet screen does when it opens or goes all in.
    void SetBet(const MoneyConverter& i_Amount) { m_BetAmount = i_Amount; }
    // Raises the bet by a step that is not zero and still leaves the bet within the balance;
    // returns whether it did.
    bool RaiseBet(const MoneyConverter& i_Step, const MoneyConverter& i_Balance);
    // Lowers the bet by a step that is not zero and keeps the bet at the minimum or above;
    // returns whether it did.
    bool LowerBet(const MoneyConverter& i_Step, const MoneyConverter& i_Minimum);

    // Decides the win of a won duel: the bet times the payout multiplier. Returns the win.
    const MoneyConverter& DecideWin(int32_t i_Multiplier);
    // Triples the decided win.
    void TripleWin();
    // Double or nothing: the next duel stakes the win just made, held to the balance, and is
    // open again.
    void StakeWin(const MoneyConverter& i_Balance);

    // Ends the session: bet and win become zero.
    void Clear();

private:
    MoneyConverter m_BetAmount;
    MoneyConverter m_WinAmount;
};
