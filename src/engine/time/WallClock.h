#pragma once

#include <atomic>
#include <cstdint>

#include "engine/time/DateTime.h"

namespace engine {

// The local date and time of day. By default it reads the machine's clock; tests and repeatable
// runs fix it to a chosen moment and move it by hand or with the frames (Advance).
class WallClock {
public:
    DateTime Now() const;

    void SetFixed(DateTime i_Now);
    void UseSystemClock();
    bool IsFixed() const { return m_Fixed.load(); }
    // Moves a fixed clock forward (or back, with a negative value); no effect on the system clock.
    void Advance(double i_Seconds);
    // A fixed clock that follows the frames moves on by each frame's real length, so repeatable
    // runs see time pass without reading the machine's clock.
    void SetFollowsFrames(bool i_Follows) { m_FollowsFrames.store(i_Follows); }
    bool FollowsFrames() const { return m_FollowsFrames.load(); }

private:
    std::atomic<bool> m_Fixed{false};
    std::atomic<int64_t> m_FixedTicks{0};
    std::atomic<bool> m_FollowsFrames{false};
};

} // namespace engine
