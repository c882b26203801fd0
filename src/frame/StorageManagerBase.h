/*
 * Declares the shared base of the game's storage service, split into stored values, session values
 * and values computed from both. Stored ones have a getter and setter that reach the key-value
 * store through the protected helpers, which derived classes use for their own keys. Session ones
 * live in the fields below and start afresh with each new object. OnAwakeEvent has to run before
 * the launch count, install date and daily counters are current.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"
#include "frame/Singleton.h"
#include "frame/eExecutionOrder.h"

// Only declared, since StorageManager derives from the class below and is still incomplete when it
// is passed to Singleton.
class StorageManager;

namespace engine {
class KeyValueStore;
}

namespace ZorvikSDKSlim {

// The typed facade over the persistent store for the framework's keys: launches, install date,
// attempts, sound switches and the advert counters with their timestamps. It starts before every
// other service, counts the launch and resets the per-day advert counters.
class StorageManagerBase : public Singleton<StorageManager> {
public:
    // Stands for "no date yet": DateInstalled returns it while the key is absent, and OnAwakeEvent
    // compares against it to decide whether to stamp the date.
    static constexpr const char* k_UnSet = "UnSet";
    // Read in place of a missing advert timestamp. It lies decades back, so the first start takes
    // the reset path.
    static constexpr const char* k_UnSetEpochTimeString = "1970-01-01 00:00:00";
    const engine::DateTime k_EpochDateTime = engine::DateTime::FromCivil(1970, 1, 1);
    // Fallback of HighScoreLevel, looked up on each read, so a change takes effect until a record
    // is stored.
    int32_t DefaultStartlevel = 1;

    int ExecutionOrder() const override { return eExecutionOrder::StorageManager; }

    int32_t GameLaunchCount() const;
    void SetGameLaunchCount(int32_t i_Value);
    std::string DateInstalled() const;
    void SetDateInstalled(const std::string& i_Value);
    int32_t CurrentLevelAttempts() const;
    void SetCurrentLevelAttempts(int32_t i_Value);
    int32_t TotalAttempts() const;
    void SetTotalAttempts(int32_t i_Value);
    int32_t HighScore() const;
    void SetHighScore(int32_t i_Value);
    int32_t HighScoreLevel() const;
    void SetHighScoreLevel(int32_t i_Value);
    bool IsSFXMuted() const;
    void SetIsSFXMuted(bool i_Value);
    bool IsMusicMuted() const;
    void SetIsMusicMuted(bool i_Value);
    bool IsVibrationOn() const;
    void SetIsVibrationOn(bool i_Value);
    int32_t TotalVideosWatched() const;
    void SetTotalVideosWatched(int32_t i_Value);
    int32_t TotalVideosWatchedInDay() const;
    void SetTotalVideosWatchedInDay(int32_t i_Value);
    std::string LastRewardVideoTimeStampString() const;
    void SetLastRewardVideoTimeStampString(const std::string& i_Value);
    int32_t TotalInterstitialsWatched() const;
    void SetTotalInterstitialsWatched(int32_t i_Value);
    int32_t TotalInterstitialViewedInDay() const;
    void SetTotalInterstitialViewedInDay(int32_t i_Value);
    std::string LastInterstitialTimeStampString() const;
    void SetLastInterstitialTimeStampString(const std::string& i_Value);

    // Session values and values derived from stored ones.
    virtual int32_t CurrentLevel() const { return m_CurrentLevel; }
    // Also clears the stored attempts when the level changes and raises HighScoreLevel, which it
    // never lowers.
    virtual void SetCurrentLevel(int32_t i_Value);
    int32_t CurrentScore() const { return m_CurrentScore; }
    void SetCurrentScore(int32_t i_Value);
    int32_t GameOverSessionAttempts() const { return m_GameOverSessionAttempts; }
    void SetGameOverSessionAttempts(int32_t i_Value);
    int32_t GameWonSessionAttempts() const { return m_GameWonSessionAttempts; }
    void SetGameWonSessionAttempts(int32_t i_Value);
    bool IsFirstAttempt() const { return m_IsFirstAttempt; }
    // The count is 1 during the first run, after OnAwakeEvent has raised it, and 2 in the second,
    // hence the limit of 2.
    bool IsFirstLaunch() const { return GameLaunchCount() < 2; }
    // Whole days since the install, or -1 if the stored date cannot be parsed.
    int32_t DateInstalledElapsedDays();
    engine::DateTime LastRewardVideoTimeStamp();
    void SetLastRewardVideoTimeStamp(engine::DateTime i_Value);
    int32_t TimeFromLastRewardVideo();
    engine::DateTime LastInterstitialTimeStamp();
    void SetLastInterstitialTimeStamp(engine::DateTime i_Value);
    // Seconds in the range 1 to the largest int32_t; an age of zero or less gives that maximum.
    int32_t TimeFromLastInterstitial();

    // Debug and editor buttons.
    void ClearStorage();
    void OpenPersistentPath();

protected:
    void OnAwakeEvent() override;

    engine::KeyValueStore& Store() const;
    engine::DateTime Now() const;
    int32_t ReadInt(std::string_view i_Key, int32_t i_Default) const;
    void WriteInt(std::string_view i_Key, int32_t i_Value);
    bool ReadBool(std::string_view i_Key, bool i_Default) const;
    void WriteBool(std::string_view i_Key, bool i_Value);
    std::string ReadText(std::string_view i_Key, std::string_view i_Default) const;
    void WriteText(std::string_view i_Key, const std::string& i_Value);

    int32_t m_CurrentLevel = 0;
    int32_t m_CurrentScore = 0;
    int32_t m_GameOverSessionAttempts = 0;
    int32_t m_GameWonSessionAttempts = 0;
    bool m_IsFirstAttempt = true;
    // Holds the latest result of the two TimeFromLast methods, which overwrite it before reading
    // it; writing it is why they are not const.
    int32_t m_DummyTimeInt = 0;
    engine::DateTime m_DummyDateTime;

private:
    // Leaves its result in m_DummyDateTime as well, so the timestamp getters that call it cannot
    // be const either.
    engine::DateTime ParseTimeStamp(const std::string& i_Text);
    int32_t SecondsSince(engine::DateTime i_Then) const;
};

} // namespace ZorvikSDKSlim
