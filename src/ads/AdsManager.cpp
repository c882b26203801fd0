/*
 * Gates advert requests by the remote switches, hands them to a mediation adapter and records
 * watched adverts in storage. On awake the manager finds its adapter, listens to the global
 * callback sets and starts a timeout; a configuration update or that timeout then leads to
 * InitMediation. The first banner and interstitial load wait for both a delay and the SDK's ready
 * callback. Results come back through the global sets, which feed the counters and the banner
 * notifications.
 */
#include "ads/AdsManager.h"

#include <utility>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "frame/RemoteSettingsManager.h"
#include "frame/StorageManager.h"

namespace {
// Fetched on each call, not kept, so the checks below follow the configuration's current values.
const ZorvikSDKSlim::RemoteConfig& Remote() { return ZorvikSDKSlim::RemoteSettingsManager::Config(); }
} // namespace

// CallLater and CancelCall refer to these calls by key. The timeout starts mediation with the
// values then held if no configuration update arrives in time.
AdsManager::AdsManager() {
    RegisterCall(k_RemoteConfigTimeoutCall, [this] { InitMediation(); });
    RegisterCall(k_LateStartCall, [this] { LateStart(); });
}

// --- availability ---

bool AdsManager::IsAdsMediationRemotelyEnabled() const {
    return AdsAlwaysAvailableInEditor || Remote().IsAdsEnabled.Value();
}

// Covers the banner's own switch only; ShowBanner tests the mediation switch beside it. The
// interstitial and reward video checks work the same way.
bool AdsManager::IsBannerRemotelyEnabled() const {
    return Remote().IsBannerEnabled.Value() || AdsAlwaysAvailableInEditor;
}

bool AdsManager::IsInterstitialRemotelyEnabled() const {
    return Remote().IsInterstitialEnabled.Value() || AdsAlwaysAvailableInEditor;
}

bool AdsManager::IsRewardVideoRemotelyEnabled() const {
    return Remote().IsRewardVideosEnabled.Value() || AdsAlwaysAvailableInEditor;
}

bool AdsManager::IsInterstitialLoaded() const {
    if (AdsAlwaysAvailableInEditor) return true;
    ::IMediationNetwork* adapter = Adapter();
    // The adapter is asked last, once it is known to exist and its start has been requested.
    return IsAdsMediationRemotelyEnabled() && IsInit && adapter && adapter->IsInterstitialAvailable();
}

bool AdsManager::IsRewardVideoLoaded() const {
    if (AdsAlwaysAvailableInEditor) return true;
    ::IMediationNetwork* adapter = Adapter();
    return IsAdsMediationRemotelyEnabled() && IsInit && adapter && adapter->IsRewardVideoAvailable();
}

// --- requests ---

std::shared_ptr<RewardVideoEvents> AdsManager::ShowRewardVideo(RewardVideoSuccess::Handler i_SuccessCallback,
                                                                const std::string& i_PlacementId,
                                                                RewardVideoOpen::Handler i_OpenCallback,
                                                                RewardVideoClose::Handler i_CloseCallback,
                                                                RewardVideoFail::Handler i_FailCallback) {
    // Raising this does not end the request: with the switches on, it still goes to the adapter
    // even though no video is loaded. With a switch off, the notification is raised and the caller
    // gets null.
    if (!IsRewardVideoLoaded()) OnRewardVideoUnavailable.Raise();
    if (!IsAdsMediationRemotelyEnabled() || !IsRewardVideoRemotelyEnabled()) return nullptr;
    // Each request gets a set of its own, so a later request cannot take over the callbacks of a
    // video already on its way; the placement of the previous request still carries over.
    auto request = std::make_shared<RewardVideoEvents>();
    request->PlacementId = m_RewardVideoCallbacksDummy->PlacementId;
    // The member now points at the newest request; an earlier set lives on only while someone else
    // holds it.
    m_RewardVideoCallbacksDummy = request;
    request->ResetCallbacks(RewardVideoEventsGlobal, std::move(i_SuccessCallback), std::move(i_OpenCallback),
                            std::move(i_CloseCallback), std::move(i_FailCallback), i_PlacementId);
    // The set is returned even without an adapter. The caller can keep it to name this request in
    // WithdrawRewardVideo.
    if (::IMediationNetwork* adapter = Adapter()) adapter->ShowRewardVideo(request);
    return request;
}

bool AdsManager::WithdrawRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_Request) {
    ::IMediationNetwork* adapter = Adapter();
    return i_Request && adapter && adapter->WithdrawRewardVideo(i_Request);
}

