#pragma once

#include <string>
#include <string_view>

#include "ads/AdCallback.h"
#include "ads/IAdNetworkError.h"

// The placement of a request that names none.
inline constexpr std::string_view k_NoPlacement = "None";

// The callback types that the ad callback sets carry. Each is a multicast list.
using BannerShown = AdCallback<const std::string&>;
using BannerHidden = AdCallback<const std::string&>;
using BannerDestroyed = AdCallback<const std::string&>;
using BannerFailed = AdCallback<const std::string&, const IAdNetworkError&>;

using InterstitialOpen = AdCallback<const std::string&>;
using InterstitialClose = AdCallback<const std::string&>;
using InterstitialShown = AdCallback<const std::string&>;
using InterstitialShownFail = AdCallback<const std::string&, const IAdNetworkError&>;

using RewardVideoSuccess = AdCallback<const std::string&>;
using RewardVideoOpen = AdCallback<const std::string&>;
// i_IsRVSuccess: the reward was earned.
using RewardVideoClose = AdCallback<const std::string&, bool>;
using RewardVideoFail = AdCallback<const std::string&, const IAdNetworkError&>;
