#pragma once

#include <memory>
#include <string>

#include "ads/IRewardVideo.h"
#include "ads/MediationAdComponent.h"
#include "ads/RewardVideoEvents.h"

// The rewarded video of the mediation adapter. A show needs a loaded video (otherwise nothing
// happens at all). The game is muted while the video plays; the reward reaches the success
// callbacks only while the video is showing, and the close callbacks follow the hidden
// notification by k_CloseDelaySeconds, reporting whether the reward was earned, and a reward is
// granted at most once per video. A new video is loaded as soon as one is hidden or fails to
// display. Each video's callbacks go to the set it was shown with: a request while a video is on
// its way is dropped.
class MediationRewardVideo : public MediationAdComponent, public IRewardVideo {
public:
    // Real seconds between the hidden notification and the close callbacks.
    static constexpr double k_CloseDelaySeconds = 0.05;

    // The rewarded-video ad unit of the running platform, read from the settings on every call.
    const std::string& m_RewardVideoAdUnitId() const;

    void Initialize() override;
    bool IsRewardVideoAvailable() const override;
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents) override;
    bool WithdrawRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_RewardVideoEvents) override;
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedRewardVideoLoad() override;
    void LoadRewardVideo();

    // The SDK's notifications, as the main thread reports them (the simulated outcomes); each does
    // its work on the main thread at the next frame. The SDK's own, raised on its thread, take the
    // same steps through a port.
    void OnRewardedAdLoadedEvent(const std::string& i_AdUnitId);
    void OnRewardedAdLoadFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& i_AdUnitId, int i_ErrorCode);
    void OnRewardedAdDisplayedEvent(const std::string& i_AdUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& i_AdUnitId);
    void OnRewardedAdHiddenEvent(const std::string& i_AdUnitId);

private:
    using Port = MainThreadPort<MediationRewardVideo>;
    static void Loaded(const Port& i_Port);
    static void LoadFailed(const Port& i_Port);
    static void FailedToDisplay(const Port& i_Port, const std::string& i_AdUnitId, int i_ErrorCode);
    static void Displayed(const Port& i_Port);
    static void RewardReceived(const Port& i_Port);
    static void Hidden(const Port& i_Port);

    // Creates a set carrying the global listeners when no video has given one.
    void EnsureEvents();

    std::shared_ptr<RewardVideoEvents> m_RewardVideoEventsDummy;
    bool m_IsRVSuccess = false; // the current video has granted its reward
    int m_RetryAttempt = 0;     // failed loads since the last successful one
    // From the show until the hidden or failed-to-display notification: only then does a reward count.
    bool m_IsShowing = false;
};
