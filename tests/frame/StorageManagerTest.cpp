/*
 * Checks the stored player state and the two date text forms it relies on. Storage tests simulate
 * application launches: the fixture hands one in-memory store from world to world, sets the wall
 * clock, and brings the storage manager up again, so whatever happens at start-up happens in each
 * launch. Tests move the clock through m_Now before launching and look at the result through the
 * manager's properties or directly in the store. The date text tests need no world and compare
 * written text with what parsing gives back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "frame/DateTimeText.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "game/MoneyConverter.h"

using engine::DateTime;
using ZorvikSDKSlim::DateTimeText;

namespace {

// The fixed wall time the tests count from; keeping it constant makes elapsed days and seconds
// exact.
const DateTime k_Now = DateTime::FromCivil(2026, 12, 23, 14, 30, 5);

class StorageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>();
        world->MakeCurrent();
        world->Wall().SetFixed(k_Now);
    }
    // A launch: a fresh world over the same store, with the facade coming up as at start-up.
    StorageManager& Launch() {
        // The store has to be taken out before the next line replaces the world that owns it. The
        // first launch of a test may find no store and then starts with an empty one in memory.
        auto store = world->HasStore() ? world->ReleaseStore() : engine::KeyValueStore::InMemory();
        world = std::make_unique<engine::World>();
        world->MakeCurrent();
        // The clock must be set before the manager comes up, because start-up itself counts the
        // launch, notes the install date and compares advert times with now.
        world->Wall().SetFixed(m_Now);
        world->SetStore(std::move(store));
        // The reference belongs to the current world's manager, so a test must not use it after
        // calling Launch again.
        return *StorageManager::Instance();
    }
    std::unique_ptr<engine::World> world;
    DateTime m_Now = k_Now;
};

TEST_F(StorageManagerTest, FirstAndSecondLaunch) {
    StorageManager& first = Launch();
    EXPECT_EQ(first.GameLaunchCount(), 1);
    EXPECT_TRUE(first.IsFirstLaunch());
    EXPECT_EQ(first.DateInstalled(), "2026-12-23 14:30:05");
    EXPECT_EQ(first.DateInstalledElapsedDays(), 0);
    // Three days and five seconds later counts as 3 elapsed days: the remainder is dropped, and
    // the install date keeps its first value.
    m_Now = k_Now.AddSeconds(3 * 86400 + 5);
    StorageManager& second = Launch();
    EXPECT_EQ(second.GameLaunchCount(), 2);
    EXPECT_FALSE(second.IsFirstLaunch());
    EXPECT_EQ(second.DateInstalled(), "2026-12-23 14:30:05");
    EXPECT_EQ(second.DateInstalledElapsedDays(), 3);
}

TEST_F(StorageManagerTest, SavedMoneyLoadsBackEveryGroupAsItIsAndAFreshStoreHoldsOneThousand) {
    EXPECT_TRUE(MoneyConverter::IsEqual(Launch().LoadMoney(), MoneyConverter(0, 0, 0, 0, 0, 0, 1, 0)));

    // The constructor takes the groups from Sextillion down to Coins, so -3 is the Sextillion and
    // 5 the Coins. The negative group and the Kilos of 1000 would both change if saving carried
    // between groups.
    const MoneyConverter odd(-3, 999, 1, 0, 42, 7, 1000, 5); // stored as it is, not normalised
    StorageManager::Instance()->SaveMoney(odd);
    EXPECT_EQ(world->Store().GetInt("Coins", 0), 5);
    EXPECT_EQ(world->Store().GetInt("Kilos", 0), 1000);
    EXPECT_EQ(world->Store().GetInt("Million", 0), 7);
    EXPECT_EQ(world->Store().GetInt("Billion", 0), 42);
    EXPECT_EQ(world->Store().GetInt("Trillion", 0), 0);
    EXPECT_EQ(world->Store().GetInt("Quadrillion", 0), 1);
    EXPECT_EQ(world->Store().GetInt("Quintillion", 0), 999);
    EXPECT_EQ(world->Store().GetInt("Sextillion", 0), -3);
    EXPECT_TRUE(MoneyConverter::IsEqual(Launch().LoadMoney(), odd)) << "the next launch reads the same balance";
}

TEST_F(StorageManagerTest, FreshInstallDefaults) {
    StorageManager& s = Launch();
    EXPECT_EQ(s.Kilos(), 1);
    EXPECT_EQ(s.Coins(), 0);
    EXPECT_EQ(s.AvailableChest(), 1);
    EXPECT_EQ(s.PlayerName(), "Player");
    // This default is in the general form with AM or PM, while the advert time below uses the
    // sortable form; parsing has to accept both.
    EXPECT_EQ(s.TimeLastSpin(), "5/14/2020 9:16:51 PM");
    EXPECT_EQ(s.TournamentLevelsCount(), 20);
    EXPECT_EQ(s.HighScoreLevel(), 1);
    EXPECT_TRUE(s.IsVibrationOn());
    EXPECT_EQ(s.HappyWheelSpins(), GameConfig::Instance()->GamePlay.MaxHappyWheelSpinsStack);
    EXPECT_EQ(s.LastRewardVideoTimeStampString(), "1970-01-01 00:00:00");
}

TEST_F(StorageManagerTest, PerDayCountersResetOnlyAFullDayAfterTheLastAdvert) {
    struct Case { double SecondsLater; bool Resets; };
    // The middle row is 23:59:00 after the advert, at 14:29:05 on the next calendar day, and still
    // keeps the counts. Passing midnight is therefore not enough; the full 86400 seconds must have
    // gone by.
    for (Case c : {Case{86400, true}, Case{86400 - 60, false}, Case{2 * 86400, true}}) {
        // Each row starts from an empty store, so the launch count and resets of the row before
        // cannot leak into it.
        world->Store().DeleteAll();
        // The values go straight into the store ahead of the launch, since the reset under test
        // takes place while the manager comes up.
        world->Store().SetString("LastRewardVideoTimeStampString", DateTimeText::FormatSortable(k_Now));
        world->Store().SetInt("TotalVideosWatchedInDay", 4);
        world->Store().SetString("LastInterstitialTimeStampString", DateTimeText::FormatSortable(k_Now));
        world->Store().SetInt("TotalInterstitialViewedInDay", 3);
        m_Now = k_Now.AddSeconds(c.SecondsLater);
        StorageManager& s = Launch();
        EXPECT_EQ(s.TotalVideosWatchedInDay(), c.Resets ? 0 : 4) << c.SecondsLater;
        EXPECT_EQ(s.TotalInterstitialViewedInDay(), c.Resets ? 0 : 3) << c.SecondsLater;
        EXPECT_EQ(s.LastRewardVideoTimeStampString(),
                  c.Resets ? "1970-01-01 00:00:00" : DateTimeText::FormatSortable(k_Now));
    }
}

TEST_F(StorageManagerTest, LevelAndAttemptCounters) {
    StorageManager& s = Launch();
    s.SetCurrentLevel(5);
    // An attempt is counted when the session count goes from 0 to 1; setting 1 a second time below
    // leaves the total at 1.
    s.SetGameOverSessionAttempts(0);
    s.SetGameOverSessionAttempts(1);
    EXPECT_EQ(s.CurrentLevelAttempts(), 1);
    EXPECT_EQ(s.TotalAttempts(), 1);
    EXPECT_FALSE(s.IsFirstAttempt());
    s.SetGameOverSessionAttempts(1);
    EXPECT_EQ(s.TotalAttempts(), 1);
    s.SetCurrentLevel(5);
    EXPECT_EQ(s.CurrentLevelAttempts(), 1); // same level keeps its attempts
    s.SetCurrentLevel(3);
    EXPECT_EQ(s.CurrentLevelAttempts(), 0); // a different level, even lower, clears them
    EXPECT_EQ(s.HighScoreLevel(), 5);       // and the high level never goes down
    s.SetCurrentScore(7);
    s.SetCurrentScore(2);
    EXPECT_EQ(s.HighScore(), 7);
}

TEST_F(StorageManagerTest, TimeSinceAdvertsSaturates) {
    StorageManager& s = Launch();
    s.SetLastRewardVideoTimeStamp(k_Now);
    EXPECT_EQ(s.TimeFromLastRewardVideo(), 1); // right after a video: 1, never 0
    s.SetLastInterstitialTimeStamp(k_Now.AddSeconds(60));
    EXPECT_EQ(s.TimeFromLastInterstitial(), std::numeric_limits<int32_t>::max()); // in the future
    s.SetLastInterstitialTimeStamp(k_Now.AddSeconds(-90));
    EXPECT_EQ(s.TimeFromLastInterstitial(), 90);
    // Counted from the earliest time, the seconds up to 2026 are far more than 32 bits hold, so
    // the result stops at the largest value. From 1970 they come to about 1.8 billion, which still
    // fits below 2147483647.
    s.SetLastRewardVideoTimeStampString("not a date");
    EXPECT_EQ(s.TimeFromLastRewardVideo(), std::numeric_limits<int32_t>::max()); // parses as the earliest time
    s.SetLastRewardVideoTimeStamp(DateTime::FromCivil(1970, 1, 1)); // a reset: decades ago, still in range
    EXPECT_EQ(s.TimeFromLastRewardVideo(), static_cast<int32_t>(k_Now.SecondsSince(DateTime::FromCivil(1970, 1, 1))));
}

TEST_F(StorageManagerTest, StoredBooleansAreTrueOnlyForOne) {
    StorageManager& s = Launch();
    // Only a stored 1 means true, so a 2 reads as false rather than as any non-zero value would in
    // C++.
    world->Store().SetInt("IsSFXMuted", 2);
    EXPECT_FALSE(s.IsSFXMuted());
    s.SetIsSFXMuted(true);
    EXPECT_EQ(world->Store().GetInt("IsSFXMuted", 0), 1);
    world->Store().SetInt("IsVibrationOn", 0);
    EXPECT_FALSE(s.IsVibrationOn());
}

TEST_F(StorageManagerTest, InstallDateUnsetGivesMinusOneDays) {
    StorageManager& s = Launch();
    s.SetDateInstalled("UnSet");
    EXPECT_EQ(s.DateInstalledElapsedDays(), -1);
}

TEST(DateTimeTextTest, BothFormsWriteAndReadBack) {
    struct Case { DateTime Time; const char* Sortable; const char* General; };
    // The rows cover the turns of the 12-hour clock: hour 21 becomes 9 PM, hour 0 becomes 12 AM
    // and hour 12 stays 12 PM.
    const Case cases[] = {
        {DateTime::FromCivil(2020, 5, 14, 21, 16, 51), "2020-05-14 21:16:51", "5/14/2020 9:16:51 PM"},
        {DateTime::FromCivil(2026, 1, 2, 0, 5, 9), "2026-01-02 00:05:09", "1/2/2026 12:05:09 AM"},
        {DateTime::FromCivil(2026, 12, 31, 12, 0, 0), "2026-12-31 12:00:00", "12/31/2026 12:00:00 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeText::FormatSortable(c.Time), c.Sortable);
        EXPECT_EQ(DateTimeText::FormatGeneral(c.Time), c.General);
        EXPECT_EQ(DateTimeText::Parse(c.Sortable), c.Time);
        EXPECT_EQ(DateTimeText::Parse(c.General), c.Time);
    }
    // Parsing takes the whole text or nothing: a month 13, 29 February in a common year, hour 13
    // beside PM and trailing words all give no value instead of a corrected date.
    for (const char* bad : {"", "UnSet", "2020-13-01 00:00:00", "2021-02-29 10:00:00", "5/14/2020 13:00:00 PM",
                            "2020-05-14 21:16:51 extra"})
        EXPECT_FALSE(DateTimeText::Parse(bad).has_value()) << bad;
}

TEST_F(StorageManagerTest, CountersStopAtTheLargestValue) {
    constexpr int32_t k_Max = std::numeric_limits<int32_t>::max();
    StorageManager& first = Launch();
    // The launch below would add one to this count, and the lost attempt one to each of the
    // others; at the limit they must hold still instead of overflowing.
    first.SetGameLaunchCount(k_Max);
    first.SetCurrentLevelAttempts(k_Max);
    first.SetTotalAttempts(k_Max);
    StorageManager& s = Launch();
    EXPECT_EQ(s.GameLaunchCount(), k_Max);
    s.SetGameOverSessionAttempts(1);
    EXPECT_EQ(s.CurrentLevelAttempts(), k_Max);
    EXPECT_EQ(s.TotalAttempts(), k_Max);
}

TEST(DateTimeTextTest, EveryWrittenTextReadsBack) {
    // What each form reads back: the time within the representable range, to the second.
    const auto expected = [](DateTime i_Time) {
        const DateTime in = std::clamp(i_Time, DateTime::MinValue(), DateTime::MaxValue());
        // A tick is a millisecond, so dividing and multiplying by 1000 drops the part of a second
        // that neither text form carries: 23:59:59.999 reads back as 23:59:59. The clamp comes
        // first because times outside the range are written as its nearest end.
        return DateTime::FromTicks(in.Ticks() / 1000 * 1000);
    };
    const DateTime times[] = {
        DateTime::MinValue(),
        DateTime::FromCivil(1, 1, 1, 13, 0, 0),
        DateTime::FromCivil(999, 12, 31, 23, 59, 59, 999),
        DateTime::FromCivil(1970, 1, 1),
        DateTime::FromCivil(2024, 2, 29, 0, 0, 0, 500),
        DateTime::MaxValue(),
        DateTime::FromTicks(-1),
        DateTime::FromTicks(-86'400'000LL * 400),
        DateTime::FromTicks(DateTime::MaxValue().Ticks() + 86'400'000LL * 400),
        DateTime::FromCivil(10000, 1, 1),
    };
    for (const DateTime t : times) {
        SCOPED_TRACE(t.Ticks());
        const std::string sortable = DateTimeText::FormatSortable(t);
        const std::string general = DateTimeText::FormatGeneral(t);
        EXPECT_EQ(DateTimeText::Parse(sortable), expected(t)) << sortable;
        EXPECT_EQ(DateTimeText::Parse(general), expected(t)) << general;
    }
    // The year is padded to four digits even in the general form, while month, day and hour are
    // not.
    EXPECT_EQ(DateTimeText::FormatGeneral(DateTime::FromCivil(5, 3, 7, 15, 4, 5)), "3/7/0005 3:04:05 PM");
}

} // namespace
