#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "frame/RemoteBoolValue.h"
#include "frame/RemoteIntValue.h"
#include "frame/RemoteStringValue.h"

namespace ZorvikSDKSlim {

// A configuration value as recorded in ConfigDefaults.
using RemoteBoxedValue = std::variant<std::string, int32_t, float, bool>;

// The remotely tunable switches and numbers. Each value lives in the key-value store under its own
// key and falls back to its construction default; the flush marker drops every stored value when
// a build ships a new marker. Plain data: the scene may set the fields before Initialize runs.
class RemoteConfigBase {
public:
    using CompletionHandler = std::function<void(bool)>;

    static constexpr const char* k_FlushDeviceConfigKey = "FlushDeviceConfig";
    // The stored marker of a device that never stored one.
    static constexpr const char* k_NoFlushMark = "-1";

    RemoteConfigBase() = default;
    virtual ~RemoteConfigBase() = default;
    RemoteConfigBase(const RemoteConfigBase&) = default;
    RemoteConfigBase& operator=(const RemoteConfigBase&) = default;

    // Minimum spacing of fetches for a fetch backend; this system has none.
    int32_t FetchTimeSpanHours = 6;
    // The flush marker of this build.
    std::string FlushDeviceConfig = "1";

    RemoteStringValue ConfigVersion{"ConfigVersion", "0.1"};
    RemoteIntValue MaxContinueAmount{"MaxContinueAmount", 1};
    RemoteStringValue ABTestVersion{"ABTestVersion", ""};
    RemoteBoolValue IsAdsEnabled{"IsAdsEnabled", true};
    RemoteBoolValue IsBannerEnabled{"IsBannerEnabled", false};
    RemoteBoolValue IsInterstitialEnabled{"IsInterstitialEnabled", false};
    RemoteBoolValue IsRewardVideosEnabled{"IsRewardVideosEnabled", true};
    RemoteBoolValue InterstitalSessionStartEnabled{"InterstitalSessionStartEnabled", false};
    RemoteIntValue InterstitialLevelCompleteCounter{"InterstitialLevelCompleteCounter", 0};
    RemoteIntValue InterstitialLevelFailedCounter{"InterstitialLevelFailedCounter", 0};
    RemoteIntValue InterstitialMinLevel{"InterstitialMinLevel", 0};
    RemoteIntValue RewardVideoCoolDown{"RewardVideoCoolDown", 0};
    RemoteIntValue InterstitialCoolDown{"InterstitialCoolDown", 0};
    RemoteBoolValue IsTestSuiteEnabled{"IsTestSuiteEnabled", false};
    RemoteBoolValue IsRateUsEnabled{"IsRateUsEnabled", true};

    // Key -> value when SetDefaults ran, in the order the entries were added.
    std::vector<std::pair<std::string, RemoteBoxedValue>> ConfigDefaults;

    bool IsInterstitialOrRewardVideoDisabled() const;
    bool IsInterstitialTimeBased() const;

    // SetDefaults, then the flush marker, then the diagnostic listing.
    virtual void Initialize();
    // Records every value's current value (the stored one where it exists); ConfigDefaults must
    // be empty, a key added twice throws std::logic_error.
    virtual void SetDefaults();
    // Runs when a remote service reports that it is ready; nothing to do without one.
    virtual void OnRemoteInitialized() {}
    // Extension point for derived configurations; nothing calls it.
    virtual void RefrectPropertiesSafe() {}

    // When the stored marker differs from FlushDeviceConfig: stores the marker, deletes every
    // key in ConfigDefaults from the store and records the defaults afresh.
    void flushDeviceConfigIfNeeded();
    // Writes the listing of ConfigDefaults to the log and returns it.
    std::string PrintRemoteConfigValues() const;
    // Where a remote source plugs in. There is none, so the handler is never called.
    void Fetch(CompletionHandler i_CompletionHandler = {});

private:
    void AddDefault(const std::string& i_Key, RemoteBoxedValue i_Value);
};

} // namespace ZorvikSDKSlim
