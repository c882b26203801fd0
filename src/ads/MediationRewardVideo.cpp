#include "ads/MediationRewardVideo.h"

#include <utility>

#include "ads/AdsManager.h"
#include "game/AdsMediationEditor.h"
#include "ads/FullScreenAdAudio.h"
#include "ads/IAdNetworkError.h"
#include "sdk/ads/AdNetwork.h"

const std::string& MediationRewardVideo::m_RewardVideoAdUnitId() const {
    const AdsMediationEditor& settings = Settings();
    return AdsMediationEditor::ForRunningPlatform(settings.MediationRewardVideoAdUnitIdAndroid,
                                                  settings.MediationRewardVideoAdUnitIdIOS);
}

void MediationRewardVideo::Initialize() {
    sdk::ads::AdNetwork* sdk = Sdk();
    if (!sdk) return;
    // Raised on the network's thread while the main thread waits in Pump(), so they cannot meet
    // this component's destruction. A click needs no handling.
    const engine::Ref<MediationRewardVideo> self(this);
    sdk->RewardedVideos.OnLoaded.Subscribe([self](const std::string& i_Unit) {
        if (MediationRewardVideo* me = self.Get()) me->OnRewardedAdLoadedEvent(i_Unit);
    });
    sdk->RewardedVideos.OnLoadFailed.Subscribe([self](const std::string& i_Unit, const sdk::ads::AdError& i_Error) {
        if (MediationRewardVideo* me = self.Get())
            me->OnRewardedAdLoadFailedEvent(i_Unit, static_cast<int>(i_Error.Code));
    });
    sdk->RewardedVideos.OnDisplayFailed.Subscribe([self](const std::string& i_Unit, const sdk::ads::AdError& i_Error) {
        if (MediationRewardVideo* me = self.Get())
            me->OnRewardedAdFailedToDisplayEvent(i_Unit, static_cast<int>(i_Error.Code));
    });
    sdk->RewardedVideos.OnDisplayed.Subscribe([self](const std::string& i_Unit) {
        if (MediationRewardVideo* me = self.Get()) me->OnRewardedAdDisplayedEvent(i_Unit);
    });
    sdk->OnRewardReceived.Subscribe([self](const std::string& i_Unit, const sdk::ads::AdReward&) {
        if (MediationRewardVideo* me = self.Get()) me->OnRewardedAdReceivedRewardEvent(i_Unit);
    });
    sdk->RewardedVideos.OnHidden.Subscribe([self](const std::string& i_Unit) {
        if (MediationRewardVideo* me = self.Get()) me->OnRewardedAdHiddenEvent(i_Unit);
    });
    LoadRewardVideo();
}

void MediationRewardVideo::LoadRewardVideo() {
    if (sdk::ads::AdNetwork* sdk = Sdk()) sdk->LoadRewardedVideo(m_RewardVideoAdUnitId());
}

bool MediationRewardVideo::IsRewardVideoAvailable() const {
    const sdk::ads::AdNetwork* sdk = Sdk();
    return sdk && sdk->IsRewardedVideoReady(m_RewardVideoAdUnitId());
}

void MediationRewardVideo::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents) {
    if (!IsRewardVideoAvailable()) return;
    m_RewardVideoEventsDummy = std::move(i_RewardVideoEvents);
    m_IsShowing = true;
    // The placement goes to the SDK unchanged, "None" included.
    const std::string placement =
        m_RewardVideoEventsDummy ? m_RewardVideoEventsDummy->PlacementId : std::string(k_NoPlacement);
    Sdk()->ShowRewardedVideo(m_RewardVideoAdUnitId(), placement);
}

void MediationRewardVideo::OnRewardedAdLoadedEvent(const std::string&) {
    OnMainThread([this] { m_RetryAttempt = 0; });
}

void MediationRewardVideo::OnRewardedAdLoadFailedEvent(const std::string&, int) {
    // Without a retry a failed load would leave rewarded videos unavailable for the rest of the
    // run: a new load otherwise only follows a video that was shown.
    OnMainThread([this] {
        ++m_RetryAttempt;
        OnMainThread([this] { LoadRewardVideo(); }, RetryDelaySeconds(m_RetryAttempt));
    });
}

void MediationRewardVideo::OnRewardedAdDisplayedEvent(const std::string&) {
    OnMainThread([this] {
        FullScreenAdAudio::MuteAllAudioSources();
        if (m_RewardVideoEventsDummy) m_RewardVideoEventsDummy->OnOpened();
    });
}

void MediationRewardVideo::OnRewardedAdReceivedRewardEvent(const std::string&) {
    OnMainThread([this] {
        // A reward reported after the video went away belongs to no video: a closed video grants
        // nothing, and the flag must not carry over into the next video's close.
        if (!m_IsShowing) return;
        m_IsRVSuccess = true;
        if (m_RewardVideoEventsDummy) m_RewardVideoEventsDummy->OnSuccess();
    });
}

void MediationRewardVideo::OnRewardedAdHiddenEvent(const std::string&) {
    // The video is over from this notification on; its close callbacks follow after the delay,
    // and the next load starts before them.
    OnMainThread([this] {
        m_IsShowing = false;
        LoadRewardVideo();
    });
    OnMainThread(
        [this] {
            if (m_RewardVideoEventsDummy) m_RewardVideoEventsDummy->OnClosed(m_IsRVSuccess);
            m_IsRVSuccess = false;
            FullScreenAdAudio::UnMuteAllAudioSources();
        },
        k_CloseDelaySeconds);
}

void MediationRewardVideo::OnRewardedAdFailedToDisplayEvent(const std::string& i_AdUnitId, int i_ErrorCode) {
    OnMainThread([this, i_AdUnitId, i_ErrorCode] {
        m_IsShowing = false;
        LoadRewardVideo();
        if (m_RewardVideoEventsDummy) m_RewardVideoEventsDummy->OnFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
        FullScreenAdAudio::UnMuteAllAudioSources();
    });
}

void MediationRewardVideo::EnsureEvents() {
    if (m_RewardVideoEventsDummy) return;
    m_RewardVideoEventsDummy = std::make_shared<RewardVideoEvents>();
    m_RewardVideoEventsDummy->InjectCallBacks(AdsManager::RewardVideoEventsGlobal);
}

void MediationRewardVideo::SimulateShownSuccessAndClose() {
    EnsureEvents();
    // As if the SDK had shown a video, watched to its end.
    m_IsShowing = true;
    OnRewardedAdReceivedRewardEvent(m_RewardVideoAdUnitId());
    OnRewardedAdHiddenEvent(m_RewardVideoAdUnitId());
}

void MediationRewardVideo::SimulateFailedRewardVideoLoad() {
    EnsureEvents();
    OnRewardedAdLoadFailedEvent(m_RewardVideoAdUnitId(), static_cast<int>(sdk::ads::eAdErrorCode::NoFill));
}
