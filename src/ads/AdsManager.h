#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdCallbackTypes.h"
#include "ads/AdNotification.h"
#include "ads/BannerEvents.h"
#include "ads/IMediationNetwork.h"
#include "ads/InterstitialEvents.h"
#include "ads/InterstitialHandler.h"
#include "ads/RewardVideoEvents.h"
#include "engine/core/Ref.h"
#include "frame/Singleton.h"
#include "frame/eExecutionOrder.h"

// The one facade through which the game shows adverts. It decides from the remote configuration
// whether an advert kind may run, starts the mediation adapter once (when the remote configuration
// answers, or after its own timeout), forwards each request with a callback set that combines the
// global listeners with the caller's callbacks, and counts watched adverts in storage.
// A request whose preconditions fail is dropped and no callback runs. Main thread only.
class AdsManager : public ZorvikSDKSlim::Singleton<AdsManager> {
public:
    // Names of the delayed calls.
    static constexpr const char* k_RemoteConfigTimeoutCall = "RemoteConfigTimeout";
    static constexpr const char* k_LateStartCall = "LateStart";

    AdsManager();

    int ExecutionOrder() const override { return ZorvikSDKSlim::eExecutionOrder::AdsManager; }

    bool GDPRConsent = true; // nothing consults it
    // Makes every advert kind count as enabled and loaded; this build never runs inside an editor,
    // so creation forces it to false.
    bool AdsAlwaysAvailableInEditor = false;
    bool AutoShowBanner = true;
    float BannerDelayStart = 0.75f;         // seconds from starting mediation to "LateStart"
    int32_t RemoteConfigTimeoutSeconds = 5; // seconds to wait for the remote configuration
    // The adapter: scene wiring, or the first one among the manager's children at creation.
    ::IMediationNetwork* IMediationNetwork = nullptr;
    bool IsInit = false; // mediation has been started
    ::InterstitialHandler InterstitialHandler{*this};

    // Global listeners, copied into every request's callback set ahead of the caller's callbacks.
    static inline BannerEvents BannerEventsGlobal;
    static inline InterstitialEvents InterstitialEventsGlobal;
    static inline RewardVideoEvents RewardVideoEventsGlobal;
    // Raised when the ad SDK has initialised.
    static inline AdNotification OnAdsMediationInitialized;
    static inline AdNotification OnBannerShown;
    static inline AdNotification OnBannerHidden;
    // Raised when a rewarded video is asked for and none can be shown now (adverts or rewarded
    // videos switched off, mediation not started, no video loaded), so the screens can say so
    // rather than leave the player's tap without an answer.
    static inline AdNotification OnRewardVideoUnavailable;

    // Availability; every call reads the remote values afresh.
    bool IsAdsMediationRemotelyEnabled() const;
    bool IsBannerRemotelyEnabled() const;
    bool IsInterstitialRemotelyEnabled() const;
    bool IsRewardVideoRemotelyEnabled() const;
    bool IsInterstitialLoaded() const;
    bool IsRewardVideoLoaded() const;

    // Requests. The reward is granted only in i_SuccessCallback; a failed or closed video never
    // raises it. A placement of "None" keeps the placement of the previous request of the kind.
    // A rewarded video keeps the callbacks of the request it was shown for.
    // Returns the request's callback set, which names the request for WithdrawRewardVideo, or
    // null when the request was dropped.
    std::shared_ptr<RewardVideoEvents> ShowRewardVideo(RewardVideoSuccess::Handler i_SuccessCallback = {},
                                                       const std::string& i_PlacementId = std::string(k_NoPlacement),
                                                       RewardVideoOpen::Handler i_OpenCallback = {},
                                                       RewardVideoClose::Handler i_CloseCallback = {},
                                                       RewardVideoFail::Handler i_FailCallback = {});
    // Withdraws the video of a request whose reason is gone, unless it is already on screen; a
    // withdrawn video runs no callback at all. True when it was withdrawn.
    bool WithdrawRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_Request);
    void ShowInterstitial(InterstitialShown::Handler i_InterstitialShown = {},
                          const std::string& i_PlacementId = std::string(k_NoPlacement),
                          InterstitialOpen::Handler i_InterstitialOpen = {},
                          InterstitialClose::Handler i_InterstitialClose = {},
                          InterstitialShownFail::Handler i_InterstitialShownFail = {});
    void ShowBanner(BannerShown::Handler i_ShownCallback = {},
                    const std::string& i_PlacementId = std::string(k_NoPlacement),
                    BannerHidden::Handler i_HiddenCallback = {}, BannerFailed::Handler i_FailedCallback = {},
                    BannerDestroyed::Handler i_DestroyedCallback = {});
    void LoadInterstitial();
    void HideBanner();
    void DestroyBanner();
    void ShowMediationDebugPanel();

    // Parameterless forwarders for controls and animations.
    void InvokeInterstitialShown() { ShowInterstitial(); }
    void InvokeBannerShown() { ShowBanner(); }
    void InvokeBannerHidden() { HideBanner(); }
    void InvokeDestroyBanner() { DestroyBanner(); }

    // Start-up.
    void OnRemoteConfigUpdated(bool i_UpdateResult);
    void InitMediation();
    // The session-start interstitial, on the first interstitial that finishes loading.
    virtual void ShowInterstitialOnLaunch();

    // Global listeners: counting and the banner notifications.
    void onRewardVideoClosed(const std::string& i_PlacementName, bool i_IsRVSuccess);
    void onInterstitialShown(const std::string& i_PlacementName);
    void onBannerShown(const std::string& i_PlacementName);
    void onBannerHidden(const std::string& i_PlacementName);

    // The adapter while it exists (null when none was found or it has been destroyed).
    ::IMediationNetwork* Adapter() const;

protected:
    void OnAwakeEvent() override;
    void OnDestroy() override;
    void OnAppPause(bool i_Pause) override;

private:
    // "LateStart": BannerDelayStart after InitMediation, and not before the SDK reports ready.
    void LateStart();
    void OnSdkReady();
    void RunLateStart();

    std::shared_ptr<BannerEvents> m_BannerEventsDummy = std::make_shared<BannerEvents>();
    std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy = std::make_shared<InterstitialEvents>();
    // The set of the last rewarded request (each request has its own).
    std::shared_ptr<RewardVideoEvents> m_RewardVideoCallbacksDummy = std::make_shared<RewardVideoEvents>();

    // Set when the adapter is a scene component, so a destroyed adapter reads as absent.
    engine::Ref<engine::Component> m_AdapterComponent;
    bool m_IsAdapterComponent = false;
    ::IMediationNetwork::Token m_LaunchInterstitialToken = 0;
    bool m_IsLateStartDue = false; // BannerDelayStart has passed since InitMediation
    bool m_IsSdkReady = false;     // the adapter reported the SDK initialised
    bool m_HasLateStarted = false;
};
