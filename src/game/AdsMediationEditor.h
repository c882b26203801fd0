#pragma once

#include <string>

#include "sdk/ads/AdNetworkSettings.h"

// The ads-mediation group of the project settings: the SDK key, the ad unit ids of both platforms
// and how the ad network behaves. The key is a deployment setting with no value built in; it is
// handed to the SDK only and never logged, shown or written anywhere.
class AdsMediationEditor {
public:
    static constexpr const char* k_UnsetAdUnitId = "[Please Set]";

    std::string MediationSDKKey;
    std::string MediationBannerAdUnitIdAndroid = k_UnsetAdUnitId;
    std::string MediationBannerAdUnitIdIOS = k_UnsetAdUnitId;
    std::string MediationInterstitialAdUnitIdAndroid = k_UnsetAdUnitId;
    std::string MediationInterstitialAdUnitIdIOS = k_UnsetAdUnitId;
    std::string MediationRewardVideoAdUnitIdAndroid = k_UnsetAdUnitId;
    std::string MediationRewardVideoAdUnitIdIOS = k_UnsetAdUnitId;
    sdk::ads::AdNetworkSettings AdNetwork;

    // The Android value when the app runs on Android, the iOS value everywhere else.
    static const std::string& ForRunningPlatform(const std::string& i_Android, const std::string& i_IOS);
};
