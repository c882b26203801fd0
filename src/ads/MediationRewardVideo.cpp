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
    // Raised on the network's thread: each reaches this component through the port. A click
    // needs no handling.
    const Port port(*this);
    sdk->RewardedVideos.OnLoaded.Subscribe([port](const std::string&) { Loaded(port); });
    sdk->RewardedVideos.OnLoadFailed.Subscribe([port](const std::string&, const sdk::ads::AdError&) { LoadFailed(port); });
    sdk->RewardedVideos.OnDisplayFailed.Subscribe([port](const std::string& i_Unit, const sdk::ads::AdError& i_Error) {
        FailedToDisplay(port, i_Unit, static_cast<int>(i_Error.Code));
    });
    sdk->RewardedVideos.OnDisplayed.Subscribe([port](const std::string&) { Displayed(port); });
    sdk->OnRewardReceived.Subscribe([port](const std::string&, const sdk::ads::AdReward&) { RewardReceived(port); });
    sdk->RewardedVideos.OnHidden.Subscribe([port](const std::string&) { Hidden(port); });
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
    // One video at a time: a request while one is on its way is dropped like one with nothing
    // ready, so the video keeps the callbacks it was shown with.
    if (m_IsShowing || !IsRewardVideoAvailable()) return;
    m_RewardVideoEventsDummy = std::move(i_RewardVideoEvents);
    m_IsShowing = true;
    // The placement goes to the SDK unchanged, "None" included.
    const std::string placement =
        m_RewardVideoEventsDummy ? m_RewardVideoEventsDummy->PlacementId : std::string(k_NoPlacement);
    Sdk()->ShowRewardedVideo(m_RewardVideoAdUnitId(), placement);
}

bool MediationRewardVideo::WithdrawRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_RewardVideoEvents) {
    if (!m_IsShowing || !i_RewardVideoEvents || i_RewardVideoEvents != m_RewardVideoEventsDummy) return false;
    sdk::ads::AdNetwork* sdk = Sdk();
    // Once displayed (its notification may still be on its way here) the video plays on.
    if (!sdk || !sdk->WithdrawRewardedVideo(m_RewardVideoAdUnitId())) return false;
    m_IsShowing = false;
    m_IsRVSuccess = false;
    return true;
}

void MediationRewardVideo::OnRewardedAdLoadedEvent(const std::string&) { Loaded(SettledPort(*this)); }

void MediationRewardVideo::OnRewardedAdLoadFailedEvent(const std::string&, int) { LoadFailed(SettledPort(*this)); }

void MediationRewardVideo::OnRewardedAdFailedToDisplayEvent(const std::string& i_AdUnitId, int i_ErrorCode) {
    FailedToDisplay(SettledPort(*this), i_AdUnitId, i_ErrorCode);
}

void MediationRewardVideo::OnRewardedAdDisplayedEvent(const std::string&) { Displayed(SettledPort(*this)); }

void MediationRewardVideo::OnRewardedAdReceivedRewardEvent(const std::string&) { RewardReceived(SettledPort(*this)); }

void MediationRewardVideo::OnRewardedAdHiddenEvent(const std::string&) { Hidden(SettledPort(*this)); }

void MediationRewardVideo::Loaded(const Port& i_Port) {
    i_Port.Run([](MediationRewardVideo& me) { me.m_RetryAttempt = 0; });
}

void MediationRewardVideo::LoadFailed(const Port& i_Port) {
    // Without a retry a failed load would leave rewarded videos unavailable for the rest of the
    // run: a new load otherwise only follows a video that was shown.
    i_Port.Run([](MediationRewardVideo& me) {
        ++me.m_RetryAttempt;
        me.OnMainThread([&me] { me.LoadRewardVideo(); }, RetryDelaySeconds(me.m_RetryAttempt));
    });
}

void MediationRewardVideo::Displayed(const Port& i_Port) {
    i_Port.Run([](MediationRewardVideo& me) {
        FullScreenAdAudio::MuteAllAudioSources();
        if (me.m_RewardVideoEventsDummy) me.m_RewardVideoEventsDummy->OnOpened();
    });
}

void MediationRewardVideo::RewardReceived(const Port& i_Port) {
    i_Port.Run([](MediationRewardVideo& me) {
        // A reward reported after the video went away belongs to no video: a closed video grants
        // nothing, and the flag must not carry over into the next video's close.
        if (!me.m_IsShowing || me.m_IsRVSuccess) return;
        me.m_IsRVSuccess = true;
        if (me.m_RewardVideoEventsDummy) me.m_RewardVideoEventsDummy->OnSuccess();
    });
}

void MediationRewardVideo::Hidden(const Port& i_Port) {
    // The video is over from this notification on; its close callbacks follow after the delay,
    // and the next load starts before them. The close goes to this video's set with this video's
    // outcome, even when the next video is shown within the delay.
    struct Closing {
        std::shared_ptr<RewardVideoEvents> Events;
        bool IsRVSuccess = false;
    };
    const auto closing = std::make_shared<Closing>();
    i_Port.Run([closing](MediationRewardVideo& me) {
        me.m_IsShowing = false;
        closing->Events = me.m_RewardVideoEventsDummy;
        closing->IsRVSuccess = std::exchange(me.m_IsRVSuccess, false);
        me.LoadRewardVideo();
    });
    i_Port.Run(
        [closing](MediationRewardVideo&) {
            if (closing->Events) closing->Events->OnClosed(closing->IsRVSuccess);
            FullScreenAdAudio::UnMuteAllAudioSources();
        },
        k_CloseDelaySeconds);
}

void MediationRewardVideo::FailedToDisplay(const Port& i_Port, const std::string& i_AdUnitId, int i_ErrorCode) {
    i_Port.Run([i_AdUnitId, i_ErrorCode](MediationRewardVideo& me) {
        me.m_IsShowing = false;
        me.LoadRewardVideo();
        if (me.m_RewardVideoEventsDummy) me.m_RewardVideoEventsDummy->OnFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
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