void AdsManager::ShowInterstitial(InterstitialShown::Handler i_InterstitialShown, const std::string& i_PlacementId,
                                  InterstitialOpen::Handler i_InterstitialOpen,
                                  InterstitialClose::Handler i_InterstitialClose,
                                  InterstitialShownFail::Handler i_InterstitialShownFail) {
    if (!IsAdsMediationRemotelyEnabled() || !IsInterstitialRemotelyEnabled()) return;
    // Unlike reward videos, interstitials reuse one set, so each request resets the set that the
    // previous one handed to the adapter. Banners do the same.
    m_InterstitialEventsDummy->ResetCallbacks(InterstitialEventsGlobal, std::move(i_InterstitialShown),
                                              std::move(i_InterstitialOpen), std::move(i_InterstitialClose),
                                              std::move(i_InterstitialShownFail), i_PlacementId);
    if (::IMediationNetwork* adapter = Adapter()) adapter->ShowInterstitial(m_InterstitialEventsDummy);
}

void AdsManager::ShowBanner(BannerShown::Handler i_ShownCallback, const std::string& i_PlacementId,
                            BannerHidden::Handler i_HiddenCallback, BannerFailed::Handler i_FailedCallback,
                            BannerDestroyed::Handler i_DestroyedCallback) {
    if (!IsAdsMediationRemotelyEnabled() || !IsBannerRemotelyEnabled()) return;
    m_BannerEventsDummy->ResetCallbacks(BannerEventsGlobal, std::move(i_ShownCallback), std::move(i_HiddenCallback),
                                        std::move(i_FailedCallback), std::move(i_DestroyedCallback), i_PlacementId);
    if (::IMediationNetwork* adapter = Adapter()) adapter->ShowBanner(m_BannerEventsDummy);
}

void AdsManager::LoadInterstitial() {
    if (!IsAdsMediationRemotelyEnabled() || !IsInterstitialRemotelyEnabled()) return;
    if (::IMediationNetwork* adapter = Adapter()) adapter->LoadInterstitial();
}

// Hiding and destroying ignore the remote switches, so a banner already on screen can still be
// removed after banners are switched off.
void AdsManager::HideBanner() {
    if (::IMediationNetwork* adapter = Adapter()) adapter->HideBanner();
}

void AdsManager::DestroyBanner() {
    if (::IMediationNetwork* adapter = Adapter()) adapter->DestroyBanner();
}

void AdsManager::ShowMediationDebugPanel() {
    if (::IMediationNetwork* adapter = Adapter()) adapter->ShowMediationDebugger();
}

// --- start-up ---

void AdsManager::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    // Cleared on awake, so a value set earlier has no effect and availability follows the remote
    // switches unless something sets the flag again.
    AdsAlwaysAvailableInEditor = false;
    if (!IMediationNetwork) IMediationNetwork = Object().GetComponentInChildren<::IMediationNetwork>(true);
    // An adapter that is also a component can be destroyed separately from the manager. The extra
    // reference lets Adapter() notice that, which the plain interface pointer cannot.
    if (auto* component = dynamic_cast<engine::Component*>(IMediationNetwork)) {
        m_IsAdapterComponent = true;
        m_AdapterComponent = component;
    }
    if (!IMediationNetwork)
        engine::Log::Error("AdsManager: IMediationNetwork is not set and no child carries a mediation adapter; "
                           "no advert will be shown");
    // The world's main-thread dispatcher, which the adapter uses, always exists: nothing to add.
    // Kept for the manager's life: a manager that is gone must not count adverts or raise
    // notifications any more, so these are dropped when it is destroyed.
    KeepConnection(
        ZorvikSDKSlim::RemoteSettingsManager::OnRemoteConfigUpdated.Connect(this, &AdsManager::OnRemoteConfigUpdated));

    // The global sets outlive any manager, so each listener checks that this one still exists.
    const engine::Ref<AdsManager> self(this);
    KeepConnection(BannerEventsGlobal.ShownEvent.Connect([self](const std::string& i_Placement) {
        if (AdsManager* manager = self.Get()) manager->onBannerShown(i_Placement);
    }));
    KeepConnection(BannerEventsGlobal.HiddenEvent.Connect([self](const std::string& i_Placement) {
        if (AdsManager* manager = self.Get()) manager->onBannerHidden(i_Placement);
    }));
    KeepConnection(InterstitialEventsGlobal.ShownEvent.Connect([self](const std::string& i_Placement) {
        if (AdsManager* manager = self.Get()) manager->onInterstitialShown(i_Placement);
    }));
    KeepConnection(
        RewardVideoEventsGlobal.CloseEvent.Connect([self](const std::string& i_Placement, bool i_IsRVSuccess) {
            if (AdsManager* manager = self.Get()) manager->onRewardVideoClosed(i_Placement, i_IsRVSuccess);
        }));

    CallLater(k_RemoteConfigTimeoutCall, static_cast<float>(RemoteConfigTimeoutSeconds));
}

void AdsManager::OnRemoteConfigUpdated(bool) {
    // The timeout is no longer needed once an update arrives. The notice's flag is ignored, so
    // either value leads to InitMediation.
    CancelCall(k_RemoteConfigTimeoutCall);
    InitMediation();
}

