/*
 * Keeps a bet and the win derived from it, with all arithmetic left to MoneyConverter. DecideWin
 * must come before TripleWin or StakeWin, since both work on the win already stored.
 */
#include "game/BetSession.h"

MoneyConverter BetSession::AmountToWin(int32_t i_Multiplier) const {
    return MoneyConverter::Multiply(m_BetAmount, i_Multiplier);
}

bool BetSession::RaiseBet(const MoneyConverter& i_Step, const MoneyConverter& i_Balance) {
    const MoneyConverter raised = MoneyConverter::Addition(m_BetAmount, i_Step);
    // The new bet is computed aside and stored after both checks, so a refused step leaves the old
    // one.
    if (MoneyConverter::IsEqual(i_Step, MoneyConverter()) || !MoneyConverter::Compare(i_Balance, raised)) return false;
    m_BetAmount = raised;
    return true;
}

bool BetSession::LowerBet(const MoneyConverter& i_Step, const MoneyConverter& i_Minimum) {
    const MoneyConverter lowered = MoneyConverter::Substarction(m_BetAmount, i_Step);
    if (MoneyConverter::IsEqual(i_Step, MoneyConverter()) || !MoneyConverter::Compare(lowered, i_Minimum)) return false;
    m_BetAmount = lowered;
    return true;
}

const MoneyConverter& BetSession::DecideWin(int32_t i_Multiplier) {
    m_WinAmount = MoneyConverter::Multiply(m_BetAmount, i_Multiplier);
    return m_WinAmount;
}

void BetSession::TripleWin() { m_WinAmount = MoneyConverter::Multiply(m_WinAmount, 3); }

void BetSession::StakeWin(const MoneyConverter& i_Balance) {
    // The bet takes the win before the win is zeroed. With a win of 600 and a balance of 500 the
    // next stake is 500.
    m_BetAmount = MoneyConverter::Compare(i_Balance, m_WinAmount) ? m_WinAmount : i_Balance;
    m_WinAmount = MoneyConverter();
}

void BetSession::Clear() {
    m_BetAmount = MoneyConverter();
    m_WinAmount = MoneyConverter();
}
