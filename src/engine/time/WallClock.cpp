/*
 * Serves the current local time, either from the system clock or from a stored tick count that
 * only explicit calls change.
 */
#include "engine/time/WallClock.h"

#include <chrono>

namespace engine {

DateTime WallClock::Now() const {
    if (m_Fixed.load()) return DateTime::FromTicks(m_FixedTicks.load());
    return DateTime::FromSystemLocal(std::chrono::system_clock::now());
}

void WallClock::SetFixed(DateTime i_Now) {
    // Ticks go first, so a reader that sees the flag finds them set.
    m_FixedTicks.store(i_Now.Ticks());
    m_Fixed.store(true);
}

void WallClock::UseSystemClock() { m_Fixed.store(false); }

void WallClock::Advance(double i_Seconds) {
    if (!m_Fixed.load()) return;
    m_FixedTicks.store(DateTime::FromTicks(m_FixedTicks.load()).AddSeconds(i_Seconds).Ticks());
}

} // namespace engine
