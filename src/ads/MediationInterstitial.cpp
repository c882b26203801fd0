/*
 * Loads and shows interstitials, keeping the callback set of the last show request for whatever
 * the network reports afterwards. Each outcome has one handler that takes a port and queues its
 * work on the main thread. The network's subscriptions use a port made in Initialize and the event
 * methods a settled one, so real and simulated outcomes run the same code. Initialize starts no
 * load itself; after that, a failed load is retried with a growing delay, and a closed or failed
 * display loads the next ad.
 */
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
    // Raised on the network's thread: each reaches this component through the port.
    const Port port(*this);
    sdk->Interstitials.OnLoaded.Subscribe([port](const std::string&) { Loaded(port); });
    sdk->Interstitials.OnLoadFailed.Subscribe([port](const std::string&, const sdk::ads::AdError&) { LoadFailed(port); });
    sdk->Interstitials.OnDisplayFailed.Subscribe([port](const std::string& i_Unit, const sdk::ads::AdError& i_Error) {
        FailedToDisplay(port, i_Unit, static_cast<int>(i_Error.Code));
    });
    sdk->Interstitials.OnDisplayed.Subscribe([port](const std::string&) { Displayed(port); });
    sdk->Interstitials.OnHidden.Subscribe([port](const std::string&) { Hidden(port); });
}

void MediationInterstitial::LoadInterstitial() {
    if (sdk::ads::AdNetwork* sdk = Sdk()) sdk->LoadInterstitial(m_InterstitialAdUnitId());
}

bool MediationInterstitial::IsInterstitialAvailable() const {
    const sdk::ads::AdNetwork* sdk = Sdk();
    return sdk && sdk->IsInterstitialReady(m_InterstitialAdUnitId());
}

void MediationInterstitial::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents) {
    // The set is replaced before anything is checked, so later outcomes go to this request even
    // when it shows nothing.
    m_InterstitialEventsDummy = std::move(i_InterstitialEvents);
    sdk::ads::AdNetwork* sdk = Sdk();
    if (!sdk) return;
    // With nothing ready the request only starts a load. This class does not show the ad once it
    // arrives; the caller has to ask again.
    if (!IsInterstitialAvailable()) {
        LoadInterstitial();
        return;
    }
    const bool named = m_InterstitialEventsDummy && m_InterstitialEventsDummy->PlacementId != k_NoPlacement;
    sdk->ShowInterstitial(m_InterstitialAdUnitId(),
                          named ? m_InterstitialEventsDummy->PlacementId : AndroidPlacementId);
    // Raised as soon as the show has been requested; OnShownSuccess waits until the network
    // reports the ad as displayed.
    if (m_InterstitialEventsDummy) m_InterstitialEventsDummy->OnOpened();
}

void MediationInterstitial::OnInterstitialLoadedEvent(const std::string&) { Loaded(SettledPort(*this)); }

void MediationInterstitial::OnInterstitialLoadFailedEvent(const std::string&, int) { LoadFailed(SettledPort(*this)); }

void MediationInterstitial::OnInterstitialAdFailedToDisplayEvent(const std::string& i_AdUnitId, int i_ErrorCode) {
    FailedToDisplay(SettledPort(*this), i_AdUnitId, i_ErrorCode);
}

void MediationInterstitial::OnInterstitialDisplayedEvent(const std::string&) { Displayed(SettledPort(*this)); }

void MediationInterstitial::OnInterstitialHiddenEvent(const std::string&) { Hidden(SettledPort(*this)); }

void MediationInterstitial::Loaded(const Port& i_Port) {
    // Ends the run of failures, so the next failed load waits 2 seconds again.
    i_Port.Run([](MediationInterstitial& me) { me.m_RetryAttempt = 0; });
}

void MediationInterstitial::LoadFailed(const Port& i_Port) {
    // Without a retry a failed load would leave interstitials off until the next show request,
    // which the pacing only makes once one is loaded; so the load is tried again after a backoff.
    i_Port.Run([](MediationInterstitial& me) {
        ++me.m_RetryAttempt;
        // Holding me by reference works because OnMainThread drops the action once the component
        // is gone. The counter is raised first, so the first failure waits 2 seconds and the
        // second 4.
        me.OnMainThread([&me] { me.LoadInterstitial(); }, RetryDelaySeconds(me.m_RetryAttempt));
    });
}

void MediationInterstitial::FailedToDisplay(const Port& i_Port, const std::string& i_AdUnitId, int i_ErrorCode) {
    i_Port.Run([i_AdUnitId, i_ErrorCode](MediationInterstitial& me) {
        if (me.m_InterstitialEventsDummy)
            me.m_InterstitialEventsDummy->OnShownFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
        // The failed ad is replaced at once, without the backoff used for failed loads.
        me.LoadInterstitial();
    });
}

void MediationInterstitial::Displayed(const Port& i_Port) {
    i_Port.Run([](MediationInterstitial& me) {
        if (me.m_InterstitialEventsDummy) me.m_InterstitialEventsDummy->OnShownSuccess();
        // Paired with the unmute in Hidden, so the sound stays off while the ad is up.
        FullScreenAdAudio::MuteAllAudioSources();
    });
}

void MediationInterstitial::Hidden(const Port& i_Port) {
    i_Port.Run([](MediationInterstitial& me) {
        // The next load is requested before the listeners run, and sound comes back after they
        // have finished.
        me.LoadInterstitial();
        if (me.m_InterstitialEventsDummy) me.m_InterstitialEventsDummy->OnClosed();
        FullScreenAdAudio::UnMuteAllAudioSources();
    });
}

void MediationInterstitial::EnsureEvents() {
    // An existing set is kept, so simulated outcomes go to the listeners of the last request.
    if (m_InterstitialEventsDummy) return;
    m_InterstitialEventsDummy = std::make_shared<InterstitialEvents>();
    m_InterstitialEventsDummy->InjectCallBacks(AdsManager::InterstitialEventsGlobal);
}

void MediationInterstitial::SimulateShownSuccessAndClose() {
    EnsureEvents();
    // Queued in the order of a real show, so audio is muted and then unmuted.
    OnInterstitialDisplayedEvent(m_InterstitialAdUnitId());
    OnInterstitialHiddenEvent(m_InterstitialAdUnitId());
}

void MediationInterstitial::SimulateFailedInterstitialLoad() {
    EnsureEvents();
    // Takes the real failure path: it raises m_RetryAttempt and schedules another load, but calls
    // no listener of the set.
    OnInterstitialLoadFailedEvent(m_InterstitialAdUnitId(), static_cast<int>(sdk::ads::eAdErrorCode::NoFill));
}