void AdsManager::InitMediation() {
    // Both the timeout and later updates can arrive here, and IsInit lets only one start through.
    // While adverts are switched off IsInit stays false, so a later update that enables them can
    // still start mediation.
    if (!IsAdsMediationRemotelyEnabled() || IsInit) return;
    // Set before the adapter is called, so it means that the start was requested; m_IsSdkReady
    // records that the SDK has answered.
    IsInit = true;
    ::IMediationNetwork* adapter = Adapter();
    if (adapter) {
        if (Remote().InterstitalSessionStartEnabled.Value()) {
            const engine::Ref<AdsManager> self(this);
            // Added before Init, so an interstitial that becomes ready during initialization is
            // not missed. The token is kept for ShowInterstitialOnLaunch to remove the listener.
            m_LaunchInterstitialToken = adapter->AddOnInterstitialAdReadyEvent([self] {
                if (AdsManager* manager = self.Get()) manager->ShowInterstitialOnLaunch();
            });
        }
        const engine::Ref<AdsManager> self(this);
        // The notification is raised even if the manager has gone by then, while OnSdkReady needs
        // it alive. Its handlers run before any late-start request.
        adapter->Init([self] {
            OnAdsMediationInitialized.Raise();
            if (AdsManager* manager = self.Get()) manager->OnSdkReady();
        });
    }
    CallLater(k_LateStartCall, BannerDelayStart);
}

// The automatic banner and the first interstitial load wait for the SDK as well as for the delay:
// asked for before the SDK is ready, they would fail before the adapter listens, and nothing
// would ask again for the rest of the run.
void AdsManager::LateStart() {
    // Whichever of the delay and the SDK comes second runs the late start. With a delay of 2
    // seconds and an SDK ready after 5, this call only sets the flag and OnSdkReady does the work
    // at 5.
    m_IsLateStartDue = true;
    if (m_IsSdkReady) RunLateStart();
}

void AdsManager::OnSdkReady() {
    m_IsSdkReady = true;
    if (m_IsLateStartDue) RunLateStart();
}

void AdsManager::RunLateStart() {
    // Keeps a repeated ready callback from showing the banner and loading the interstitial again.
    if (m_HasLateStarted) return;
    m_HasLateStarted = true;
    if (IsBannerRemotelyEnabled() && AutoShowBanner) ShowBanner();
    if (IsInterstitialRemotelyEnabled()) LoadInterstitial();
}

void AdsManager::ShowInterstitialOnLaunch() {
    // The switch is read again because it may have changed since the listener was added. The
    // listener is removed either way, so switching it back on later does not bring the launch
    // interstitial back.
    if (Remote().InterstitalSessionStartEnabled.Value()) ShowInterstitial();
    // Once per run: the first interstitial that finishes loading after mediation starts.
    if (::IMediationNetwork* adapter = Adapter()) adapter->RemoveOnInterstitialAdReadyEvent(m_LaunchInterstitialToken);
}

// --- counting ---

void AdsManager::onRewardVideoClosed(const std::string&, bool i_IsRVSuccess) {
    // A video closed without earning its reward changes neither the counters nor the time stamp.
    if (!i_IsRVSuccess) return;
    StorageManager* storage = StorageManager::Instance();
    if (!storage) return;
    // The saturating add holds a counter at its maximum instead of letting it wrap round.
    storage->SetTotalVideosWatched(engine::SaturatingAdd(storage->TotalVideosWatched(), 1));
    storage->SetTotalVideosWatchedInDay(engine::SaturatingAdd(storage->TotalVideosWatchedInDay(), 1));
    storage->SetLastRewardVideoTimeStamp(GetWorld().Wall().Now());
}

// Interstitials count as soon as they are shown, whereas reward videos count on closing, when it
// is known whether the reward was earned.
void AdsManager::onInterstitialShown(const std::string&) {
    StorageManager* storage = StorageManager::Instance();
    if (!storage) return;
    storage->SetTotalInterstitialsWatched(engine::SaturatingAdd(storage->TotalInterstitialsWatched(), 1));
    storage->SetTotalInterstitialViewedInDay(engine::SaturatingAdd(storage->TotalInterstitialViewedInDay(), 1));
    storage->SetLastInterstitialTimeStamp(GetWorld().Wall().Now());
}

// The placement is dropped here, so subscribers such as AdsBannerBgPanel learn only that a banner
// appeared.
void AdsManager::onBannerShown(const std::string&) { OnBannerShown.Raise(); }

void AdsManager::onBannerHidden(const std::string&) { OnBannerHidden.Raise(); }

// --- life cycle ---

void AdsManager::OnAppPause(bool i_Pause) {
    if (::IMediationNetwork* adapter = Adapter()) adapter->OnApplicationPause(i_Pause);
}

void AdsManager::OnDestroy() {
    Singleton::OnDestroy();
}

::IMediationNetwork* AdsManager::Adapter() const {
    // An adapter component that has been destroyed leaves IMediationNetwork dangling, so its
    // reference is checked first. Callers get null and skip the request. An adapter that is not a
    // component has no such check and must outlive its use here.
    if (m_IsAdapterComponent && !m_AdapterComponent) return nullptr;
    return IMediationNetwork;
}
