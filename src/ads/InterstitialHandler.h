#pragma once

#include <cstdint>

#include "ads/InterstitialType.h"

class AdsManager;

// Decides whether a level end earns an interstitial. Counter mode shows one on every N-th
// completed and every M-th failed level, counted separately; time-based mode shows one once enough
// seconds have passed since the last interstitial and the last rewarded video. Both respect the
// remote switch and the minimum level. Every remote value is read afresh; the counters live in
// memory only. Main thread only.
class InterstitialHandler {
public:
    explicit InterstitialHandler(AdsManager& i_AdsManager) : m_AdsManager(i_AdsManager) {}
    InterstitialHandler(const InterstitialHandler&) = delete;
    InterstitialHandler& operator=(const InterstitialHandler&) = delete;

    // A negative field reloads the remote counter on the next read.
    int32_t InterstitialLevelFailedCounter();
    void SetInterstitialLevelFailedCounter(int32_t i_Value) { m_InterstitialLevelFailedCounter = i_Value; }
    int32_t InterstitialLevelCompleteCounter();
    void SetInterstitialLevelCompleteCounter(int32_t i_Value) { m_InterstitialLevelCompleteCounter = i_Value; }

    bool IsInterstitialRemotelyEnabled() const;
    bool IsInterstitialRemoteLevelFailedCounterPositive() const;
    bool IsInterstitialRemoteLevelCompletedCounterPositive() const;
    // Seconds.
    int32_t RewardVideoCoolDown() const;
    int32_t InterstitialCoolDown() const;
    int32_t InterstitialMinLevel() const;
    bool IsRewardVideoCoolDownSatisfied() const;
    bool IsInterstitialCoolDownSatisfied() const;
    // Seconds still to wait (negative once passed); for display.
    int32_t RewardVideoCoolDownTimeCounter() const;
    int32_t InterstitialCoolDownTimeCounter() const;

    // The one entry point: a level ended with this type.
    void TryShowInterstitial(InterstitialType i_InterstitialType);

    // Counter operations by type; TimeBased has no counter (false, 0, nothing).
    bool IsInterstitialRemoteCounterPositive(InterstitialType i_InterstitialType) const;
    int32_t GetInterstitialCounter(InterstitialType i_InterstitialType);
    void SetInterstitialCounter(InterstitialType i_InterstitialType, int32_t i_Counter);
    void DecreaseInterstitialCounter(InterstitialType i_InterstitialType);

private:
    void tryShowInterstitial(InterstitialType i_InterstitialType);
    void tryShowInterstitialTimedBased();
    void showPendingInterstitial();

    AdsManager& m_AdsManager;
    int32_t m_InterstitialLevelFailedCounter = -1;
    int32_t m_InterstitialLevelCompleteCounter = -1;
    bool m_IsInterstitialPendingToShow = false;
};
