/*
 * Backs the framework's saved values with the world's key-value store and derives times, records
 * and attempt counts from them. Getters and setters go through the Read and Write helpers, while
 * timestamps are stored as text and parsed again on each use. OnAwakeEvent does the start-up work:
 * it counts the launch, stamps the install date once and clears advert counters that are a day
 * old. The session setters keep their value in memory and update the stored records beside it.
 */
#include "frame/StorageManagerBase.h"

#include <cmath>
#include <limits>

#include "engine/core/Platform.h"
#include "engine/core/Math.h"
#include "engine/store/KeyValueStore.h"
#include "frame/DateTimeText.h"

namespace ZorvikSDKSlim {

engine::KeyValueStore& StorageManagerBase::Store() const { return GetWorld().Store(); }
engine::DateTime StorageManagerBase::Now() const { return GetWorld().Wall().Now(); }

int32_t StorageManagerBase::ReadInt(std::string_view i_Key, int32_t i_Default) const {
    return Store().GetInt(i_Key, i_Default);
}
void StorageManagerBase::WriteInt(std::string_view i_Key, int32_t i_Value) { Store().SetInt(i_Key, i_Value); }
bool StorageManagerBase::ReadBool(std::string_view i_Key, bool i_Default) const {
    // The default is turned into 1 or 0 first, so one comparison serves both a missing key and a
    // stored value. A stored integer other than 1, such as 2, reads as false.
    return Store().GetInt(i_Key, i_Default ? 1 : 0) == 1;
}
void StorageManagerBase::WriteBool(std::string_view i_Key, bool i_Value) { Store().SetInt(i_Key, i_Value ? 1 : 0); }
std::string StorageManagerBase::ReadText(std::string_view i_Key, std::string_view i_Default) const {
    return Store().GetString(i_Key, i_Default);
}
void StorageManagerBase::WriteText(std::string_view i_Key, const std::string& i_Value) { Store().SetString(i_Key, i_Value); }

int32_t StorageManagerBase::GameLaunchCount() const { return ReadInt("GameLaunchCount", 0); }
void StorageManagerBase::SetGameLaunchCount(int32_t v) { WriteInt("GameLaunchCount", v); }
std::string StorageManagerBase::DateInstalled() const { return ReadText("DateInstalled", k_UnSet); }
void StorageManagerBase::SetDateInstalled(const std::string& v) { WriteText("DateInstalled", v); }
int32_t StorageManagerBase::CurrentLevelAttempts() const { return ReadInt("CurrentLevelAttempts", 0); }
void StorageManagerBase::SetCurrentLevelAttempts(int32_t v) { WriteInt("CurrentLevelAttempts", v); }
int32_t StorageManagerBase::TotalAttempts() const { return ReadInt("TotalAttempts", 0); }
void StorageManagerBase::SetTotalAttempts(int32_t v) { WriteInt("TotalAttempts", v); }
int32_t StorageManagerBase::HighScore() const { return ReadInt("HighScore", 0); }
void StorageManagerBase::SetHighScore(int32_t v) { WriteInt("HighScore", v); }
// With nothing stored this follows DefaultStartlevel, so SetCurrentLevel(1) on a new store writes
// no record, while SetCurrentLevel(2) does.
int32_t StorageManagerBase::HighScoreLevel() const { return ReadInt("HighScoreLevel", DefaultStartlevel); }
void StorageManagerBase::SetHighScoreLevel(int32_t v) { WriteInt("HighScoreLevel", v); }
bool StorageManagerBase::IsSFXMuted() const { return ReadBool("IsSFXMuted", false); }
void StorageManagerBase::SetIsSFXMuted(bool v) { WriteBool("IsSFXMuted", v); }
bool StorageManagerBase::IsMusicMuted() const { return ReadBool("IsMusicMuted", false); }
void StorageManagerBase::SetIsMusicMuted(bool v) { WriteBool("IsMusicMuted", v); }
bool StorageManagerBase::IsVibrationOn() const { return ReadBool("IsVibrationOn", true); }
void StorageManagerBase::SetIsVibrationOn(bool v) { WriteBool("IsVibrationOn", v); }
int32_t StorageManagerBase::TotalVideosWatched() const { return ReadInt("TotalVideosWatched", 0); }
void StorageManagerBase::SetTotalVideosWatched(int32_t v) { WriteInt("TotalVideosWatched", v); }
int32_t StorageManagerBase::TotalVideosWatchedInDay() const { return ReadInt("TotalVideosWatchedInDay", 0); }
void StorageManagerBase::SetTotalVideosWatchedInDay(int32_t v) { WriteInt("TotalVideosWatchedInDay", v); }
std::string StorageManagerBase::LastRewardVideoTimeStampString() const {
    return ReadText("LastRewardVideoTimeStampString", k_UnSetEpochTimeString);
}
void StorageManagerBase::SetLastRewardVideoTimeStampString(const std::string& v) {
    WriteText("LastRewardVideoTimeStampString", v);
}
int32_t StorageManagerBase::TotalInterstitialsWatched() const { return ReadInt("TotalInterstitialsWatched", 0); }
void StorageManagerBase::SetTotalInterstitialsWatched(int32_t v) { WriteInt("TotalInterstitialsWatched", v); }
int32_t StorageManagerBase::TotalInterstitialViewedInDay() const { return ReadInt("TotalInterstitialViewedInDay", 0); }
void StorageManagerBase::SetTotalInterstitialViewedInDay(int32_t v) { WriteInt("TotalInterstitialViewedInDay", v); }
std::string StorageManagerBase::LastInterstitialTimeStampString() const {
    return ReadText("LastInterstitialTimeStampString", k_UnSetEpochTimeString);
}
void StorageManagerBase::SetLastInterstitialTimeStampString(const std::string& v) {
    WriteText("LastInterstitialTimeStampString", v);
}

void StorageManagerBase::OnAwakeEvent() {
    Singleton<StorageManager>::OnAwakeEvent();
    // The saturating add holds the counter at the largest int32_t instead of overflowing. The
    // first run goes from 0 to 1, which IsFirstLaunch relies on.
    SetGameLaunchCount(engine::SaturatingAdd(GameLaunchCount(), 1));
    if (DateInstalled() == k_UnSet) SetDateInstalled(DateTimeText::FormatSortable(Now()));
    // Taken once so that both advert checks measure against the same moment.
    const engine::DateTime now = Now();
    // Counts 24 hours from the last stamp, not calendar days: 90000 seconds is 1.04 days and
    // resets, 80000 is 0.93 and does not. An unreadable stamp parses as DateTime::MinValue and so
    // counts as old, while a stamp in the future gives a negative age and keeps the counter.
    if (now.SecondsSince(LastRewardVideoTimeStamp()) / 86400.0 >= 1.0) {
        SetLastRewardVideoTimeStamp(k_EpochDateTime);
        SetTotalVideosWatchedInDay(0);
    }
    if (now.SecondsSince(LastInterstitialTimeStamp()) / 86400.0 >= 1.0) {
        SetLastInterstitialTimeStamp(k_EpochDateTime);
        SetTotalInterstitialViewedInDay(0);
    }
}

void StorageManagerBase::SetCurrentLevel(int32_t v) {
    // Compared before m_CurrentLevel is overwritten; setting the same level again keeps its
    // attempts. Going from level 3 to 4 with a record of 6 clears the attempts and leaves the
    // record at 6.
    if (v != m_CurrentLevel) SetCurrentLevelAttempts(0);
    m_CurrentLevel = v;
    if (HighScoreLevel() < v) SetHighScoreLevel(v);
}

void StorageManagerBase::SetCurrentScore(int32_t v) {
    m_CurrentScore = v;
    if (HighScore() < v) SetHighScore(v);
}

void StorageManagerBase::SetGameOverSessionAttempts(int32_t v) {
    // An increase counts as one attempt whatever its size: going from 2 to 5 adds 1 to both stored
    // counters. An equal or lower value, such as a reset to 0, only replaces the session value.
    if (v > m_GameOverSessionAttempts) {
        SetCurrentLevelAttempts(engine::SaturatingAdd(CurrentLevelAttempts(), 1));
        SetTotalAttempts(engine::SaturatingAdd(TotalAttempts(), 1));
        m_IsFirstAttempt = false;
    }
    m_GameOverSessionAttempts = v;
}

void StorageManagerBase::SetGameWonSessionAttempts(int32_t v) {
    // Unlike the game-over setter, a win ends the first attempt without adding to the stored
    // attempt counters.
    if (v > m_GameWonSessionAttempts) m_IsFirstAttempt = false;
    m_GameWonSessionAttempts = v;
}

// Never fails: text that cannot be parsed becomes the earliest time, so callers see it as very
// long ago.
engine::DateTime StorageManagerBase::ParseTimeStamp(const std::string& i_Text) {
    m_DummyDateTime = DateTimeText::Parse(i_Text).value_or(engine::DateTime::MinValue());
    return m_DummyDateTime;
}

int32_t StorageManagerBase::SecondsSince(engine::DateTime i_Then) const {
    const double seconds = std::trunc(Now().SecondsSince(i_Then));
    constexpr double k_Max = std::numeric_limits<int32_t>::max();
    constexpr double k_Min = std::numeric_limits<int32_t>::min();
    // Clamped before the cast, because converting a double outside the int32_t range is undefined
    // behaviour. An age of 59.9 seconds gives 59, and 3000000000 gives 2147483647.
    return static_cast<int32_t>(seconds > k_Max ? k_Max : seconds < k_Min ? k_Min : seconds);
}

int32_t StorageManagerBase::DateInstalledElapsedDays() {
    const auto installed = DateTimeText::Parse(DateInstalled());
    // -1 marks an install date that cannot be read. Otherwise whole days are returned, so 200000
    // seconds, or 2.31 days, gives 2.
    if (!installed) return -1;
    return static_cast<int32_t>(std::trunc(Now().SecondsSince(*installed) / 86400.0));
}

engine::DateTime StorageManagerBase::LastRewardVideoTimeStamp() { return ParseTimeStamp(LastRewardVideoTimeStampString()); }
void StorageManagerBase::SetLastRewardVideoTimeStamp(engine::DateTime v) {
    SetLastRewardVideoTimeStampString(DateTimeText::FormatSortable(v));
}

int32_t StorageManagerBase::TimeFromLastRewardVideo() {
    m_DummyTimeInt = SecondsSince(LastRewardVideoTimeStamp());
    // The result is at least 1: ages of 0 or -30 seconds both give 1, and 45 stays 45.
    return m_DummyTimeInt <= 1 ? 1 : m_DummyTimeInt;
}

engine::DateTime StorageManagerBase::LastInterstitialTimeStamp() { return ParseTimeStamp(LastInterstitialTimeStampString()); }
void StorageManagerBase::SetLastInterstitialTimeStamp(engine::DateTime v) {
    SetLastInterstitialTimeStampString(DateTimeText::FormatSortable(v));
}

int32_t StorageManagerBase::TimeFromLastInterstitial() {
    m_DummyTimeInt = SecondsSince(LastInterstitialTimeStamp());
    // Zero and negative ages become the largest int32_t here, not 1 as for reward videos, so a
    // stamp ahead of the clock reads as the longest possible wait.
    return m_DummyTimeInt <= 0 ? std::numeric_limits<int32_t>::max() : m_DummyTimeInt;
}

// The store is shared, so this also removes the keys of StorageManager and the remote values.
// Session fields in memory keep their values.
void StorageManagerBase::ClearStorage() { Store().DeleteAll(); }

void StorageManagerBase::OpenPersistentPath() {
    engine::Platform::OpenAddress("file://" + engine::Platform::PersistentDataPath().string());
}

} // namespace ZorvikSDKSlim
