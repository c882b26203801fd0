/*
 * Paces interstitials at level ends. TryShowInterstitial checks the remote switch and the minimum
 * level, then sends level results down the countdown path and time-based requests down the
 * cooldown path. Each countdown is filled from the remote settings when first read, drops by one
 * per level end and is set to -1 to start over. When a countdown runs out but the ad cannot be
 * shown yet, one pending flag, shared by both level types, carries the show over to a later level
 * end.
 */
#include "ads/InterstitialHandler.h"

#include "ads/AdsManager.h"
#include "frame/RemoteSettingsManager.h"
#include "frame/StorageManager.h"

namespace {
const ZorvikSDKSlim::RemoteConfig& Remote() { return ZorvikSDKSlim::RemoteSettingsManager::Config(); }
} // namespace

// A negative field means no countdown is loaded. The first read copies the remote value into it
// and later reads return the running count, so a remote change made halfway through a countdown
// only counts from the next reload.
int32_t InterstitialHandler::InterstitialLevelFailedCounter() {
    if (m_InterstitialLevelFailedCounter < 0)
        m_InterstitialLevelFailedCounter = Remote().InterstitialLevelFailedCounter.Value();
    return m_InterstitialLevelFailedCounter;
}

int32_t InterstitialHandler::InterstitialLevelCompleteCounter() {
    if (m_InterstitialLevelCompleteCounter < 0)
        m_InterstitialLevelCompleteCounter = Remote().InterstitialLevelCompleteCounter.Value();
    return m_InterstitialLevelCompleteCounter;
}

bool InterstitialHandler::IsInterstitialRemotelyEnabled() const { return Remote().IsInterstitialEnabled.Value(); }

bool InterstitialHandler::IsInterstitialRemoteLevelFailedCounterPositive() const {
    return Remote().InterstitialLevelFailedCounter.Value() > 0;
}

bool InterstitialHandler::IsInterstitialRemoteLevelCompletedCounterPositive() const {
    return Remote().InterstitialLevelCompleteCounter.Value() > 0;
}

int32_t InterstitialHandler::RewardVideoCoolDown() const { return Remote().RewardVideoCoolDown.Value(); }
int32_t InterstitialHandler::InterstitialCoolDown() const { return Remote().InterstitialCoolDown.Value(); }
int32_t InterstitialHandler::InterstitialMinLevel() const { return Remote().InterstitialMinLevel.Value(); }

// A cooldown of 0 or less passes without looking at storage. Otherwise missing storage counts as
// not satisfied, and the limit is inclusive: with a cooldown of 30, 29 seconds fail and 30 pass.
bool InterstitialHandler::IsRewardVideoCoolDownSatisfied() const {
    const int32_t coolDown = RewardVideoCoolDown();
    if (coolDown <= 0) return true;
    StorageManager* storage = StorageManager::Instance();
    return storage && storage->TimeFromLastRewardVideo() >= coolDown;
}

bool InterstitialHandler::IsInterstitialCoolDownSatisfied() const {
    const int32_t coolDown = InterstitialCoolDown();
    if (coolDown <= 0) return true;
    StorageManager* storage = StorageManager::Instance();
    return storage && storage->TimeFromLastInterstitial() >= coolDown;
}

// Without storage the whole cooldown is reported as left. With a cooldown of 30, 12 elapsed
// seconds give 18 and 45 give -15.
int32_t InterstitialHandler::RewardVideoCoolDownTimeCounter() const {
    StorageManager* storage = StorageManager::Instance();
    return storage ? RewardVideoCoolDown() - storage->TimeFromLastRewardVideo() : RewardVideoCoolDown();
}

int32_t InterstitialHandler::InterstitialCoolDownTimeCounter() const {
    StorageManager* storage = StorageManager::Instance();
    return storage ? InterstitialCoolDown() - storage->TimeFromLastInterstitial() : InterstitialCoolDown();
}

