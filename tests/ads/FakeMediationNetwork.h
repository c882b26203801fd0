/*
 * Replaces a real advert network in tests, so that requests leave a readable trace and nothing
 * happens until the test asks for it. Each show request adds a line to Calls and stores its
 * callback set; the test then plays the network's part by firing those callbacks or raising the
 * notifications.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNotification.h"
#include "ads/IMediationNetwork.h"
#include "engine/core/Component.h"

// A mediation adapter that records every request that reaches it ("ShowRewardVideo:Revive",
// "LoadInterstitial", ...) and keeps the callback sets it was given; the test sets what is
// available and raises its notifications.
class FakeMediationNetwork : public engine::Component, public IMediationNetwork {
public:
    std::vector<std::string> Calls;
    bool InterstitialAvailable = false;
    bool RewardVideoAvailable = false;
    // Empty until Init has run; calling an empty std::function throws std::bad_function_call.
    std::function<void()> InitializedCallback;
    std::shared_ptr<BannerEvents> LastBanner;
    std::shared_ptr<InterstitialEvents> LastInterstitial;
    // Holds the latest request's set. A test that needs an earlier one has to copy the pointer
    // before asking again.
    std::shared_ptr<RewardVideoEvents> LastRewardVideo;
    AdNotification InterstitialReady;
    // Separate from InitializedCallback: raising this does not run the callback given to Init.
    AdNotification Initialized;

    int Count(const std::string& i_Call) const {
        int n = 0;
        // A match adds one. The whole text must match, so "ShowInterstitial" does not find
        // "ShowInterstitial:None".
        for (const std::string& call : Calls) n += call == i_Call;
        return n;
    }

    void Init(std::function<void()> i_InitializedCallback) override {
        Calls.push_back("Init");
        // The callback is kept, not called, so the test decides when the SDK counts as ready.
        InitializedCallback = std::move(i_InitializedCallback);
    }
    void OnValidate() override {}
    void SetRefs() override {}
    // Queries are left out of Calls, so tests can compare the complete list of requests.
    bool IsInterstitialAvailable() const override { return InterstitialAvailable; }
    bool IsRewardVideoAvailable() const override { return RewardVideoAvailable; }
    void ShowBanner(std::shared_ptr<BannerEvents> i_Events) override {
        // The placement is read before the pointer is moved away on the next line; i_Events must
        // not be null.
        Calls.push_back("ShowBanner:" + i_Events->PlacementId);
        LastBanner = std::move(i_Events);
    }
    void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_Events) override {
        Calls.push_back("ShowInterstitial:" + i_Events->PlacementId);
        LastInterstitial = std::move(i_Events);
    }
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_Events) override {
        Calls.push_back("ShowRewardVideo:" + i_Events->PlacementId);
        LastRewardVideo = std::move(i_Events);
    }
    void HideBanner() override { Calls.push_back("HideBanner"); }
    void DestroyBanner() override { Calls.push_back("DestroyBanner"); }
    void LoadInterstitial() override { Calls.push_back("LoadInterstitial"); }
    void ShowMediationDebugger() override { Calls.push_back("ShowMediationDebugger"); }
    void OnApplicationPause(bool i_Pause) override { Calls.push_back(i_Pause ? "Pause:true" : "Pause:false"); }
    // The returned token is what removes this handler again through
    // RemoveOnInterstitialAdReadyEvent.
    Token AddOnInterstitialAdReadyEvent(std::function<void()> i_Handler) override {
        return InterstitialReady.Subscribe(std::move(i_Handler));
    }
    void RemoveOnInterstitialAdReadyEvent(Token i_Token) override { InterstitialReady.Unsubscribe(i_Token); }
    Token AddOnInitializedCallback(std::function<void()> i_Handler) override {
        return Initialized.Subscribe(std::move(i_Handler));
    }
    void RemoveOnInitializedCallback(Token i_Token) override { Initialized.Unsubscribe(i_Token); }
    // This adapter has no separate objects per advert kind, so code that asks for one gets null.
    IBanner* Banner() override { return nullptr; }
    IInterstitial* Interstitial() override { return nullptr; }
    IRewardVideo* RewardVideo() override { return nullptr; }
};
