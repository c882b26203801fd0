#include "ads/MediationInterstitial.h"

#include <utility>

#include "ads/AdsManager.h"
#include "game/AdsMediationEditor.h"
#include "ads/FullScreenAdAudio.h"
#include "ads/IAdNetworkError.h"
#include "sdk/ads/AdNetwork.h"

const std::string& MediationInterstitial::m_InterstitialAdUnitId() const {
    const AdsMediationEditor& settings = Settings();
    return AdsMediationEditor::ForRunningPlatform(settings.MediationInterstitialAdUnitIdAndroid,
                                                  settings.MediationInterstitialAdUnitIdIOS);
}

void MediationInterstitial::Initialize() {
    sdk::ads::AdNetwork* sdk = Sdk();
    if (!sdk) return;
    // Raised on the network's thread while the main thread waits in Pump(), so they cannot meet
    // this component's destruction.
    const engine::Ref<MediationInterstitial> self(this);
    sdk->Interstitials.OnLoaded.Subscribe([self](const std::string& i_Unit) {
        if (MediationInterstitial* me = self.Get()) me->OnInterstitialLoadedEvent(i_Unit);
    });
    sdk->Interstitials.OnLoadFailed.Subscribe([self](const std::string& i_Unit, const sdk::ads::AdError& i_Error) {
        if (MediationInterstitial* me = self.Get())
            me->OnInterstitialLoadFailedEvent(i_Unit, static_cast<int>(i_Error.Code));
    });
    sdk->Interstitials.OnDisplayFailed.Subscribe([self](const std::string& i_Unit, const sdk::ads::AdError& i_Error) {
        if (MediationInterstitial* me = self.Get())
            me->OnInterstitialAdFailedToDisplayEvent(i_Unit, static_cast<int>(i_Error.Code));
    });
    sdk->Interstitials.OnDisplayed.Subscribe([self](const std::string& i_Unit) {
        if (MediationInterstitial* me = self.Get()) me->OnInterstitialDisplayedEvent(i_Unit);
    });
    sdk->Interstitials.OnHidden.Subscribe([self](const std::string& i_Unit) {
        if (MediationInterstitial* me = self.Get()) me->OnInterstitialHiddenEvent(i_Unit);
    });
}

void MediationInterstitial::LoadInterstitial() {
    if (sdk::ads::AdNetwork* sdk = Sdk()) sdk->LoadInterstitial(m_InterstitialAdUnitId());
}

bool MediationInterstitial::IsInterstitialAvailable() const {
    const sdk::ads::AdNetwork* sdk = Sdk();
    return sdk && sdk->IsInterstitialReady(m_InterstitialAdUnitId());
}

void MediationInterstitial::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents) {
    m_InterstitialEventsDummy = std::move(i_InterstitialEvents);
    sdk::ads::AdNetwork* sdk = Sdk();
    if (!sdk) return;
    if (!IsInterstitialAvailable()) {
        LoadInterstitial();
        return;
    }
    const bool named = m_InterstitialEventsDummy && m_InterstitialEventsDummy->PlacementId != k_NoPlacement;
    sdk->ShowInterstitial(m_InterstitialAdUnitId(),
                          named ? m_InterstitialEventsDummy->PlacementId : AndroidPlacementId);
    if (m_InterstitialEventsDummy) m_InterstitialEventsDummy->OnOpened();
}

void MediationInterstitial::OnInterstitialLoadedEvent(const std::string&) {
    OnMainThread([this] { m_RetryAttempt = 0; });
}

void MediationInterstitial::OnInterstitialLoadFailedEvent(const std::string&, int) {
    // Without a retry a failed load would leave interstitials off until the next show request,
    // which the pacing only makes once one is loaded; so the load is tried again after a backoff.
    OnMainThread([this] {
        ++m_RetryAttempt;
        OnMainThread([this] { LoadInterstitial(); }, RetryDelaySeconds(m_RetryAttempt));
    });
}

void MediationInterstitial::OnInterstitialAdFailedToDisplayEvent(const std::string& i_AdUnitId, int i_ErrorCode) {
    OnMainThread([this, i_AdUnitId, i_ErrorCode] {
        if (m_InterstitialEventsDummy)
            m_InterstitialEventsDummy->OnShownFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
        LoadInterstitial();
    });
}

void MediationInterstitial::OnInterstitialDisplayedEvent(const std::string&) {
    OnMainThread([this] {
        if (m_InterstitialEventsDummy) m_InterstitialEventsDummy->OnShownSuccess();
        FullScreenAdAudio::MuteAllAudioSources();
    });
}

void MediationInterstitial::OnInterstitialHiddenEvent(const std::string&) {
    OnMainThread([this] {
        LoadInterstitial();
        if (m_InterstitialEventsDummy) m_InterstitialEventsDummy->OnClosed();
        FullScreenAdAudio::UnMuteAllAudioSources();
    });
}

void MediationInterstitial::EnsureEvents() {
    if (m_InterstitialEventsDummy) return;
    m_InterstitialEventsDummy = std::make_shared<InterstitialEvents>();
    m_InterstitialEventsDummy->InjectCallBacks(AdsManager::InterstitialEventsGlobal);
}

void MediationInterstitial::SimulateShownSuccessAndClose() {
    EnsureEvents();
    OnInterstitialDisplayedEvent(m_InterstitialAdUnitId());
    OnInterstitialHiddenEvent(m_InterstitialAdUnitId());
}

void MediationInterstitial::SimulateFailedInterstitialLoad() {
    EnsureEvents();
    OnInterstitialLoadFailedEvent(m_InterstitialAdUnitId(), static_cast<int>(sdk::ads::eAdErrorCode::NoFill));
}