void InterstitialHandler::TryShowInterstitial(InterstitialType i_InterstitialType) {
    if (!IsInterstitialRemotelyEnabled()) return;
    StorageManager* storage = StorageManager::Instance();
    // Without storage the level is unknown, so nothing is shown. The minimum itself qualifies:
    // level 5 passes a minimum of 5.
    if (!storage || storage->CurrentLevel() < InterstitialMinLevel()) return;
    switch (i_InterstitialType) {
    case InterstitialType::LevelFailed:
    case InterstitialType::LevelCompleted: tryShowInterstitial(i_InterstitialType); break;
    case InterstitialType::TimeBased: tryShowInterstitialTimedBased(); break;
    }
}

bool InterstitialHandler::IsInterstitialRemoteCounterPositive(InterstitialType i_InterstitialType) const {
    switch (i_InterstitialType) {
    case InterstitialType::LevelFailed: return IsInterstitialRemoteLevelFailedCounterPositive();
    case InterstitialType::LevelCompleted: return IsInterstitialRemoteLevelCompletedCounterPositive();
    case InterstitialType::TimeBased: break;
    }
    return false;
}

int32_t InterstitialHandler::GetInterstitialCounter(InterstitialType i_InterstitialType) {
    switch (i_InterstitialType) {
    case InterstitialType::LevelFailed: return InterstitialLevelFailedCounter();
    case InterstitialType::LevelCompleted: return InterstitialLevelCompleteCounter();
    case InterstitialType::TimeBased: break;
    }
    return 0;
}

void InterstitialHandler::SetInterstitialCounter(InterstitialType i_InterstitialType, int32_t i_Counter) {
    switch (i_InterstitialType) {
    case InterstitialType::LevelFailed: SetInterstitialLevelFailedCounter(i_Counter); break;
    case InterstitialType::LevelCompleted: SetInterstitialLevelCompleteCounter(i_Counter); break;
    case InterstitialType::TimeBased: break;
    }
}

void InterstitialHandler::DecreaseInterstitialCounter(InterstitialType i_InterstitialType) {
    if (i_InterstitialType == InterstitialType::TimeBased) return;
    // The getter loads the remote value into a negative field first, so a fresh countdown of 3
    // becomes 2 rather than -2.
    SetInterstitialCounter(i_InterstitialType, GetInterstitialCounter(i_InterstitialType) - 1);
}

void InterstitialHandler::tryShowInterstitial(InterstitialType i_InterstitialType) {
    // A pending interstitial is served by the next level end of either type; counters wait for it.
    if (m_IsInterstitialPendingToShow) {
        showPendingInterstitial();
        return;
    }
    // A remote counter of 0 switches this type off.
    if (!IsInterstitialRemoteCounterPositive(i_InterstitialType)) return;
    // With a remote value of 3, three level ends of this type leave 2, 1 and 0, and the third one
    // goes on. The check above has to come first: a remote 0 would drop to -1, reload as 0 and
    // pass for a finished countdown.
    DecreaseInterstitialCounter(i_InterstitialType);
    if (GetInterstitialCounter(i_InterstitialType) != 0) return;
    if (!IsRewardVideoCoolDownSatisfied()) {
        // The ad is due but a rewarded video ran too recently. The countdown starts over now, and
        // the flag takes charge of the owed show.
        SetInterstitialCounter(i_InterstitialType, -1);
        m_IsInterstitialPendingToShow = true;
    } else if (m_AdsManager.IsInterstitialLoaded()) {
        m_AdsManager.ShowInterstitial();
        SetInterstitialCounter(i_InterstitialType, -1);
    } else {
        m_IsInterstitialPendingToShow = true;
    }
}

void InterstitialHandler::showPendingInterstitial() {
    // If either condition fails the flag stays set, so each later level end that gets past the
    // entry checks tries again.
    if (m_IsInterstitialPendingToShow && IsRewardVideoCoolDownSatisfied() && m_AdsManager.IsInterstitialLoaded()) {
        m_AdsManager.ShowInterstitial();
        m_IsInterstitialPendingToShow = false;
    }
}

void InterstitialHandler::tryShowInterstitialTimedBased() {
    // Neither loaded state nor pending flag: a request with nothing loaded produces nothing.
    if (IsRewardVideoCoolDownSatisfied() && IsInterstitialCoolDownSatisfied()) m_AdsManager.ShowInterstitial();
}
