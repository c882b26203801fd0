/*
 * Checks the time types and the seeded random generator. Calendar dates convert to fields and
 * back, the wall clock can be pinned and moved by hand, and the frame clock keeps scaled game time
 * apart from real time. The random test replays a seed, then checks the bounds and evenness of the
 * draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/random/Random.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

using namespace engine;

namespace {

TEST(DateTimeTest, CivilFieldsRoundTripAndDifferences) {
    struct Case { int y, mo, d, h, mi, s; };
    for (Case c : {Case{1, 1, 1, 0, 0, 0}, Case{1970, 1, 1, 0, 0, 0}, Case{2020, 2, 29, 21, 16, 51},
                   Case{2026, 12, 23, 23, 59, 59}, Case{9999, 12, 31, 23, 59, 59}}) {
        const DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
    }
    const DateTime a = DateTime::FromCivil(2024, 2, 28, 12);
    const DateTime b = DateTime::FromCivil(2024, 3, 1, 12);
    EXPECT_DOUBLE_EQ(b.SecondsSince(a), 2 * 86400.0); // leap day in between
    EXPECT_EQ(a.AddSeconds(2 * 86400.0), b);
    EXPECT_EQ(DateTime::MinValue(), DateTime::FromCivil(1, 1, 1));
    // Adding past the last moment stays there and does not wrap.
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(10), DateTime::MaxValue());
}

TEST(WallClockTest, FixedClockCanBeSetAndMoved) {
    WallClock clock;
    const DateTime start = DateTime::FromCivil(2026, 12, 23, 10, 0, 0);
    clock.SetFixed(start);
    // A fixed clock stands still between calls, so exact equality holds until Advance moves it.
    EXPECT_EQ(clock.Now(), start);
    clock.Advance(24 * 3600.0);
    EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 12, 24, 10, 0, 0));
    clock.UseSystemClock();
    EXPECT_GT(clock.Now().Year(), 2000);
}

TEST(ClockTest, GameTimeFollowsScaleWhileRealTimeDoesNot) {
    Clock clock;
    clock.SetTimeScale(2);
    clock.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(clock.FrameDelta(), 0.2f);
    EXPECT_NEAR(clock.GameTime(), 0.2, 1e-6);
    EXPECT_NEAR(clock.RealTime(), 0.1, 1e-6);
    // Physics steps follow scaled time: 0.1 s at scale 2 is 0.2 s of game time, which makes ten
    // steps of 0.02 s.
    EXPECT_EQ(clock.TakePhysicsSteps(), 10);
    clock.BeginFrame(5.0f); // a long stall counts as the longest accepted frame
    EXPECT_NEAR(clock.RealFrameDelta(), Clock::k_MaxFrameDelta, 1e-6);
}

TEST(RandomTest, SameSeedReplaysAndRangesHoldTheirBounds) {
    Random::Seed(42);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(-1.0f, 1.0f));
    Random::Seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(-1.0f, 1.0f), first[static_cast<std::size_t>(i)]);

    std::map<int, int> counts;
    for (int i = 0; i < 60000; ++i) {
        // The integer Range leaves out its upper bound, while RangeInclusive can return it.
        const int v = Random::Range(0, 6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ++counts[v];
        const int w = Random::RangeInclusive(3, 5);
        ASSERT_GE(w, 3);
        ASSERT_LE(w, 5);
        const Vec3 p = Random::InsideUnitSphere();
        ASSERT_LE(Vec3::Dot(p, p), 1.0f);
    }
    // Six values over 60000 draws average 10000 each. A value that never came up has no entry
    // here, but the other five would then average 12000 and fail.
    for (auto [v, n] : counts) EXPECT_NEAR(n, 10000, 600) << v;
    EXPECT_EQ(Random::Range(5, 5), 5);
}

} // namespace
