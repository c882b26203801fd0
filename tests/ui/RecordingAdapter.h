/*
 * Stands in for an ad network without showing ads: it reports interstitials and rewarded videos as
 * available, writes down what is requested and raises no ad callback itself. Install creates an
 * AdsManager over it in the given world and enters that manager in the Managers registry, so ads
 * requested through the manager end up in the lists here. The adapter has to outlive the ad calls
 * made through that manager.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/IMediationNetwork.h"
#include "engine/core/World.h"
#include "frame/ManagersBase.h"
#include "frame/RemoteSettingsManager.h"

// A mediation adapter that keeps the callback set of every request, so a test can answer a
// rewarded video with success, failure or an early close as the ad SDK would.
class RecordingAdapter : public IMediationNetwork {
public:
    std::vector<std::shared_ptr<RewardVideoEvents>> RewardVideos;
    std::vector<std::string> RewardPlacements;
    std::vector<std::string> InterstitialPlacements;
    std::vector<std::string> WithdrawnPlacements;

    void Init(std::function<void()> i_InitializedCallback) override {
        // Initialization is reported before Init returns; an empty callback is skipped, because
        // calling an empty std::function throws.
        if (i_InitializedCallback) i_InitializedCallback();
    }
    void OnValidate() override {}
    void SetRefs() override {}
    bool IsInterstitialAvailable() const override { return true; }
    bool IsRewardVideoAvailable() const override { return true; }
    void ShowBanner(std::shared_ptr<BannerEvents>) override {}
    void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_Events) override {
        InterstitialPlacements.push_back(i_Events->PlacementId);
    }
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_Events) override {
        // Entries with the same index in RewardVideos and RewardPlacements belong to one request.
        RewardVideos.push_back(i_Events);
        RewardPlacements.push_back(i_Events->PlacementId);
    }
    bool WithdrawRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_Events) override {
        WithdrawnPlacements.push_back(i_Events->PlacementId);
        // Reports success but leaves the request in RewardVideos, so a test can still answer a
        // withdrawn video.
        return true;
    }
    void HideBanner() override {}
    void DestroyBanner() override {}
    void LoadInterstitial() override {}
    void ShowMediationDebugger() override {}
    void OnApplicationPause(bool) override {}
    Token AddOnInterstitialAdReadyEvent(std::function<void()>) override { return 1; }
    void RemoveOnInterstitialAdReadyEvent(Token) override {}
    Token AddOnInitializedCallback(std::function<void()>) override { return 1; }
    void RemoveOnInitializedCallback(Token) override {}
    IBanner* Banner() override { return nullptr; }
    IInterstitial* Interstitial() override { return nullptr; }
    IRewardVideo* RewardVideo() override { return nullptr; }

    // Puts an ads manager over this adapter into the registry, with interstitials enabled.
    AdsManager& Install(engine::World& i_World) {
        i_World.BeginBatch();
        AdsManager& ads = i_World.CreateObject("AdsManager").AddComponent<AdsManager>();
        // Set inside the batch, so the manager has its network by the time EndBatch returns.
        ads.IMediationNetwork = this;
        i_World.EndBatch();
        Managers::Instance()->Ads = &ads;
        ZorvikSDKSlim::RemoteSettingsManager::Instance()->RemoteConfig.IsInterstitialEnabled.SetValue(true);
        return ads;
    }
};
