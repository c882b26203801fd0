/*
 * Reveals a hidden panel after enough taps and forwards its buttons to the advert system. Each
 * button looks up the ads manager when pressed and does nothing if there is none. The simulated
 * failures go one step further, through the adapter to the object of one advert format, and stop
 * quietly if either is absent.
 */
#include "ads/AdsDebugButtons.h"

#include <string>

#include "ads/AdsManager.h"
#include "engine/core/SceneObject.h"
#include "frame/RemoteSettingsManager.h"

void AdsDebugButtons::OnCreate() {
    Object().SetActive(false);
    // The default is taken before the counter is overwritten, so a reveal needs ClickCounter taps.
    if (ClickCounterDefault == -1) ClickCounterDefault = ClickCounter;
    // A default set beforehand wins: with ClickCounter 5 and a default of 3, counting starts at 3.
    ClickCounter = ClickCounterDefault;
}

// Taps count only while the remote switch is on. From 5, four taps leave 1 and the fifth reaches
// 0, which shows the panel, restores the count and raises OnShown. Five more taps raise it again,
// even if the panel is still visible.
void AdsDebugButtons::ShowTestSuite() {
    ZorvikSDKSlim::RemoteSettingsManager* settings = ZorvikSDKSlim::RemoteSettingsManager::Instance();
    if (!settings || !settings->RemoteConfig.IsTestSuiteEnabled.Value()) return;
    if (--ClickCounter > 0) return;
    Object().SetActive(true);
    ClickCounter = ClickCounterDefault;
    OnShown.Raise();
}

void AdsDebugButtons::ShowBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void AdsDebugButtons::HideBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void AdsDebugButtons::DestroyBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->DestroyBanner();
}

void AdsDebugButtons::LoadInterstitial() {
    if (AdsManager* ads = AdsManager::Instance()) ads->LoadInterstitial();
}

void AdsDebugButtons::ShowInterstitial() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void AdsDebugButtons::ShowRewardVideo() {
    // The success handler is empty, so this request adds no reward of its own.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardVideo([](const std::string&) {}, "TestPlacement");
}

void AdsDebugButtons::ShowMediationDebugger() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowMediationDebugPanel();
}

void AdsDebugButtons::SimulateFailedBannerLoad() {
    AdsManager* ads = AdsManager::Instance();
    IMediationNetwork* adapter = ads ? ads->Adapter() : nullptr;
    if (IBanner* banner = adapter ? adapter->Banner() : nullptr) banner->SimulateFailedBannerLoad();
}

void AdsDebugButtons::SimulateFailedInterstitialLoad() {
    AdsManager* ads = AdsManager::Instance();
    IMediationNetwork* adapter = ads ? ads->Adapter() : nullptr;
    if (IInterstitial* interstitial = adapter ? adapter->Interstitial() : nullptr)
        interstitial->SimulateFailedInterstitialLoad();
}

void AdsDebugButtons::SimulateFailedRewardVideoLoad() {
    AdsManager* ads = AdsManager::Instance();
    IMediationNetwork* adapter = ads ? ads->Adapter() : nullptr;
    if (IRewardVideo* rewardVideo = adapter ? adapter->RewardVideo() : nullptr)
        rewardVideo->SimulateFailedRewardVideoLoad();
}
