#pragma once

#include <functional>
#include <memory>

#include "ads/BannerEvents.h"
#include "ads/IBanner.h"
#include "ads/IInterstitial.h"
#include "ads/IRewardVideo.h"
#include "ads/InterstitialEvents.h"
#include "ads/RewardVideoEvents.h"
#include "engine/event/Event.h"

// The contract between the ads facade and a mediation adapter. The callback sets are shared: the
// adapter keeps the last set of each kind and raises into it until the next request replaces it.
class IMediationNetwork {
public:
    using Token = engine::Event<>::Token;

    virtual ~IMediationNetwork() = default;

    // Starts the ad SDK; i_InitializedCallback runs once the SDK reports that it is initialised.
    virtual void Init(std::function<void()> i_InitializedCallback) = 0;
    // Editor-time hook: resolves component references.
    virtual void OnValidate() = 0;
    // Resolves the banner, interstitial and rewarded-video components.
    virtual void SetRefs() = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    virtual bool IsRewardVideoAvailable() const = 0;
    virtual void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) = 0;
    virtual void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents) = 0;
    virtual void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents) = 0;
    // Withdraws the video shown for the request, unless it is already on screen (IRewardVideo).
    virtual bool WithdrawRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_Request) {
        IRewardVideo* rewardVideo = RewardVideo();
        return rewardVideo && rewardVideo->WithdrawRewardVideo(i_Request);
    }
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void LoadInterstitial() = 0;
    // Opens the ad SDK's own debugging screen.
    virtual void ShowMediationDebugger() = 0;
    // The app was paused (true) or resumed (false).
    virtual void OnApplicationPause(bool i_Pause) = 0;
    // An interstitial finished loading.
    virtual Token AddOnInterstitialAdReadyEvent(std::function<void()> i_Handler) = 0;
    virtual void RemoveOnInterstitialAdReadyEvent(Token i_Token) = 0;
    // The SDK is initialised.
    virtual Token AddOnInitializedCallback(std::function<void()> i_Handler) = 0;
    virtual void RemoveOnInitializedCallback(Token i_Token) = 0;
    virtual IBanner* Banner() = 0;
    virtual IInterstitial* Interstitial() = 0;
    virtual IRewardVideo* RewardVideo() = 0;
};
