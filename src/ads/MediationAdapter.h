#pragma once

#include <functional>
#include <memory>

#include "ads/AdNotification.h"
#include "game/AdsMediationEditor.h"
#include "ads/IMediationNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MediationBanner;
class MediationInterstitial;
class MediationRewardVideo;

namespace sdk::ads {
class AdNetwork;
}

// The mediation adapter over the ad network: it starts the SDK, hands the banner, interstitial and
// rewarded-video requests to its three kind components, and tells the ads manager when the SDK
// has initialised and when an interstitial is ready.
//
// It owns the ad network, which it creates on creation from its settings, and hands the network
// what came due after a frame, when anything did, without waiting for it; the dispatcher lets the
// network finish before the next frame begins. The network raises its notifications on its own
// thread; every one is carried onto the main thread through the dispatcher before it touches a
// callback set or a component.
class MediationAdapter : public engine::Component, public ::IMediationNetwork {
public:
    // The kind components: scene wiring, or the first of each type among the adapter's children.
    engine::Ref<::MediationBanner> MediationBanner;
    engine::Ref<::MediationInterstitial> MediationInterstitial;
    engine::Ref<::MediationRewardVideo> MediationRewardVideo;
    // An interstitial finished loading.
    AdNotification OnInterstitialAdReadyEvent;
    // The SDK has initialised.
    AdNotification OnInitializedCallback;
    // Where the project settings' ads-mediation group is read, on every use; set by the scene
    // before creation. Without it the construction defaults apply (no SDK key: the SDK refuses).
    std::function<const AdsMediationEditor*()> SettingsSource;

    MediationAdapter();
    ~MediationAdapter() override;

    void Init(std::function<void()> i_InitializedCallback) override;
    void OnValidate() override;
    void SetRefs() override;
    bool IsInterstitialAvailable() const override;
    bool IsRewardVideoAvailable() const override;
    void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
    void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents) override;
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowMediationDebugger() override;
    void OnApplicationPause(bool i_Pause) override;
    Token AddOnInterstitialAdReadyEvent(std::function<void()> i_Handler) override;
    void RemoveOnInterstitialAdReadyEvent(Token i_Token) override;
    Token AddOnInitializedCallback(std::function<void()> i_Handler) override;
    void RemoveOnInitializedCallback(Token i_Token) override;
    IBanner* Banner() override;
    IInterstitial* Interstitial() override;
    IRewardVideo* RewardVideo() override;

    // The SDK reported that it is initialised (on the main thread): initialise the kind
    // components, then raise OnInitializedCallback.
    void onSdkInitializedEvent();

    // The ad network, from creation on; front-ends draw its adverts and close them.
    sdk::ads::AdNetwork* Network() const { return m_Network.get(); }
    // The network behind the ads manager's adapter, for the overlays that draw its adverts; null
    // before the adapter has started it or when the adapter is another one.
    static sdk::ads::AdNetwork* ActiveNetwork();
    const AdsMediationEditor& Settings() const;

protected:
    void OnCreate() override;
    void OnAfterFrame() override;
    void OnDestroy() override;

private:
    std::unique_ptr<sdk::ads::AdNetwork> m_Network;
    uint64_t m_ProducerToken = 0;
};
